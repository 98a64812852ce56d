/*
 * Turns "[a|b]" choice groups in a template text into marks showing one option, and lets the user
 * swap a mark's text for another option of its group. A mark is recognised by a private character
 * property that holds a number of its own, not by its colours. That number keeps two adjacent
 * marks apart: markAt rebuilds runs of equal numbers from the document's fragments, and
 * chooseOption keeps a mark's number when it replaces the text. ChoiceOptions collects the group
 * texts as they are prepared, so that optionsFor can later offer a mark's alternatives by looking
 * its text up.
 */
#include "report/templates/ChoiceMarks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace rezori {

namespace {

// Each mark carries its own number, so that two marks side by side stay two.
constexpr int kChoiceMarkProperty = QTextFormat::UserProperty + 0x4d4b;

// Merging adds the mark look on top of the surrounding character format, so font and size carry
// over.
QTextCharFormat markFormat(QTextCharFormat base, int markNumber)
{
    base.merge(choiceMarkFormat());
    base.setProperty(kChoiceMarkProperty, markNumber);
    return base;
}

// The format of the character at a position.
QTextCharFormat formatAt(QTextDocument& document, int position)
{
    // A cursor's charFormat is that of the character before it, hence position + 1. At position 0
    // the cursor would otherwise report the block's leading format.
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// A fragment without the property reads as 0, so a document with no marks yields 1.
int nextMarkNumber(const QTextDocument& document)
{
    int highest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            highest = std::max(highest, fragment.fragment().charFormat().intProperty(kChoiceMarkProperty));
    return highest + 1;
}

}  // namespace

// Example: "x[a|b]y" gives open = 1, the "|" sets separated, and "]" at 5 yields start 1, length
// 5, options "a" and "b". In "[a[b|c]]" the second "[" moves open to 2, so only "[b|c]" is a
// group, and the final "]" finds open at -1. Empty options are kept: "[|b]" has "" as its default.
QList<ChoiceGroup> findChoiceGroups(QStringView text)
{
    QList<ChoiceGroup> groups;
    qsizetype open = -1;
    bool separated = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('[')) {
            open = i;
            separated = false;
        } else if (c == QLatin1Char('|')) {
            // A "|" counts only while a "[" is open, so in "a|[b]" the bar does not make "[b]" a
            // group.
            separated = separated || open >= 0;
        } else if (c == QLatin1Char(']')) {
            if (open >= 0 && separated) {
                const QStringView inside = text.mid(open + 1, i - open - 1);
                ChoiceGroup group {open, i - open + 1, {}};
                for (QStringView option : inside.split(QLatin1Char('|')))
                    group.options << option.toString();
                groups << group;
            }
            open = -1;
            separated = false;
        }
    }
    return groups;
}

void ChoiceOptions::add(const QString& groupText)
{
    // Trimmed before the duplicate check, so " [a|b] " and "[a|b]" are stored once.
    const QString trimmed = groupText.trimmed();
    if (!groups_.contains(trimmed))
        groups_ << trimmed;
}

// The key is matched as a substring of the whole stored text, brackets included. With the groups
// "[a|b]" and "[c|ab]", key "a" gives a, b, c, ab. An empty key gives nothing.
QStringList ChoiceOptions::optionsFor(const QString& key) const
{
    QStringList options;
    if (key.isEmpty())
        return options;
    for (const QString& group : groups_) {
        if (!group.contains(key))
            continue;
        QStringView inside(group);
        if (inside.startsWith(QLatin1Char('[')))
            inside = inside.mid(1);
        if (inside.endsWith(QLatin1Char(']')))
            inside.chop(1);
        for (QStringView option : inside.split(QLatin1Char('|')))
            if (!options.contains(option.toString()))
                options << option.toString();
    }
    return options;
}

