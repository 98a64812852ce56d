/*
 * Manages background-capture entries stored in the database, with one current entry kept in
 * memory. Every database step runs through guarded, which needs the room's attached record and
 * turns an Error into a logged message shown through questions_. Adding an entry writes the row,
 * rereads it by its returned number to make it current, then counts its .jpg files on disk and
 * stores that count. Signals tell views when the switch, the current entry or the list changed.
 */
#include "workflow/capture/BackgroundCapture.h"

#include "capture/background/BackgroundEntryProcedures.h"
#include "capture/background/BackgroundEntryTable.h"
#include "capture/background/ImageCopies.h"
#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/SavePath.h"
#include "core/log/DailyLog.h"
#include "core/station/PathMap.h"
#include "output/print/FolderAnnouncement.h"
#include "record/ExaminationRecord.h"
#include "workflow/ExaminationRoom.h"
#include "workflow/capture/BackgroundQuestions.h"

#include <QDir>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("后台采集");

}  // namespace

BackgroundCapture::BackgroundCapture(
    TSystemParams& params, const ExaminationRoom& room, BackgroundQuestions& questions, QObject* parent)
    : QObject(parent), params_(params), room_(room), questions_(questions)
{
}

void BackgroundCapture::setOn(bool on)
{
    // Signalling only on a real change keeps repeated setOn(true) calls, as from captureInto, from
    // re-signalling listeners.
    if (on_ == on)
        return;
    on_ = on;
    emit switched(on_);
}

void BackgroundCapture::quickStart()
{
    setOn(true);
    createEntry();
}

const RecordEnvironment* BackgroundCapture::environment() const
{
    // A null result is the "no database" case that guarded, createEntry and captureInto test
    // first.
    const ExaminationRecord* record = room_.record();
    return record ? &record->environment() : nullptr;
}

template <typename Step>
bool BackgroundCapture::guarded(Step step) const
{
    if (!environment()) {
        questions_.tell(QStringLiteral("数据库没有连接，后台病人不可用!"));
        return false;
    }
    try {
        step(*environment());
        return true;
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
        questions_.tell(QStringLiteral("后台病人数据保存失败: ") + e.message());
        return false;
    }
}

QString BackgroundCapture::folderOf(const QString& subPath) const
{
    const RecordEnvironment* env = environment();
    if (!env || env->savePath.localImageRoot.isEmpty())
        return {};
    return env->paths.joinToLocal(env->savePath.localImageRoot, subPath);
}

QString BackgroundCapture::room() const
{
    const RecordEnvironment* env = environment();
    return env ? env->room : readString(params_, keys::WorkRoomName);
}

std::optional<BackgroundEntry> BackgroundCapture::createEntry()
{
    if (!environment()) {
        questions_.tell(QStringLiteral("数据库没有连接，后台病人不可用!"));
        return std::nullopt;
    }
    // A nullopt name ends creation before any row is written.
    const std::optional<QString> name = questions_.askName(QString());
    if (!name)
        return std::nullopt;
    return addEntry(
        newBackgroundEntry(readString(params_, keys::NumberPrefix), room(), *name, QDateTime::currentDateTime()));
}

std::optional<BackgroundEntry> BackgroundCapture::captureInto(const QString& name, const QString& subPath)
{
    if (!environment()) {
        questions_.tell(QStringLiteral("数据库没有连接，后台病人不可用!"));
        return std::nullopt;
    }
    BackgroundEntry entry
        = newBackgroundEntry(readString(params_, keys::NumberPrefix), room(), name, QDateTime::currentDateTime());
    // The sub-path from newBackgroundEntry is replaced with the caller's reserved folder, so
    // images land in that folder.
    entry.subPath = subPath;
    setOn(true);
    return addEntry(entry);
}

std::optional<BackgroundEntry> BackgroundCapture::addEntry(const BackgroundEntry& entry)
{
    QString number;
    if (!guarded([&](const RecordEnvironment& env) {
            // The procedure returns the row's number; the entry is then reread by that number, so
            // current_ holds the row as stored, not the entry passed in.
            number = BackgroundEntryProcedures::forConnection(env.main)->sp_tmpCap_Add_update(entry);
        }))
        return std::nullopt;
    WriteLog(kLogTitle, QStringLiteral("新建后台病人 %1 %2").arg(number, entry.name));
    emit entriesChanged();
    // If the reread fails, the row exists and entriesChanged was sent, but nothing new becomes
    // current.
    if (!makeCurrent(number))
        return std::nullopt;
    return current_;
}

bool BackgroundCapture::makeCurrent(const QString& number)
{
    std::optional<BackgroundEntry> row;
    if (!guarded([&](const RecordEnvironment& env) { row = BackgroundEntryTable(env.main).find(number); }))
        return false;
    if (!row) {
        questions_.tell(QStringLiteral("没有找到此病人,没有切换!"));
        return false;
    }
    // current_ changes only after the row is found, so a failed or empty lookup keeps the previous
    // current entry.
    current_ = row;
    recount();
    return true;
}

