#pragma once

#include <QDateTime>
#include <QString>

namespace rezori {

class TSystemParams;

// The examination-number format of "/config/超声号": prefix, separator, date
// format (a Windows date picture) and the running counter. A number is
// prefix + separator + date + separator + counter, e.g. cs-2024-05-06-17.
struct Tcsno {
    QString prefix = QStringLiteral("cs");
    QString separator = QStringLiteral("-");
    QString dateFormat = QStringLiteral("yyyy-mm-dd");
    int counter = 0;

    static Tcsno read(TSystemParams& params);
    // Writes "NO", "前缀", "分隔符", "日期格式" in this order; the caller saves.
    void write(TSystemParams& params) const;

    QString numberFor(const QDateTime& when, int counterValue) const;
};

// "超声号自动加1": whether a new examination shows its number or "0".
bool showsNewNumber(TSystemParams& params);

// The number with the time suffix the Windows stations append when a number
// already exists: "_" + "hhmmss".
QString numberWithTimeSuffix(const QString& number, const QDateTime& when);

}  // namespace rezori
