/*
 * Copies outside images into the open examination's folder under fresh capture names and refreshes
 * the strip. The buffer variant copies first and deletes sources only afterwards. Failures become
 * one user message that lists file names, and that message is also logged.
 */
#include "workflow/capture/ExaminationIntake.h"

#include "capture/background/CaptureBuffer.h"
#include "capture/still/CaptureName.h"
#include "capture/strip/StripAndSlots.h"
#include "core/log/DailyLog.h"
#include "record/ExaminationRecord.h"
#include "workflow/ExaminationRoom.h"

#include <QFileInfo>

namespace rezori {

ExaminationIntake::ExaminationIntake(const ExaminationRoom& room, StripAndSlots& content)
    : room_(room), content_(content), names_(std::make_unique<CaptureNameGenerator>())
{
}

ExaminationIntake::~ExaminationIntake() = default;

namespace {

// Writes the heading, then one file name per line with paths dropped: heading H with /a/c1.jpg and
// /b/c2.jpg gives H, c1.jpg and c2.jpg on three lines.
QString listed(const char* heading, const QStringList& files)
{
    QStringList names;
    for (const QString& file : files)
        names << QFileInfo(file).fileName();
    return QString::fromUtf8(heading) + QLatin1Char('\n') + names.join(QLatin1Char('\n'));
}

}  // namespace

QString ExaminationIntake::examinationFolder() const
{
    return room_.examinationOpen() ? room_.record()->examination().imageFolder : QString();
}

ExaminationIntake::Result ExaminationIntake::take(const QStringList& files, const std::function<void(int)>& progress)
{
    Result result;
    const QString folder = examinationFolder();
    // Without an open examination nothing is copied and every file is reported as failed.
    if (folder.isEmpty()) {
        result.copies.failed = files;
        result.message = QString::fromUtf8(intake_messages::kNoExamination);
        return result;
    }
    // The same name generator serves every call on this intake.
    result.copies = copyAsCaptures(files, folder, *names_, progress);
    // The strip is reloaded only when at least one file arrived.
    if (!result.copies.copied.isEmpty())
        content_.reloadStrip();
    if (!result.copies.complete()) {
        result.message = listed(intake_messages::kCopyFailed, result.copies.failed);
        WriteLog(QStringLiteral("载入图像"), result.message + QStringLiteral(" -> ") + folder);
    }
    return result;
}

ExaminationIntake::Result ExaminationIntake::takeFromBuffer(
    const CaptureBuffer& buffer, const QStringList& files, bool deleteSources, const std::function<void(int)>& progress)
{
    Result result = take(files, progress);
    if (!deleteSources)
        return result;
    // Only sources that were copied are handed to the buffer; any it fails to delete are added to
    // the message on a new line.
    const QStringList left = buffer.remove(result.copies.copiedSources);
    if (!left.isEmpty()) {
        const QString message = listed(intake_messages::kNotDeleted, left);
        WriteLog(QStringLiteral("载入图像"), message);
        result.message += (result.message.isEmpty() ? QString() : QStringLiteral("\n")) + message;
    }
    return result;
}

}  // namespace rezori