QTextCharFormat choiceMarkFormat()
{
    QTextCharFormat format;
    format.setForeground(QColor(0, 128, 0));
    format.setBackground(QColor(255, 255, 147));
    format.setFontUnderline(true);
    return format;
}

// A format without the property is returned unchanged. For a mark, underline is switched off
// explicitly rather than cleared.
QTextCharFormat withoutMark(QTextCharFormat format)
{
    if (!format.hasProperty(kChoiceMarkProperty))
        return format;
    format.clearProperty(kChoiceMarkProperty);
    format.clearForeground();
    format.clearBackground();
    format.setFontUnderline(false);
    return format;
}

// The first loop computes where each mark lands once every earlier group has shrunk to its
// default. For "[a|bb] x [cc|d]", the groups are at 0 and 9, each of length 6. The first mark is
// {0, 1}, and shift becomes 1 − 6 = −5. The second mark is therefore {4, 2}, which is "cc" in "a x
// cc". Each group i gets the number firstNumber + i.
QList<ChoiceMark> prepareChoiceMarks(QTextDocument& document, ChoiceOptions& options)
{
    const QString text = document.toPlainText();
    const QList<ChoiceGroup> groups = findChoiceGroups(text);
    const int firstNumber = nextMarkNumber(document);
    QList<ChoiceMark> marks;
    int shift = 0;
    for (const ChoiceGroup& group : groups) {
        options.add(text.mid(group.start, group.length));
        const int length = static_cast<int>(group.defaultOption().size());
        marks << ChoiceMark {static_cast<int>(group.start) + shift, length};
        shift += length - static_cast<int>(group.length);
    }
    // Replaced from the end, so that the positions found in the text stay valid.
    QTextCursor cursor(&document);
    // The whole replacement is one undo step.
    cursor.beginEditBlock();
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        const ChoiceGroup& group = groups[i];
        // The format is taken from the "[" so that the mark keeps the font of the text it sits in.
        const QTextCharFormat format
            = markFormat(formatAt(document, static_cast<int>(group.start)), firstNumber + static_cast<int>(i));
        cursor.setPosition(static_cast<int>(group.start));
        cursor.setPosition(static_cast<int>(group.start + group.length), QTextCursor::KeepAnchor);
        cursor.insertText(group.defaultOption(), format);
    }
    cursor.endEditBlock();
    return marks;
}

// One mark can span several fragments when other format properties differ inside it. Contiguous
// fragments with the same number are therefore joined into one run. The character after the caret
// is tried first, so a caret between two touching marks returns the one after it.
std::optional<ChoiceMark> markAt(const QTextDocument& document, int position)
{
    struct Run {
        int number;
        int start;
        int end;
    };
    QList<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int number = fragment.charFormat().intProperty(kChoiceMarkProperty);
            if (number == 0)
                continue;
            if (!runs.isEmpty() && runs.back().number == number && runs.back().end == fragment.position())
                runs.back().end += fragment.length();
            else
                runs << Run {number, fragment.position(), fragment.position() + fragment.length()};
        }
    }
    for (int at : {position, position - 1})
        for (const Run& run : runs)
            if (run.start <= at && at < run.end)
                return ChoiceMark {run.start, run.end - run.start};
    return std::nullopt;
}

// The mark keeps its number when its first character has one. Otherwise it takes a fresh number
// above every number in use. The returned length is the option's, so the caller's mark follows the
// new text.
ChoiceMark chooseOption(QTextDocument& document, const ChoiceMark& mark, const QString& option)
{
    const QTextCharFormat current = formatAt(document, mark.start);
    const int number = current.intProperty(kChoiceMarkProperty);
    QTextCursor cursor(&document);
    cursor.setPosition(mark.start);
    cursor.setPosition(mark.start + mark.length, QTextCursor::KeepAnchor);
    cursor.insertText(option, markFormat(current, number > 0 ? number : nextMarkNumber(document)));
    return ChoiceMark {mark.start, static_cast<int>(option.size())};
}

}  // namespace rezori
