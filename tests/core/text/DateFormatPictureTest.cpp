/*
 * Checks formatDateTime, which turns a date-time picture string into text. Letter runs such as
 * yyyy, mm, hh, nn and am/pm become date and time parts, quoted text and other characters are
 * copied as they are, and an empty picture gives a default date and time. Each table row pairs one
 * picture and moment with the exact expected text.
 */
#include "core/text/DateFormatPicture.h"

#include "core/text/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace rezori {
namespace {

TEST(DateFormatPicture, FormatsAsTheWindowsFormLibraryDid)
{
    const QDate sunday(2026, 12, 13);
    // Single-digit hour, minute, second and millisecond values show whether each token pads with
    // zeros.
    const QDateTime morning(sunday, QTime(9, 5, 2, 7));
    const QDateTime evening(sunday, QTime(21, 30, 45, 120));
    // Half past midnight checks that the 12-hour clock shows 12, and exact midnight checks that c
    // leaves the time out.
    const QDateTime midnight(sunday, QTime(0, 30));
    const QDateTime midnightSharp(sunday, QTime(0, 0));

    // Rows show that mm counts as minutes only when the nearest letter before it, past spaces,
    // colons and quoted text, is an hour token, so hh:mm:mm gives minutes and then the month 12. A
    // quoted am/pm is plain text and leaves the hour on the 24-hour clock, and a quote with no
    // closing partner runs to the end of the picture.
    const struct {
        QString picture;
        QDateTime dateTime;
        QString expected;
    } cases[] = {
        {u"yyyy-mm-dd"_s, morning, u"2026-12-13"_s},
        {u"YYYY-MM-DD"_s, morning, u"2026-12-13"_s},
        {u"yyyymmddhhnnsszzz"_s, morning, u"20261213090502007"_s},
        {u"yyyy-mm-dd-hh-nn-ss"_s, morning, u"2026-12-13-09-05-02"_s},
        {u"hhnnss"_s, morning, u"090502"_s},
        {u"y yyy m/d/yy"_s, morning, u"26 2026 12/13/26"_s},
        {u"h:n:s.z"_s, morning, u"9:5:2.7"_s},
        {u"zz"_s, morning, u"07"_s},
        {u"Yyyy"_s, morning, u"262026"_s},  // two tokens, as the library read it
        // "m" right after an hour token, past non-letters only, is minutes
        {u"hh:mm"_s, morning, u"09:05"_s},
        {u"HH:MM"_s, morning, u"09:05"_s},
        {u"hh'h'mm"_s, morning, u"09h05"_s},
        {u"hh:mm:mm"_s, morning, u"09:05:12"_s},
        {u"hh x mm"_s, morning, u"09 x 12"_s},
        {u"mm hh"_s, morning, u"12 09"_s},
        // names and shorthands of a Chinese Windows
        {u"mmm mmmm ddd dddd aaa aaaa"_s, morning, u"12月 十二月 周日 星期日 周日 星期日"_s},
        {u"ddddd|dddddd"_s, morning, u"2026/12/13|2026年12月13日"_s},
        {u"t|tt"_s, evening, u"21:30|21:30:45"_s},
        {u""_s, morning, u"2026/12/13 9:05:02"_s},
        {u"c"_s, midnightSharp, u"2026/12/13"_s},
        // 12-hour clock
        {u"hh:nn am/pm"_s, evening, u"09:30 pm"_s},
        {u"h AM/PM"_s, morning, u"9 AM"_s},
        {u"h a/p"_s, evening, u"9 p"_s},
        {u"h ampm"_s, evening, u"9 下午"_s},
        {u"h am/pm"_s, midnight, u"12 am"_s},
        {u"h 'am/pm' h"_s, evening, u"21 am/pm 21"_s},
        // literals
        {u"'yyyy'\"mm\"dd"_s, morning, u"yyyymm13"_s},
        {u"yyyy'unterminated"_s, morning, u"2026unterminated"_s},
        {u"yyyy年mm月dd日 q"_s, morning, u"2026年12月13日 q"_s},
    };
    // The picture is streamed into the failure message so a failing row can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(c.picture, c.dateTime), c.expected) << c.picture.toStdString();
}

TEST(DateFormatPicture, InvalidDateTimeGivesEmptyText)
{
    // An invalid QDateTime yields an empty string whatever the picture.
    EXPECT_EQ(formatDateTime(u"yyyy", QDateTime()), QString());
}

}  // namespace
}  // namespace rezori
