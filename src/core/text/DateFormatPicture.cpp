/*
 * Walks a date-format picture once from left to right and appends the formatted text to the
 * formatter's output string. A token is a run of one character, and its upper-cased letter picks
 * the field. The shorthands (ddddd, dddddd, t, tt, c) call append again on a fixed picture, and
 * the depth counter allows that one level deep. Each formatDateTime call builds its own formatter,
 * so calls share no state.
 */
#include "core/text/DateFormatPicture.h"

#include <algorithm>
#include <array>

namespace rezori {

namespace {

// The regional settings of a Chinese Windows.
constexpr std::array<QStringView, 12> kShortMonthNames
    = {u"1月", u"2月", u"3月", u"4月", u"5月", u"6月", u"7月", u"8月", u"9月", u"10月", u"11月", u"12月"};
constexpr std::array<QStringView, 12> kLongMonthNames
    = {u"一月", u"二月", u"三月", u"四月", u"五月", u"六月", u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};
// Sunday first.
constexpr std::array<QStringView, 7> kShortDayNames = {u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"};
constexpr std::array<QStringView, 7> kLongDayNames
    = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
constexpr QStringView kShortDateFormat = u"yyyy/m/d";
constexpr QStringView kLongDateFormat = u"yyyy'年'm'月'd'日'";
constexpr QStringView kShortTimeFormat = u"h:mm";
constexpr QStringView kLongTimeFormat = u"h:mm:ss";
constexpr QStringView kAmText = u"上午";
constexpr QStringView kPmText = u"下午";

// Shorthands expand to pictures, which may not expand further.
constexpr int kMaxExpansionDepth = 2;

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool startsWithNoCase(QStringView text, QStringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

class PictureFormatter {
public:
    explicit PictureFormatter(const QDateTime& dateTime) : date_(dateTime.date()), time_(dateTime.time()) { }

    void append(QStringView picture);
    QString result() const { return out_; }

private:
    // Pads with zeros to at least digits characters and never cuts: appendNumber(7, 2) gives "07",
    // appendNumber(2024, 2) gives "2024".
    void appendNumber(int value, qsizetype digits) { out_ += QString::number(value).rightJustified(digits, u'0'); }
    // QDate::dayOfWeek counts Monday 1 to Sunday 7; the remainder turns Sunday into 0 to index the
    // Sunday-first name tables.
    int weekday() const { return date_.dayOfWeek() % 7; }  // Sunday 0
    // Milliseconds are not looked at, so 00:00:00.500 counts as midnight and "c" prints the date
    // alone.
    bool hasTime() const { return time_.hour() != 0 || time_.minute() != 0 || time_.second() != 0; }

    QDate date_;
    QTime time_;
    QString out_;
    int depth_ = 0;
};

// Whether an hour token is on a 12-hour clock: an am/pm token comes before
// the next hour token; "a" inside quotes does not count, any other "a" ends
// the search.
bool followedByAmPm(QStringView rest)
{
    bool quoted = false;
    // After "hh", the rest ":nn am/pm" gives true, while ":nn" alone or ":nn hh am/pm" gives
    // false, because reaching the next hour token first stops the search.
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char16_t c = rest[i].unicode();
        if ((c == u'a' || c == u'A') && !quoted) {
            const QStringView tail = rest.sliced(i);
            return startsWithNoCase(tail, u"am/pm") || startsWithNoCase(tail, u"a/p")
                || startsWithNoCase(tail, u"ampm");
        }
        if (c == u'h' || c == u'H')
            return false;
        if (c == u'\'' || c == u'"')
            quoted = !quoted;
    }
    return false;
}

void PictureFormatter::append(QStringView picture)
{
    // The caller's picture runs at depth 0 and a shorthand's expansion at depth 1; a shorthand
    // inside that expansion appends nothing.
    if (depth_ >= kMaxExpansionDepth)
        return;
    ++depth_;

    // lastToken and twelveHour are local to this call, so an expanded shorthand decides minutes
    // and the 12-hour clock only from its own picture.
    char16_t lastToken = u' ';
    bool twelveHour = false;
    qsizetype i = 0;
    while (i < picture.size()) {
        const char16_t starter = picture[i++].unicode();
        char16_t token = asciiUpper(starter);
        if (isAsciiLetter(token)) {
            // m or mm with only non-letters since the last hour token means minutes: in "hh:mm"
            // lastToken is H, so mm becomes N.
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        const auto runLength = [&] {
            qsizetype count = 1;
            while (i < picture.size() && picture[i] == starter) {
                ++i;
                ++count;
            }
            return count;
        };

        switch (token) {
        case u'Y': {
            // One or two letters give the year modulo 100 in two digits (2005 gives "05"); three
            // or more give four digits.
            const bool shortYear = runLength() <= 2;
            appendNumber(shortYear ? date_.year() % 100 : date_.year(), shortYear ? 2 : 4);
            break;
        }
        case u'M': {
            const qsizetype count = runLength();
            // Here count is 1 or 2 and serves as the padding width: March gives "3" for m and "03"
            // for mm.
            if (count <= 2)
                appendNumber(date_.month(), count);
            else
                out_ += (count == 3 ? kShortMonthNames : kLongMonthNames)[date_.month() - 1];
            break;
        }
        case u'D': {
            const qsizetype count = runLength();
            if (count <= 2)
                appendNumber(date_.day(), count);
            else if (count == 3)
                out_ += kShortDayNames[weekday()];
            else if (count == 4)
                out_ += kLongDayNames[weekday()];
            else
                append(count == 5 ? kShortDateFormat : kLongDateFormat);
            break;
        }
        case u'H': {
            const qsizetype count = std::min<qsizetype>(runLength(), 2);
            // Once an am/pm token has been met earlier in this picture, every later hour stays on
            // the 12-hour clock.
            twelveHour = twelveHour || followedByAmPm(picture.sliced(i));
            int hour = time_.hour();
            // On the 12-hour clock hour 0 shows as 12, hours 13 to 23 as 1 to 11, and 12 stays 12.
            if (twelveHour && hour == 0)
                hour = 12;
            else if (twelveHour && hour > 12)
                hour -= 12;
            appendNumber(hour, count);
            break;
        }
        case u'N':
            appendNumber(time_.minute(), std::min<qsizetype>(runLength(), 2));
            break;
        case u'S':
            appendNumber(time_.second(), std::min<qsizetype>(runLength(), 2));
            break;
        case u'Z':
            // Pads to at most three digits: 45 ms gives "45" for z and "045" for zzz.
            appendNumber(time_.msec(), std::min<qsizetype>(runLength(), 3));
            break;
        case u'T':
            append(runLength() == 1 ? kShortTimeFormat : kLongTimeFormat);
            break;
        case u'C':
            runLength();
            append(kShortDateFormat);
            if (hasTime()) {
                out_ += u' ';
                append(kLongTimeFormat);
            }
            break;
        case u'A': {
            // i already points past the starter, so i - 1 puts the tail back on the "a". Each
            // match then advances i by its length minus the one letter already consumed, for
            // example 4 for the five characters of "am/pm".
            const QStringView tail = picture.sliced(i - 1);
            const bool pm = time_.hour() >= 12;
            if (startsWithNoCase(tail, u"am/pm")) {
                // Copies the two letters as they stand in the picture: "AM/PM" at 14:00 gives
                // "PM", and "am/pm" gives "pm".
                out_ += tail.sliced(pm ? 3 : 0, 2);
                i += 4;
                twelveHour = true;
            } else if (startsWithNoCase(tail, u"a/p")) {
                out_ += tail[pm ? 2 : 0];
                i += 2;
                twelveHour = true;
            } else if (startsWithNoCase(tail, u"ampm")) {
                out_ += pm ? kPmText : kAmText;
                i += 3;
                twelveHour = true;
            } else if (startsWithNoCase(tail, u"aaaa")) {
                out_ += kLongDayNames[weekday()];
                i += 3;
            } else if (startsWithNoCase(tail, u"aaa")) {
                out_ += kShortDayNames[weekday()];
                i += 2;
            } else {
                out_ += QChar(starter);
            }
            break;
        }
        case u'\'':
        case u'"': {
            // A quote ends only at the next quote of the same kind. An unclosed one runs to the
            // end of the picture, and "''" adds nothing.
            const qsizetype close = picture.indexOf(QChar(starter), i);
            const qsizetype end = close < 0 ? picture.size() : close;
            out_ += picture.sliced(i, end - i);
            i = close < 0 ? end : close + 1;
            break;
        }
        default:
            out_ += QChar(starter);
            break;
        }
    }
    --depth_;
}

}  // namespace

QString formatDateTime(QStringView picture, const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    PictureFormatter formatter(dateTime);
    formatter.append(picture.isEmpty() ? QStringView(u"c") : picture);
    return formatter.result();
}

}  // namespace rezori
