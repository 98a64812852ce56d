#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rezori {

// The tables of the window "超声测量": the "*.rtf" files of the station's
// folder "测量". A table is named by its file name; a name the user types
// becomes name + ".rtf" only after it passes the file-name check, so no
// typed text ever reaches a path outside the folder. No change overwrites
// a file.
class MeasurementTableFolder {
public:
    // The folder "测量" below the program folder (with a trailing separator).
    explicit MeasurementTableFolder(const QString& programDirectory);

    const QString& folder() const { return folder_; }
    // The table files' names ("心脏测量.rtf"), sorted.
    QStringList tables() const;
    QString path(const QString& table) const;

    // The file name for a typed name ("心脏测量" or "心脏测量.rtf" gives
    // "心脏测量.rtf"), or nothing when the name is empty or only blanks,
    // holds "/" or "\", names "." or "..", or holds a control character.
    static std::optional<QString> fileNameFor(const QString& typedName);

    // Each returns the message shown instead of the change when it is
    // refused or fails; nothing changed then.
    //
    // A new table: a copy of "bak.bak" of the folder when it exists, else an
    // empty table of two rows and three columns.
    std::optional<QString> add(const QString& typedName) const;
    std::optional<QString> rename(const QString& table, const QString& typedName) const;
    std::optional<QString> remove(const QString& table) const;

private:
    // The existing table's path, or nothing when the name is not one of the
    // folder's table files.
    std::optional<QString> existing(const QString& table) const;

    QString folder_;
};

}  // namespace rezori
