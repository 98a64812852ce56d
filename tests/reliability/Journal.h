#pragma once

#include <QString>
#include <QStringList>

namespace rezori::reliability {

// An append-only record of what a driver committed, one line per entry,
// flushed to disk before the append returns, so that a line survives a
// SIGKILL that comes right after it. The checker reads it back; a line cut
// by the kill (no final newline) is dropped.
class Journal {
public:
    explicit Journal(const QString& fileName);
    ~Journal();

    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void append(const QString& line);

    static QStringList read(const QString& fileName);

private:
    int fd_ = -1;
};

}  // namespace rezori::reliability
