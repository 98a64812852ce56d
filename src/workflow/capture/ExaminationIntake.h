#pragma once

#include "capture/background/ImageCopies.h"

#include <QString>
#include <functional>
#include <memory>

namespace rezori {

class CaptureBuffer;
class CaptureNameGenerator;
class ExaminationRoom;
class StripAndSlots;

// Images taken into the open examination from elsewhere (a background
// entry, the capture buffer, a background list row): each is copied into
// the examination's folder under a new capture name, then the strip lists
// the folder again.
class ExaminationIntake {
public:
    struct Result {
        CopyOutcome copies;
        QString message;  // for the user when something was not taken; empty otherwise
    };

    ExaminationIntake(const ExaminationRoom& room, StripAndSlots& content);
    ~ExaminationIntake();

    // The open examination's image folder; empty when none is open.
    QString examinationFolder() const;
    // `progress` hears the number of files handled so far.
    Result take(const QStringList& files, const std::function<void(int)>& progress = {});
    // "载入所选图片": with `deleteSources` the buffer's files are deleted
    // once every copy is done, and only those that were copied.
    Result takeFromBuffer(const CaptureBuffer& buffer, const QStringList& files, bool deleteSources,
        const std::function<void(int)>& progress = {});

private:
    const ExaminationRoom& room_;
    StripAndSlots& content_;
    std::unique_ptr<CaptureNameGenerator> names_;
};

namespace intake_messages {
inline const char* const kNoExamination = "没有打开的病例，图像没有载入!";
inline const char* const kCopyFailed = "以下图像没有复制到当前病人文件夹:";
inline const char* const kNotDeleted = "以下缓冲区图像没有删除:";
}  // namespace intake_messages

}  // namespace rezori
