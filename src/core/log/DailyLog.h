#pragma once

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

namespace rezori {

// The workstation's one log: a file a day, "WKST" + "yyyy-MM-dd" + ".LOG" in
// the log folder, one entry a line (date and time, title, text), capped at
// 10 MiB a file. A new file starts when the date changes during a run. Safe
// to call from any thread; needs no database.
class DailyLog {
public:
    static constexpr qint64 kDefaultCapBytes = 10485760;
    using Clock = std::function<QDateTime()>;

    explicit DailyLog(QString folder, qint64 capBytes = kDefaultCapBytes, Clock clock = {});

    void write(const QString& title, const QString& text);

    QString folder() const { return folder_; }
    QString filePathFor(const QDate& date) const;
    QString currentFilePath() const;

private:
    void openFor(const QDate& date);
    bool append(const QByteArray& line);

    const QString folder_;
    const qint64 capBytes_;
    const Clock clock_;
    mutable QMutex mutex_;
    QDate openDate_;
    QFile file_;
    bool capNoted_ = false;
};

// Installs the program-wide log that WriteLog writes to (nullptr removes it).
void installDailyLog(std::unique_ptr<DailyLog> log);
DailyLog* installedDailyLog();

// Appends an entry to the program-wide log; before a log is installed the
// entry goes to standard error.
void WriteLog(const QString& title, const QString& text);

}  // namespace rezori
