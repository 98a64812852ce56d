#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rezori {

// A list file of the program folder (the smart phrase list, "建议.lst"): one
// entry a line, in the Windows stations' code page (GBK); a file a Linux
// editor saved as UTF-8 with a byte-order mark reads too.
//
// A file that exists but could not be read is never overwritten: after a
// failed read every write is refused until a read succeeds, so a list that
// only looks empty cannot truncate the file.
class ListFile {
public:
    explicit ListFile(QString path);

    const QString& path() const { return path_; }
    bool exists() const;

    // The lines (CR LF, LF or CR; a break at the end ends the last line), or
    // nullopt when the file does not exist. Throws Error(FileUnreadable) when
    // it exists but cannot be read.
    std::optional<QStringList> read();

    // Replaces the file with the lines, each ended by CR LF, through a
    // temporary file renamed over it; a missing folder is created. Throws
    // Error(FileUnreadable) after a failed read, Error(FileUnwritable) when
    // the file cannot be written; the file is as it was then.
    void write(const QStringList& lines) const;

private:
    QString path_;
    bool unread_ = false;
};

// Splits a text into list entries: line feeds, carriage returns and the
// paragraph and line separators of rich text all end a line.
QStringList listLines(const QString& text);

}  // namespace rezori
