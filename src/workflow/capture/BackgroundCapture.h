#pragma once

#include "capture/background/BackgroundEntry.h"
#include "capture/background/BackgroundListFilter.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

namespace rezori {

class BackgroundQuestions;
class ExaminationRoom;
class TSystemParams;
struct RecordEnvironment;

// Background capture: the switch "启用后台采集", the current background entry
// and the commands on the entries. While the switch is on every capture
// request goes to the current entry's folder; a request with no current
// entry asks for a name and makes one first. The entries are rows of tmpCap
// in the database the open examination's record works on.
class BackgroundCapture : public QObject {
    Q_OBJECT

public:
    BackgroundCapture(TSystemParams& params, const ExaminationRoom& room, BackgroundQuestions& questions,
        QObject* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on);
    // The quick hot key: switches on and makes a new entry at once.
    void quickStart();

    // The current entry lives until another is made current; it is not
    // kept across starts. Retiring it does not stop capture into it.
    const std::optional<BackgroundEntry>& current() const { return current_; }
    // The local folder of an entry's sub-path; empty without a database or
    // image root.
    QString folderOf(const QString& subPath) const;

    // "新建": asks the name, adds the row and makes it current. nullopt when
    // cancelled or failed (the user has been told).
    std::optional<BackgroundEntry> createEntry();
    // Switches on and captures into a folder reserved elsewhere (a queue
    // entry's), through a new entry of that name made current.
    std::optional<BackgroundEntry> captureInto(const QString& name, const QString& subPath);
    // "切换为当前后台状态": the row becomes current and its images are
    // counted again; false when the row is gone (the user has been told).
    bool makeCurrent(const QString& number);
    // The folder a capture goes to, created on disk: the current entry's,
    // after making one when none is current.
    std::optional<QString> captureFolder();
    // A still was filed into the current entry: its ".jpg" files are
    // counted and the count stored.
    void captured();

    // The list and its commands, for the "后台图像" page.
    QList<BackgroundEntry> list(const BackgroundListFilter& filter) const;
    bool rename(const QString& number);
    bool setUsed(const QString& number, bool used);
    bool remove(const QString& number);
    // This station's room, the default of the room filter.
    QString room() const;

    // "图像传送" → "上传到服务器": "UP^<id>local|server" for the entry's folder,
    // naming the open examination's record id, handed to the image-transfer
    // link. Returns the message for the user.
    QString upload(const QString& number);
    // The text of that upload.
    QString uploadText(const BackgroundEntry& entry) const;
    // Hands a text to the image-transfer link; false when it was not sent.
    // Without a link every upload fails and says so.
    void setTransferLink(std::function<bool(const QString&)> send) { send_ = std::move(send); }
    // "图像传送" → "下载到本地": the server folder's files and sub-folders into
    // the local folder. Returns the message for the user.
    QString download(const QString& number);

    // The ".jpg" files of a folder, in name order (what the page shows).
    static QStringList imagesIn(const QString& folder);

signals:
    void switched(bool on);
    // The current entry, its name or its count changed.
    void currentChanged();
    // Rows were added, changed or deleted: lists read them again.
    void entriesChanged();

private:
    const RecordEnvironment* environment() const;
    // Runs a database step; a failure is logged and told, and gives false.
    template <typename Step>
    bool guarded(Step step) const;
    std::optional<BackgroundEntry> addEntry(const BackgroundEntry& entry);
    // Counts the current entry's images on disk and stores the count.
    void recount();

    TSystemParams& params_;
    const ExaminationRoom& room_;
    BackgroundQuestions& questions_;
    std::function<bool(const QString&)> send_;
    bool on_ = false;
    std::optional<BackgroundEntry> current_;
};

}  // namespace rezori
