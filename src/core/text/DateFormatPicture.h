#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace rezori {

// Formats a date and time with a date-format picture of the Windows form
// library, as its date formatting did; stored settings such as the date part
// of examination numbers ("yyyy-mm-dd") are such pictures.
//
//   yy, yyyy            year in two / four digits (y as yy, yyy as yyyy)
//   m, mm               month without / with leading zero, but minutes when
//                       the last letter token before it was h or hh
//                       ("hh:mm", "hh'h'mm"; in "hh x mm" it is the month)
//   mmm, mmmm           short / long month name ("1月" / "一月")
//   d, dd               day without / with leading zero
//   ddd, dddd           short / long weekday name ("周一" / "星期一")
//   ddddd, dddddd       short / long date ("yyyy/m/d", "yyyy'年'm'月'd'日'")
//   h, hh               hour; on a 12-hour clock when an am/pm token follows
//   n, nn               minutes
//   s, ss               seconds
//   z, zzz              milliseconds
//   am/pm, a/p          "am"/"pm", "a"/"p" in the letter case of the picture
//   ampm                "上午" / "下午"
//   aaa, aaaa           short / long weekday name
//   c                   short date, then " " and long time unless midnight
//   t, tt               short / long time ("h:mm", "h:mm:ss")
//   '...', "..."        literal text
//
// Letter case of the token letters is ignored ("YYYY-MM-DD" works); a token
// is a run of one and the same character, so "Yyyy" is two tokens. "/" and
// ":" are literal, as the date and time separators of a Chinese Windows are.
// Any other character, including other letters, is copied. The names and the
// shorthands are those of a Chinese Windows. An empty picture formats as
// "c"; an invalid dateTime gives "".
QString formatDateTime(QStringView picture, const QDateTime& dateTime);

}  // namespace rezori
