/*
 * Finds request-form images for registrations and examinations. Both lookups pass a stored path to
 * openable(), which reads the form root from vSqdPath and maps the root and the path to local
 * paths. It resolves both canonically and returns the file only when it is an image below the
 * root. Otherwise it returns an empty string, and it logs when a resolved file lies outside the
 * root or is not an image.
 */
#include "registration/RequestForms.h"

#include "core/database/Statement.h"
#include "core/log/DailyLog.h"
#include "core/station/PathMap.h"

#include <QDir>
#include <QFileInfo>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("申请单");

bool isImageFile(const QFileInfo& file)
{
    static const QStringList kinds {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("tif"), QStringLiteral("tiff")};
    // The extension is compared without regard to case, so "SCAN.JPG" passes, and directories fail
    // isFile.
    return file.isFile() && kinds.contains(file.suffix(), Qt::CaseInsensitive);
}

}  // namespace

QString RequestForms::formRoot() const
{
    Statement query(connection_, QStringLiteral("select tValue from vSqdPath"));
    query.exec();
    // Only the first row's value is used. With no row there is no root, and every lookup then
    // returns empty.
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

QString RequestForms::openable(const QString& storedPath) const
{
    const QString root = formRoot();
    if (root.isEmpty() || storedPath.trimmed().isEmpty())
        return {};
    // canonicalFilePath resolves ".." and links and is empty for a missing file, so a path such as
    // root/../x cannot pass the prefix test below.
    const QString localRoot = QFileInfo(paths_.toLocal(root)).canonicalFilePath();
    const QFileInfo file(QFileInfo(paths_.toLocal(storedPath.trimmed())).canonicalFilePath());
    if (localRoot.isEmpty() || file.filePath().isEmpty())
        return {};
    // The trailing '/' keeps a sibling directory such as root2 from matching root, and keeps the
    // root itself from passing.
    const bool below = file.filePath().startsWith(QDir(localRoot).absolutePath() + QLatin1Char('/'));
    if (!below || !isImageFile(file)) {
        WriteLog(kLogTitle, QStringLiteral("拒绝打开申请单 %1: 不是申请单目录 %2 下的图像文件").arg(storedPath, root));
        return {};
    }
    return file.filePath();
}

QString RequestForms::registrationForm(const QString& accessionNumber) const
{
    Statement query(connection_, QStringLiteral("select SqdImg from vDengJi where accnu = :accnu"));
    query.bind(QStringLiteral(":accnu"), accessionNumber).exec();
    const QString name = query.next() ? query.value(0).toString().trimmed() : QString();
    if (name.isEmpty())
        return {};
    // The stored name is relative to the root and is joined with a backslash before openable()
    // maps it.
    return openable(formRoot() + QLatin1Char('\\') + name);
}

std::optional<QString> RequestForms::examinationForm(const QString& csid) const
{
    Statement query(connection_, QStringLiteral("select allpath from v_ScanSQD where csid = :csid"));
    query.bind(QStringLiteral(":csid"), csid).exec();
    // nullopt means there is no scan row; an empty string means a row whose path was refused.
    if (!query.next())
        return std::nullopt;
    return openable(query.value(0).toString());
}

}  // namespace rezori
