/*
 * Replaces each bracketed expression in a memo's text with its value and keeps the text around it.
 * expandExpressions finds each "[" and its matching "]" with closingBracket, then hands the inside
 * to an Evaluator, a recursive-descent parser that runs from additive through primary to fields,
 * function calls and variables. Values travel as QVariants (doubles, texts, dates, times), and
 * textOf turns the final value into text. Every failure throws Unevaluable, which
 * expandExpressions catches for that one expression: it logs it, adds nothing for it and goes on
 * with the rest.
 */
#include "output/layout/LayoutExpression.h"

#include "core/log/DailyLog.h"
#include "core/text/DateFormatPicture.h"

#include <QList>
#include <QVariant>

#include <array>
#include <cmath>
#include <functional>

namespace rezori {

namespace {

// The only exception the evaluator throws; it never leaves this file, because expandExpressions
// catches it around each expression.
struct Unevaluable {};

// Gives the text shown for a value. Doubles use 15 significant digits, and dates and times use
// fixed formats.
QString textOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Whole numbers below 1e15 print without a fraction, so 3.0 gives "3" while 2.5 stays
        // "2.5"; the bound keeps the qlonglong cast in range and exact.
        if (std::abs(number) < 1e15 && number == std::floor(number))
            return QString::number(static_cast<qlonglong>(number));
        return QString::number(number, 'g', 15);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return value.toString();
    }
}

// Doubles pass straight through; any other value is read from its trimmed text, so " 12 " gives 12
// and "abc" throws.
double numberOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double)
        return value.toDouble();
    bool ok = false;
    const double number = textOf(value).trimmed().toDouble(&ok);
    if (!ok)
        throw Unevaluable();
    return number;
}

// A bare QTime is placed on the day 1899-12-30 so that it still has a date part. Text is tried
// against each format in turn.
QDateTime dateTimeOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    default:
        break;
    }
    // Date columns arrive as the database's text.
    const QString text = textOf(value).trimmed();
    // Each format has to match the whole text, and the first valid parse wins. A text that matches
    // none of them throws.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
             "yyyy/M/d H:mm:ss", "yyyy/M/d"}) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    throw Unevaluable();
}

using Function = std::function<QVariant(const QList<QVariant>&)>;

// The argument count must match exactly, and call checks it before any lambda runs, so each lambda
// can index a[0] to a[arguments-1] without its own checks.
struct FunctionEntry {
    const char* name;
    int arguments;
    Function call;
};

const std::array<FunctionEntry, 10>& functions()
{
    // Built once, on the first call. Pos is 1-based and gives 0 when the text is absent. DateToStr
    // and TimeToStr return a QDate or QTime, so textOf formats them. IntToStr truncates first, so
    // 3.7 gives "3".
    static const std::array<FunctionEntry, 10> table{{
        {"Copy", 3,
            [](const QList<QVariant>& a) {
                const QString text = textOf(a[0]);
                // Copy counts from 1 and clamps from to at least 1 and count to at least 0, with
                // fractions cut by the cast. Copy('abcdef', 2, 3) takes mid(1, 3), which is "bcd";
                // Copy('abc', 0, 2) gives "ab".
                const qsizetype from = qMax<qsizetype>(1, static_cast<qsizetype>(numberOf(a[1])));
                const qsizetype count = qMax<qsizetype>(0, static_cast<qsizetype>(numberOf(a[2])));
                return QVariant(text.mid(from - 1, count));
            }},
        {"Pos", 2, [](const QList<QVariant>& a) { return QVariant(double(textOf(a[1]).indexOf(textOf(a[0])) + 1)); }},
        {"UpperCase", 1, [](const QList<QVariant>& a) { return QVariant(textOf(a[0]).toUpper()); }},
        {"LowerCase", 1, [](const QList<QVariant>& a) { return QVariant(textOf(a[0]).toLower()); }},
        {"Trim", 1, [](const QList<QVariant>& a) { return QVariant(textOf(a[0]).trimmed()); }},
        {"Length", 1, [](const QList<QVariant>& a) { return QVariant(double(textOf(a[0]).size())); }},
        {"IntToStr", 1, [](const QList<QVariant>& a) { return QVariant(textOf(QVariant(std::trunc(numberOf(a[0]))))); }},
        {"DateToStr", 1, [](const QList<QVariant>& a) { return QVariant(dateTimeOf(a[0]).date()); }},
        {"TimeToStr", 1, [](const QList<QVariant>& a) { return QVariant(dateTimeOf(a[0]).time()); }},
        {"FormatDateTime", 2,
            [](const QList<QVariant>& a) { return QVariant(formatDateTime(textOf(a[0]), dateTimeOf(a[1]))); }},
    }};
    return table;
}

