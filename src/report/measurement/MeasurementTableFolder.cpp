/*
 * Lists the table files of the station's 测量 folder and adds, renames and removes them by name. A
 * typed name passes through fileNameFor before it becomes a path, and existing limits rename and
 * remove to names that tables() lists at that moment. New files are written by writeNew, which
 * opens with NewOnly so an existing file is never replaced. Add and rename also check for the
 * target first, so they can return the "already exists" message.
 */
#include "report/measurement/MeasurementTableFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rezori {

namespace {

const QString kExtension = QStringLiteral(".rtf");
// When this file is in the folder, add copies its bytes as is instead of the built-in table.
const QString kEmptyTableFile = QStringLiteral("bak.bak");
const QString kExists = QStringLiteral("表格已经存在!");

// Two rows of three empty cells, as rich-edit controls and Word read them;
// the "bak.bak" a new station folder starts with holds the same.
constexpr char kEmptyTable[] = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n"
    "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\n"
    "\\viewkind4\\pard\\f0\\fs21\n"
    "\\trowd\\trgaph108\\trleft-108"
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx2800"
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx5600"
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx8400\n"
    "\\pard\\intbl \\cell \\cell \\cell\\row\n"
    "\\trowd\\trgaph108\\trleft-108"
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx2800"
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx5600"
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx8400\n"
    "\\pard\\intbl \\cell \\cell \\cell\\row\n"
    "\\pard\\par\n}\n";

// Creates the file; an existing one is never opened, so never overwritten.
bool writeNew(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // After a short write or a failed flush the partial file is removed, so a failed add leaves no
    // truncated table behind.
    if (file.write(content) == content.size() && file.flush())
        return true;
    file.remove();
    return false;
}

}  // namespace

MeasurementTableFolder::MeasurementTableFolder(const QString& programDirectory)
    : folder_(programDirectory + QStringLiteral("测量/"))
{
}

QStringList MeasurementTableFolder::tables() const
{
    // Sorted without regard to case, so "abc.rtf" comes before "Abd.rtf".
    QStringList names = QDir(folder_).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString MeasurementTableFolder::path(const QString& table) const
{
    // Does no checking of its own; in this file the names come from fileNameFor, from tables() or
    // from the fixed template name.
    return folder_ + table;
}

std::optional<QString> MeasurementTableFolder::fileNameFor(const QString& typedName)
{
    QString name = typedName.trimmed();
    // The extension is removed whatever its case and added back in lower case, so "心脏测量.RTF" gives
    // "心脏测量.rtf". The second trim turns "x .rtf" into "x.rtf".
    if (name.endsWith(kExtension, Qt::CaseInsensitive))
        name.chop(kExtension.size());
    name = name.trimmed();
    // Refusing separators, "." and ".." keeps the result a plain name inside the folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    for (const QChar character : name) {
        if (character.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return name + kExtension;
}

std::optional<QString> MeasurementTableFolder::existing(const QString& table) const
{
    // Going through tables() means only a .rtf file listed in the folder is touched, whatever text
    // the caller passes.
    if (!tables().contains(table))
        return std::nullopt;
    return path(table);
}

std::optional<QString> MeasurementTableFolder::add(const QString& typedName) const
{
    // An empty name gets its own message here; fileNameFor would refuse it too.
    if (typedName.trimmed().isEmpty())
        return QStringLiteral("测量表格名称为空!");
    const std::optional<QString> fileName = fileNameFor(typedName);
    if (!fileName)
        return QStringLiteral("表格名称不能用作文件名!");
    const QString target = path(*fileName);
    // Checked first to give the "exists" message; if a file appears after this check, NewOnly in
    // writeNew still refuses it.
    if (QFileInfo::exists(target))
        return kExists;
    QByteArray content(kEmptyTable);
    QFile emptyTable(path(kEmptyTableFile));
    // If the template exists but cannot be read, add stops with a message instead of falling back
    // to the built-in table.
    if (emptyTable.exists()) {
        if (!emptyTable.open(QIODevice::ReadOnly))
            return QStringLiteral("无法读取 ") + emptyTable.fileName();
        content = emptyTable.readAll();
    }
    // mkpath creates the folder when it does not exist yet.
    if (!QDir().mkpath(folder_) || !writeNew(target, content))
        return QStringLiteral("无法写入 ") + target;
    return std::nullopt;
}

std::optional<QString> MeasurementTableFolder::rename(const QString& table, const QString& typedName) const
{
    if (typedName.trimmed().isEmpty())
        return QStringLiteral("表格名称为空,请输入表格名称!");
    const std::optional<QString> source = existing(table);
    if (!source)
        return QStringLiteral("请选择要改名的表格!");
    const std::optional<QString> fileName = fileNameFor(typedName);
    if (!fileName)
        return QStringLiteral("表格名称不能用作文件名!");
    const QString target = path(*fileName);
    // An existing target is reported, not replaced; renaming "a.rtf" to "a" is refused this way as
    // well.
    if (QFileInfo::exists(target))
        return kExists;
    if (!QFile::rename(*source, target))
        return QStringLiteral("无法改名 ") + *source;
    return std::nullopt;
}

std::optional<QString> MeasurementTableFolder::remove(const QString& table) const
{
    const std::optional<QString> source = existing(table);
    if (!source)
        return QStringLiteral("请选择要删除的表格!");
    if (!QFile::remove(*source))
        return QStringLiteral("无法删除 ") + *source;
    return std::nullopt;
}

}  // namespace rezori
