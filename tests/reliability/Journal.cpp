/*
 * Records committed work as lines in a file. Each append is one write of the line and its newline,
 * followed by fsync. read returns only lines that ended with a newline, so a tail cut by a kill is
 * left out.
 */
#include "Journal.h"

#include <QFile>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace rezori::reliability {

Journal::Journal(const QString& fileName)
{
    // O_APPEND puts every write at the end, even when the file already holds lines from before.
    // The mode 0600 applies only when the file is created.
    fd_ = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw std::runtime_error("cannot open journal " + fileName.toStdString());
}

Journal::~Journal()
{
    ::close(fd_);
}

void Journal::append(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    // A short write or a failed fsync throws, so the caller never carries on as if the line were
    // recorded.
    if (::write(fd_, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd_) != 0)
        throw std::runtime_error("cannot write journal");
}

QStringList Journal::read(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // A last line without its newline is cut at the final newline. With no newline at all,
    // lastIndexOf gives -1 and the whole text is emptied.
    if (!text.endsWith(QLatin1Char('\n')))
        text.truncate(text.lastIndexOf(QLatin1Char('\n')) + 1);
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace rezori::reliability