// A recursive-descent evaluator over one expression's text.
class Evaluator {
public:
    // Holds only a view of the expression and a reference to the context, so both must outlive the
    // evaluator; each evaluator is used once.
    Evaluator(QStringView text, const ExpressionContext& context) : text_(text), context_(context) {}

    // After one additive expression, only white space may remain, so "1 2" throws instead of
    // giving 1.
    QVariant evaluate()
    {
        const QVariant value = additive();
        skipSpace();
        if (position_ != text_.size())
            throw Unevaluable();
        return value;
    }

private:
    // Caps how deeply primary may nest (parentheses, brackets, arguments), so very deep nesting
    // throws Unevaluable instead of recursing without a limit.
    static constexpr int kMaxDepth = 64;

    // Applies "+" and "-" from left to right with equal rank; only parentheses change the order.
    QVariant additive()
    {
        QVariant value = primary();
        for (;;) {
            skipSpace();
            if (accept(u'+')) {
                // Numbers add, also with a text holding a number; texts join.
                const QVariant right = primary();
                // A number on either side makes the sum numeric: 1 + '2' gives 3. When that fails,
                // as with 'a' + 1, the texts are joined to "a1". Two texts join even when both
                // hold digits, so a field '1' + '2' gives "12".
                if (value.typeId() == QMetaType::Double || right.typeId() == QMetaType::Double) {
                    try {
                        value = numberOf(value) + numberOf(right);
                        continue;
                    } catch (const Unevaluable&) {
                    }
                }
                value = textOf(value) + textOf(right);
            } else if (accept(u'-')) {
                // Minus is always numeric and throws when either side is not a number.
                value = numberOf(value) - numberOf(primary());
            } else {
                return value;
            }
        }
    }

    QVariant primary()
    {
        if (++depth_ > kMaxDepth)
            throw Unevaluable();
        const QVariant value = primaryAtDepth();
        --depth_;
        return value;
    }

    // The first character after white space chooses the form: parenthesis, field bracket, quoted
    // text, digit, and otherwise a name.
    QVariant primaryAtDepth()
    {
        skipSpace();
        if (accept(u'(')) {
            const QVariant value = additive();
            expect(u')');
            return value;
        }
        if (accept(u'<')) {  // <db."field">, the designer's data-field brackets
            const QVariant value = fieldOrName(identifier());
            expect(u'>');
            return value;
        }
        if (accept(u'\''))
            return stringLiteral();
        if (position_ < text_.size() && text_[position_].isDigit())
            return number();
        return fieldOrName(identifier());
    }

    // A name followed by ."field" reads that dataset's field, a name followed by "(" is a function
    // call, and any other name is a variable.
    QVariant fieldOrName(const QString& name)
    {
        skipSpace();
        if (accept(u'.')) {
            skipSpace();
            expect(u'"');
            // The field name runs to the next double quote and has no escape, so a field name
            // cannot contain a quote.
            const qsizetype end = text_.indexOf(u'"', position_);
            if (end < 0)
                throw Unevaluable();
            const QString field = text_.sliced(position_, end - position_).toString();
            position_ = end + 1;
            // A field comes back as text, even when it holds a number, which is why "+" has to try
            // numbers from text.
            const std::optional<QString> value = context_.fields.value(name, field);
            if (!value)
                throw Unevaluable();
            return *value;
        }
        if (accept(u'('))
            return call(name);
        return variable(name);
    }

    // Names are compared without regard to case. The "#" forms work because identifier takes one
    // trailing "#".
    QVariant variable(const QString& name) const
    {
        const auto is = [&](const char* candidate) { return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0; };
        if (is("Date"))
            return context_.now.date();
        if (is("Time"))
            return context_.now.time();
        if (is("Now"))
            return context_.now;
        if (is("Page") || is("Page#"))
            return double(context_.page);
        if (is("TotalPages") || is("TotalPages#"))
            return double(context_.totalPages);
        if (is("Line") || is("Line#"))
            return double(context_.line);
        throw Unevaluable();
    }

