#include "workflow/capture/ExaminationIntake.h"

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

ExaminationIntake::Result ExaminationIntake::take(const QStringList& files)
{
    Result result;
    if (!room_.examinationOpen() || room_.record()->examination().imageFolder.isEmpty()) {
        result.copies.failed = files;
        result.message = QString::fromUtf8(intake_messages::kNoExamination);
        return result;
    }
    const QString folder = room_.record()->examination().imageFolder;
    result.copies = copyAsCaptures(files, folder, *names_);
    if (!result.copies.copied.isEmpty())
        content_.reloadStrip();
    if (!result.copies.complete()) {
        QStringList names;
        for (const QString& source : result.copies.failed)
            names << QFileInfo(source).fileName();
        result.message = QString::fromUtf8(intake_messages::kCopyFailed) + QLatin1Char('\n') + names.join(QLatin1Char('\n'));
        WriteLog(QStringLiteral("载入图像"), result.message + QStringLiteral(" -> ") + folder);
    }
    return result;
}

}  // namespace rezori