std::optional<QString> BackgroundCapture::captureFolder()
{
    // createEntry makes its entry current through addEntry, so current_ is set whenever it returns
    // a value.
    if (!current_ && !createEntry())
        return std::nullopt;
    const QString folder = folderOf(current_->subPath);
    // An empty folder means no database or no local image root.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        questions_.tell(QStringLiteral("创建病人文件夹失败，请检查存储路径设置，后重新建新病例!"));
        return std::nullopt;
    }
    return folder;
}

void BackgroundCapture::captured()
{
    if (current_)
        recount();
}

void BackgroundCapture::recount()
{
    const QString folder = folderOf(current_->subPath);
    // recount relies on current_ being set, which makeCurrent and captured both ensure. The folder
    // is created first so a fresh entry counts 0 images; with an empty folder imagesIn returns
    // nothing and the count is 0.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    current_->imageCount = int(imagesIn(folder).size());
    // A failed store is told, but the in-memory count stays and both signals still fire.
    guarded([&](const RecordEnvironment& env) {
        BackgroundEntryTable(env.main).setImageCount(current_->number, current_->imageCount);
    });
    emit currentChanged();
    emit entriesChanged();
}

QList<BackgroundEntry> BackgroundCapture::list(const BackgroundListFilter& filter) const
{
    QList<BackgroundEntry> entries;
    guarded([&](const RecordEnvironment& env) { entries = BackgroundEntryTable(env.main).list(filter); });
    return entries;
}

bool BackgroundCapture::rename(const QString& number)
{
    std::optional<BackgroundEntry> row;
    // The row is read again so its stored name is the starting text of the question.
    if (!guarded([&](const RecordEnvironment& env) { row = BackgroundEntryTable(env.main).find(number); }) || !row)
        return false;
    const std::optional<QString> name = questions_.askName(row->name);
    if (!name
        || !guarded([&](const RecordEnvironment& env) { BackgroundEntryTable(env.main).rename(number, *name); }))
        return false;
    if (current_ && current_->number == number) {
        current_->name = *name;
        emit currentChanged();
    }
    emit entriesChanged();
    return true;
}

bool BackgroundCapture::setUsed(const QString& number, bool used)
{
    if (!guarded([&](const RecordEnvironment& env) { BackgroundEntryTable(env.main).setUsed(number, used); }))
        return false;
    if (current_ && current_->number == number)
        current_->used = used;
    emit entriesChanged();
    return true;
}

bool BackgroundCapture::remove(const QString& number)
{
    if (!guarded([&](const RecordEnvironment& env) { BackgroundEntryTable(env.main).remove(number); }))
        return false;
    // Only the row is removed; the image folder stays on disk.
    WriteLog(kLogTitle, QStringLiteral("删除后台病人 %1，图像文件夹保留").arg(number));
    emit entriesChanged();
    return true;
}

QString BackgroundCapture::uploadText(const BackgroundEntry& entry) const
{
    const RecordEnvironment* env = environment();
    if (!env)
        return {};
    // With no open examination the request names id 0.
    const int id = room_.examinationOpen() ? room_.record()->examination().id : 0;
    return QStringLiteral("UP^<%1>").arg(id) + joinWindowsPath(env->savePath.localImageRoot, entry.subPath)
        + QLatin1Char('|') + joinWindowsPath(env->savePath.serverImageRoot, entry.subPath);
}

QString BackgroundCapture::upload(const QString& number)
{
    const QString failure = QStringLiteral("后台服务进程上传图像失败");
    std::optional<BackgroundEntry> row;
    if (!guarded([&](const RecordEnvironment& env) { row = BackgroundEntryTable(env.main).find(number); }) || !row)
        return failure;
    const QString text = uploadText(*row);
    WriteLog(QStringLiteral("图像传送"), text);
    if (!send_ || !send_(text))
        return failure;
    return QStringLiteral("图像已开始后台上传,稍候会自动完成!");
}

QString BackgroundCapture::download(const QString& number)
{
    const QString failure
        = QStringLiteral("从服务进程下载图像失败,请到初始创建此后台病人的诊室,将图像上传后,再到其它诊室下载!");
    std::optional<BackgroundEntry> row;
    if (!guarded([&](const RecordEnvironment& env) { row = BackgroundEntryTable(env.main).find(number); }) || !row)
        return failure;
    // environment() is non-null here because guarded just succeeded with it.
    const RecordEnvironment& env = *environment();
    const QString local = folderOf(row->subPath);
    // No request goes to the transfer program; the server folder must already hold the images,
    // which is why the failure text asks for an upload from the creating room first.
    const QString server = env.paths.joinToLocal(env.savePath.serverImageRoot, row->subPath);
    if (local.isEmpty() || server.isEmpty() || !QDir(server).exists() || !QDir().mkpath(local))
        return failure;
    const CopyOutcome outcome = copyFolderTree(server, local);
    if (!outcome.complete()) {
        WriteLog(kLogTitle, QStringLiteral("下载没有复制: ") + outcome.failed.join(QLatin1Char(',')));
        return failure;
    }
    return QStringLiteral("从服务器下载图像完成!");
}

QStringList BackgroundCapture::imagesIn(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    // Only files matching *.jpg, sorted ignoring case, so "a.jpg" lists before "B.jpg".
    dir.setNameFilters({QStringLiteral("*.jpg")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QString& name : dir.entryList())
        paths << dir.filePath(name);
    return paths;
}

}  // namespace rezori