    QVariant call(const QString& name)
    {
        // COUNT is handled before any arguments are parsed, because its argument is a band name
        // that cannot be evaluated.
        if (name.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0)
            return bandRows();
        QList<QVariant> arguments;
        skipSpace();
        // Empty parentheses give no arguments. The function is looked up only after all arguments
        // have parsed, so a bad argument throws before an unknown name would.
        if (!accept(u')')) {
            do
                arguments.append(additive());
            while (accept(u','));
            expect(u')');
        }
        for (const FunctionEntry& entry : functions())
            if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
                if (arguments.size() != entry.arguments)
                    throw Unevaluable();
                return entry.call(arguments);
            }
        throw Unevaluable();
    }

    // COUNT(band): the argument names a band, not a value.
    QVariant bandRows()
    {
        // Lower-cased to match the keys of bandRows. A context without bandRows, or a band it
        // lacks, throws.
        const QString band = identifier().toLower();
        expect(u')');
        if (!context_.bandRows || !context_.bandRows->contains(band))
            throw Unevaluable();
        return double(context_.bandRows->value(band));
    }

    // Takes letters, digits and underscores, then at most one "#". An empty name throws, which
    // also rejects operators where a value is expected.
    QString identifier()
    {
        skipSpace();
        const qsizetype start = position_;
        while (position_ < text_.size() && (text_[position_].isLetterOrNumber() || text_[position_] == u'_'))
            ++position_;
        if (position_ < text_.size() && text_[position_] == u'#')
            ++position_;
        if (position_ == start)
            throw Unevaluable();
        return text_.sliced(start, position_ - start).toString();
    }

    // Inside quotes, a doubled quote stands for one quote, so 'it''s' gives it's. A text that
    // never closes throws.
    QVariant stringLiteral()
    {
        QString value;
        for (;;) {
            if (position_ >= text_.size())
                throw Unevaluable();
            const QChar c = text_[position_++];
            if (c != u'\'') {
                value.append(c);
            } else if (position_ < text_.size() && text_[position_] == u'\'') {
                value.append(c);
                ++position_;
            } else {
                return value;
            }
        }
    }

    QVariant number()
    {
        const qsizetype start = position_;
        while (position_ < text_.size() && (text_[position_].isDigit() || text_[position_] == u'.'))
            ++position_;
        bool ok = false;
        const double value = text_.sliced(start, position_ - start).toDouble(&ok);
        if (!ok)
            throw Unevaluable();
        return value;
    }

    void skipSpace()
    {
        while (position_ < text_.size() && text_[position_].isSpace())
            ++position_;
    }

    // Skips white space itself, so callers do not have to skip before testing a character.
    bool accept(char16_t c)
    {
        skipSpace();
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    void expect(char16_t c)
    {
        if (!accept(c))
            throw Unevaluable();
    }

    QStringView text_;
    const ExpressionContext& context_;
    // An index into text_ that only moves forward.
    qsizetype position_ = 0;
    int depth_ = 0;
};

// The end of the expression opened at `open` (the index of its "]"), with
// quoted texts and nested brackets skipped; -1 when it is never closed.
qsizetype closingBracket(const QString& text, qsizetype open)
{
    // Starts at the opening "[" with depth 0, so that bracket raises the depth to 1. Quotes of
    // either kind hide brackets until the same quote closes them, so in "[Copy('a]b',1,1)]" the
    // quoted "]" is skipped.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// With page 2 of 5, "Page [Page#] of [TotalPages#]" gives "Page 2 of 5". Values are appended
// without being scanned again, so a value holding "[" is never expanded.
QString expandExpressions(const QString& text, const ExpressionContext& context)
{
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', from);
        const qsizetype close = open < 0 ? -1 : closingBracket(text, open);
        // With no "[" left, or one never closed, the rest of the text is kept exactly as it is.
        if (close < 0) {
            result.append(QStringView(text).sliced(from));
            return result;
        }
        result.append(QStringView(text).sliced(from, open - from));
        const QStringView expression = QStringView(text).sliced(open + 1, close - open - 1);
        try {
            result.append(textOf(Evaluator(expression, context).evaluate()));
        } catch (const Unevaluable&) {
            // At most 200 characters of the expression are logged, with an ellipsis marking any
            // cut.
            constexpr qsizetype kLogged = 200;
            WriteLog(QStringLiteral("报告格式"),
                QStringLiteral("无法计算的表达式: [") + expression.left(kLogged).toString()
                    + (expression.size() > kLogged ? QStringLiteral("…") : QString()) + u']');
        }
        // Scanning resumes after the "]", so text between expressions is copied exactly as it is.
        from = close + 1;
    }
}

bool refersToTotalPages(const QString& text)
{
    // A plain substring search without regard to case, so it also matches the word outside
    // brackets.
    return text.contains(QLatin1String("TotalPages"), Qt::CaseInsensitive);
}

}  // namespace rezori
