#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextCharFormat>
#include <optional>

class QTextDocument;

namespace rezori {

// A choice group written into a template text: "[" option "|" option … "]".
// Only a bracket pair with no other bracket inside and at least one "|"
// inside is a group; the first option is the default. Anything else ("[a|b"
// without its "]", "a|b]", "[ab]") is text, and in nested brackets only the
// innermost pair can be a group. Text outside a group is never part of one.
struct ChoiceGroup {
    qsizetype start = 0;  // position of "["
    qsizetype length = 0;  // up to and including "]"
    QStringList options;

    QString defaultOption() const { return options.value(0); }
};

// The groups of a text, in text order; one pass, linear in the text.
QList<ChoiceGroup> findChoiceGroups(QStringView text);

// A run of text that shows a chosen option.
struct ChoiceMark {
    int start = 0;
    int length = 0;

    friend bool operator==(const ChoiceMark&, const ChoiceMark&) = default;
};

// The template window's option list: the text of every group taken in (as
// "[a|b]", trimmed, each once), cleared for each new template.
class ChoiceOptions {
public:
    void clear() { groups_.clear(); }
    void add(const QString& groupText);
    const QStringList& groups() const { return groups_; }
    // The options of every stored group whose text contains the key, in the
    // groups' order, each once.
    QStringList optionsFor(const QString& key) const;

private:
    QStringList groups_;
};

// The look of a chosen option: green, underlined, on light yellow. It also
// carries a property of its own, so that a mark is found by what it is and
// not by its colour.
QTextCharFormat choiceMarkFormat();

// A mark's format without the mark, for text typed next to it.
QTextCharFormat withoutMark(QTextCharFormat format);

// Replaces every group of the document by its default option shown as a
// mark, and adds the groups to the options. Returns the marks in document
// order.
QList<ChoiceMark> prepareChoiceMarks(QTextDocument& document, ChoiceOptions& options);

// The mark that holds the position (a caret position: the character after it
// or the one before it), if any.
std::optional<ChoiceMark> markAt(const QTextDocument& document, int position);

// Replaces the mark by the chosen option, which stays a mark and can be
// chosen again; returns the new mark.
ChoiceMark chooseOption(QTextDocument& document, const ChoiceMark& mark, const QString& option);

}  // namespace rezori
