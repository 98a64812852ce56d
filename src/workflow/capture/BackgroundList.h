#pragma once

#include "capture/background/BackgroundListTable.h"

#include <QObject>
#include <optional>

namespace rezori {

class ExaminationIntake;
class ExaminationRoom;
class TSystemParams;
struct RecordEnvironment;

// The days the background list window offers, as offsets from today.
enum class BackgroundDay { Today = 0, Yesterday = -1, DayBefore = -2 };  // "今天", "昨天", "前天"

// The background list window's logic: today's (or an earlier day's) rows
// of 当日队列表 of one room or all, the chosen row whose folder captures go
// to while the window is open, and its commands.
class BackgroundList : public QObject {
    Q_OBJECT

public:
    // A capture folder, or why there is none.
    struct CaptureFolder {
        QString folder;
        QString refusal;
    };

    BackgroundList(TSystemParams& params, const ExaminationRoom& room, QObject* parent = nullptr);

    bool isOpen() const { return open_; }
    void setOpen(bool open);

    void setDay(BackgroundDay day);
    // Empty: every room ("所有站点").
    void setRoom(const QString& room);
    QStringList rooms() const;
    QString ownRoom() const;

    // "刷新": reads the list; the first row is chosen when there is one.
    void refresh();
    const QList<BackgroundListRow>& rows() const { return rows_; }
    // Chooses a row: its "c*.jpg" files are counted and the count stored.
    void choose(int index);
    std::optional<BackgroundListRow> chosen() const;
    // The window's capture button is enabled.
    bool canCapture() const { return open_ && chosen_ >= 0; }

    // Where the next capture goes: the chosen row's folder, refused when the
    // row is full or its folder is missing or lies outside the image roots.
    CaptureFolder captureFolder() const;
    // A still was filed into the chosen row's folder.
    void captured();

    // "快速新建": a folder below the image root and a row for it; the message
    // says why not.
    QString quickNew();
    // "载入图像": the chosen row's images (or, with "MoveLastToQT", those of
    // the row with the smallest number) into the open examination.
    QString loadIntoExamination(ExaminationIntake& intake);
    // "清空" and "删除": rows only, never folders; afterwards the list shows
    // the day's examined rows of every room.
    QString clearListed();
    QString removeChosen();
    // The chosen row's local folder, when it is one of the station's.
    QString chosenLocalFolder() const;

signals:
    void openChanged(bool open);
    void changed();

private:
    const RecordEnvironment* environment() const;
    QString localFolder(const QString& stored) const;
    bool belowImageRoots(const QString& local) const;
    template <typename Step>
    QString guarded(Step step) const;
    void showExamined();

    TSystemParams& params_;
    const ExaminationRoom& room_;
    bool open_ = false;
    BackgroundDay day_ = BackgroundDay::Today;
    QString roomFilter_;
    QList<BackgroundListRow> rows_;
    int chosen_ = -1;
};

namespace background_list_messages {
inline const char* const kNoDatabase = "数据库没有连接，后台采集列表不可用!";
inline const char* const kFolderMissing = "后台采集的图像文件夹不存在，不能采集:";
inline const char* const kFolderOutside = "后台采集的图像文件夹不在本工作站的图像存储路径下，不能采集:";
inline const char* const kFull = "采集缓冲区已满!";
inline const char* const kNoImageRoot = "存储路径设置为空，请重新设置\r新病例没有创建！";
inline const char* const kFolderFailed = "创建病人文件夹失败，请检查存储路径设置，后重新建新病例!";
inline const char* const kPathTooLong = "图像路径超过数据库 当日队列表.图像路径 的长度，请管理员运行 rezori-admin init-db 升级数据库:";
}  // namespace background_list_messages

}  // namespace rezori
