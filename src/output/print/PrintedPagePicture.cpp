/*
 * Produces the printed report's page pictures for an examination folder. The prepared report is
 * exported as numbered JPEG pages and page 1 is checked on disk. On failure the export is tried up
 * to two more times, each after the caller's beforeRetry callback. Page 1 is then copied to the
 * unnumbered name, and each step is written to the daily log under one title.
 */
#include "output/print/PrintedPagePicture.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "output/layout/ReportExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("打印预览");

// An export error becomes a log line and false, so the retry loop can try again instead of the
// exception leaving the function.
bool exportPages(const PreparedReport& report, const QString& path)
{
    try {
        exportJpeg(report, path);
        return true;
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
        return false;
    }
}

// Copies the first page over the picture by way of a temporary file, so that
// a reader never sees half a picture.
bool copyFirstPage(const QString& firstPage, const QString& path)
{
    // The leftover temporary is removed first because QFile::copy does not overwrite an existing
    // file.
    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!QFile::copy(firstPage, temporary))
        return false;
    // QFile::rename also refuses an existing target, so the old picture must go first.
    QFile::remove(path);
    return QFile::rename(temporary, path);
}

}  // namespace

QString printedPageFolder(const QString& examinationFolder, bool useOutFolder)
{
    return useOutFolder ? QDir(examinationFolder).filePath(QStringLiteral("out")) : examinationFolder;
}

bool writePrintedPagePicture(const PreparedReport& report, const QString& folder,
    const std::function<void(const QString& message)>& beforeRetry)
{
    if (report.pages.empty() || folder.isEmpty()) {
        WriteLog(kLogTitle, QStringLiteral("打印报告图片没有生成: 没有病例文件夹"));
        return false;
    }
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("PrtFmt.jpg"));
    const QString firstPage = numberedPagePath(path, 1);
    WriteLog(kLogTitle, QStringLiteral("开始生成打印报告图片:") + firstPage);
    // Success needs both an export without an exception and page 1 present as a file afterwards.
    bool written = exportPages(report, path) && QFileInfo(firstPage).isFile();
    if (written)
        WriteLog(kLogTitle, QStringLiteral("打印报告图片:") + firstPage + QStringLiteral("生成完成！"));

    struct Retry {
        const char* missing;
        const char* again;
    };
    static constexpr Retry kRetries[] = {
        {"检查打印报告图片:%1不存在，生成失败！！！！", "重新生成打印报告图片:%1"},
        {"再次检查打印报告图片:%1不存在，二次生成失败！！！！", "第三次重新生成打印报告图片:%1"},
    };
    // Two entries, so there are at most three exports in all; the loop stops at the first success.
    for (const Retry& retry : kRetries) {
        if (written)
            break;
        WriteLog(kLogTitle, QString::fromUtf8(retry.missing).arg(firstPage));
        WriteLog(kLogTitle, QString::fromUtf8(retry.again).arg(firstPage));
        beforeRetry(QStringLiteral("  生成报告图像") + firstPage + QStringLiteral("失败，点确定，再次生成!"));
        written = exportPages(report, path) && QFileInfo(firstPage).isFile();
        if (written)
            WriteLog(kLogTitle, QStringLiteral("重新生成打印报告图片:") + firstPage + QStringLiteral("生成完成！"));
    }
    // The unnumbered copy is tried only once page 1 exists; a failed copy counts as no picture.
    if (!written || !copyFirstPage(firstPage, path)) {
        WriteLog(kLogTitle, QStringLiteral("打印报告图片:") + path + QStringLiteral("没有生成"));
        return false;
    }
    return true;
}

}  // namespace rezori
