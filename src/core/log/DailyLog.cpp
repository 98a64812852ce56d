#include "core/log/DailyLog.h"

#include <QDir>
#include <QMutexLocker>
#include <QReadWriteLock>
#include <cstdio>

namespace rezori {

namespace {

QByteArray formatEntry(const QDateTime& when, const QString& title, const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    flat.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    flat.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return (when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QStringLiteral("  [") + title
        + QStringLiteral("]  ") + flat + QLatin1Char('\n'))
        .toUtf8();
}

// Room kept at the end of a full file for the note that says it is full.
constexpr qint64 kFullNoteReserve = 160;

std::unique_ptr<DailyLog>& installed()
{
    static std::unique_ptr<DailyLog> log;
    return log;
}

// Guards the installed log: writers from any thread share it, installing
// waits for them.
QReadWriteLock& installedGuard()
{
    static QReadWriteLock guard;
    return guard;
}

}  // namespace

DailyLog::DailyLog(QString folder, qint64 capBytes, Clock clock)
    : folder_(std::move(folder)),
      capBytes_(capBytes),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

QString DailyLog::filePathFor(const QDate& date) const
{
    return folder_ + QStringLiteral("/WKST") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".LOG");
}

QString DailyLog::currentFilePath() const
{
    return filePathFor(clock_().date());
}

void DailyLog::openFor(const QDate& date)
{
    file_.close();
    openDate_ = date;
    capNoted_ = false;
    QDir().mkpath(folder_);
    file_.setFileName(filePathFor(date));
    // The log names patients: owner only, also a file an older version made.
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly))
        std::fprintf(stderr, "cannot open the daily log %s\n", qPrintable(file_.fileName()));
    else
        file_.setPermissions(kOwnerOnly);
}

bool DailyLog::append(const QByteArray& line)
{
    if (!file_.isOpen() || file_.size() + line.size() > capBytes_ - kFullNoteReserve)
        return false;
    if (file_.write(line) != line.size())
        return false;
    file_.flush();
    return true;
}

void DailyLog::write(const QString& title, const QString& text)
{
    const QDateTime now = clock_();
    const QByteArray line = formatEntry(now, title, text);
    QMutexLocker lock(&mutex_);
    if (now.date() != openDate_ || !file_.isOpen())
        openFor(now.date());
    if (append(line) || capNoted_)
        return;
    // The first entry that does not fit is replaced by one note, so a full
    // file says why it stops.
    capNoted_ = true;
    const QByteArray note
        = formatEntry(now, QStringLiteral("日志"), QStringLiteral("日志文件已满，当天后续记录不再写入"));
    if (file_.isOpen() && file_.size() + note.size() <= capBytes_) {
        file_.write(note);
        file_.flush();
    }
}

void installDailyLog(std::unique_ptr<DailyLog> log)
{
    QWriteLocker lock(&installedGuard());
    installed() = std::move(log);
}

DailyLog* installedDailyLog()
{
    QReadLocker lock(&installedGuard());
    return installed().get();
}

void WriteLog(const QString& title, const QString& text)
{
    QReadLocker lock(&installedGuard());
    if (DailyLog* log = installed().get()) {
        log->write(title, text);
        return;
    }
    std::fprintf(stderr, "%s\n", formatEntry(QDateTime::currentDateTime(), title, text).trimmed().constData());
}

}  // namespace rezori
