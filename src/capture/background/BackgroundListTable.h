#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace rezori {

class Connection;

// A row of the queue table 当日队列表 as the background list window uses it.
struct BackgroundListRow {
    int lid = 0;           // the ordering key
    QString number;        // 超声号
    QString state;         // 排号状态
    QString folder;        // 图像路径, the row's full image folder as stored
    int imageCount = 0;    // 已采图像
    QDate date;            // 检查时间
    QString room;          // WorkRoomName
};

// The statements of the background list window on 当日队列表 and the room
// list it offers. Failures throw Error(Database).
class BackgroundListTable {
public:
    explicit BackgroundListTable(const Connection& connection) : connection_(connection) { }

    // The rows of a day, of one room or (empty room) of all, newest first.
    QList<BackgroundListRow> list(const QDate& day, const QString& room) const;
    // After "清空" or "删除": the day's rows whose state is "已检查", of every room.
    QList<BackgroundListRow> examined(const QDate& day) const;
    // The rooms of the table WorkRoom.
    QStringList rooms() const;

    void setImageCount(int lid, int count) const;
    // "快速新建": a row for a folder, state "已检查", no images.
    void addQuick(const QString& number, const QString& folder, const QDate& day, const QString& room) const;
    void remove(int lid) const;
    // The rows of an examination that is deleted.
    void removeExamination(int id) const;

private:
    QList<BackgroundListRow> read(const QString& sql, const QDate& day, const QString& room) const;

    const Connection& connection_;
};

}  // namespace rezori
