/*
 * Shows one day's background-capture rows, filtered by room, and keeps one chosen row whose folder
 * takes captures while the list is open. Each refresh reloads rows_ and chooses the first row, and
 * choosing recounts that row's capture files on disk and stores the count. Database steps go
 * through guarded, which returns an empty string on success or the error text, so callers pass its
 * result straight to the user. Quick entries get a new timestamped folder below the local image
 * root, and loading hands a row's .jpg files to the examination intake.
 */
#include "workflow/capture/BackgroundList.h"

#include "capture/background/BackgroundKeys.h"
#include "capture/still/CaptureName.h"
#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/SavePath.h"
#include "core/log/DailyLog.h"
#include "core/station/PathMap.h"
#include "output/print/FolderAnnouncement.h"
#include "record/ExaminationRecord.h"
#include "workflow/ExaminationRoom.h"
#include "workflow/capture/BackgroundCapture.h"
#include "workflow/capture/ExaminationIntake.h"
#include "capture/still/CaptureRouting.h"

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>

namespace rezori {

namespace m = background_list_messages;

namespace {

const QString kLogTitle = QStringLiteral("后台采集列表");
// Length limit of the stored folder text, used only to explain a failed insert whose folder text
// is longer.
constexpr int kStoredFolderLength = 50;  // 图像路径 in the Windows database

QString text(const char* message)
{
    return QString::fromUtf8(message);
}

// Only files that CaptureNameGenerator recognises as capture names are counted; other files in the
// folder are ignored.
int capturesIn(const QString& folder)
{
    int count = 0;
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        count += CaptureNameGenerator::isCaptureName(file) ? 1 : 0;
    return count;
}

}  // namespace

BackgroundList::BackgroundList(TSystemParams& params, const ExaminationRoom& room, QObject* parent)
    : QObject(parent), params_(params), room_(room)
{
}

const RecordEnvironment* BackgroundList::environment() const
{
    const ExaminationRecord* record = room_.record();
    return record ? &record->environment() : nullptr;
}

template <typename Step>
QString BackgroundList::guarded(Step step) const
{
    const RecordEnvironment* env = environment();
    if (!env)
        return text(m::kNoDatabase);
    try {
        step(*env, BackgroundListTable(env->main));
        return {};
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
        return e.message();
    }
}

void BackgroundList::setOpen(bool open)
{
    if (open_ == open)
        return;
    open_ = open;
    if (open_)
        refresh();
    emit openChanged(open_);
}

void BackgroundList::setDay(BackgroundDay day)
{
    day_ = day;
    refresh();
}

void BackgroundList::setRoom(const QString& room)
{
    roomFilter_ = room;
    refresh();
}

QStringList BackgroundList::rooms() const
{
    QStringList rooms;
    guarded(
        [&rooms](const RecordEnvironment&, const BackgroundListTable& table) { rooms = table.rooms(); });
    return rooms;
}

QString BackgroundList::ownRoom() const
{
    const RecordEnvironment* env = environment();
    return env ? env->room : readString(params_, keys::WorkRoomName);
}

void BackgroundList::refresh()
{
    // day_ converts to a number of days added to today's date.
    const QDate day = QDate::currentDate().addDays(int(day_));
    rows_.clear();
    // rows_ is cleared first so a failed read leaves an empty list rather than the previous rows.
    guarded([this, day](const RecordEnvironment&, const BackgroundListTable& table) { rows_ = table.list(day, roomFilter_); });
    chosen_ = -1;
    if (rows_.isEmpty())
        emit changed();
    else
        choose(0);
}

void BackgroundList::showExamined()
{
    rows_.clear();
    guarded([this](const RecordEnvironment&, const BackgroundListTable& table) {
        rows_ = table.examined(QDate::currentDate());
    });
    chosen_ = -1;
    if (rows_.isEmpty())
        emit changed();
    else
        choose(0);
}

void BackgroundList::choose(int index)
{
    if (index < 0 || index >= rows_.size())
        return;
    chosen_ = index;
    BackgroundListRow& row = rows_[index];
    const QString folder = localFolder(row.folder);
    // The count is taken from disk only when the folder exists; otherwise the loaded count is
    // kept.
    if (!folder.isEmpty() && QDir(folder).exists()) {
        row.imageCount = capturesIn(folder);
        guarded([&row](const RecordEnvironment&, const BackgroundListTable& table) {
            table.setImageCount(row.lid, row.imageCount);
        });
    }
    emit changed();
}

std::optional<BackgroundListRow> BackgroundList::chosen() const
{
    if (chosen_ < 0 || chosen_ >= rows_.size())
        return std::nullopt;
    return rows_[chosen_];
}

QString BackgroundList::localFolder(const QString& stored) const
{
    const RecordEnvironment* env = environment();
    return env && !stored.isEmpty() ? QDir::cleanPath(env->paths.toLocal(stored)) : QString();
}

bool BackgroundList::belowImageRoots(const QString& local) const
{
    const RecordEnvironment* env = environment();
    if (!env)
        return false;
    // A folder passes only when strictly below a mapped root: with root /srv/img, /srv/img/a
    // passes, but /srv/img itself and /srv/imgX/a do not.
    for (const QString& root : {env->savePath.localImageRoot, env->savePath.serverImageRoot}) {
        const QString mapped = localFolder(root);
        if (!mapped.isEmpty() && local.startsWith(mapped + QLatin1Char('/')))
            return true;
    }
    return false;
}

QString BackgroundList::chosenLocalFolder() const
{
    const std::optional<BackgroundListRow> row = chosen();
    const QString folder = row ? localFolder(row->folder) : QString();
    return !folder.isEmpty() && belowImageRoots(folder) && QDir(folder).exists() ? folder : QString();
}

BackgroundList::CaptureFolder BackgroundList::captureFolder() const
{
    const std::optional<BackgroundListRow> row = chosen();
    if (!open_ || !row)
        return {{}, text(capture_messages::kBackgroundWindowDisabled)};
    // A row already holding StripCapacity images takes no more captures.
    if (row->imageCount >= readInteger(params_, keys::StripCapacity))
        return {{}, text(m::kFull)};
    const QString folder = localFolder(row->folder);
    if (folder.isEmpty() || !belowImageRoots(folder))
        return {{}, text(m::kFolderOutside) + QLatin1Char('\n') + row->folder};
    if (!QDir(folder).exists())
        return {{}, text(m::kFolderMissing) + QLatin1Char('\n') + row->folder};
    return {folder, {}};
}

void BackgroundList::captured()
{
    if (chosen_ < 0)
        return;
    const int index = chosen_;
    // The count is raised by one and stored, then choose recounts from disk and stores again, so
    // the disk count wins if the two differ.
    ++rows_[index].imageCount;
    guarded([this, index](const RecordEnvironment&, const BackgroundListTable& table) {
        table.setImageCount(rows_[index].lid, rows_[index].imageCount);
    });
    choose(index);
}

QString BackgroundList::quickNew()
{
    const RecordEnvironment* env = environment();
    if (!env)
        return text(m::kNoDatabase);
    const QString root = env->savePath.localImageRoot;
    if (root.isEmpty())
        return text(m::kNoImageRoot);
    const QDateTime now = QDateTime::currentDateTime();
    // The sub-path uses backslashes like the stored Windows paths and ends in a random 0–9998
    // suffix, so two quick entries in the same second are unlikely to share a folder.
    const QString subPath = QStringLiteral("\\houTaiCap\\") + now.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"))
        + QString::number(QRandomGenerator::global()->bounded(9999));
    const QString local = env->paths.joinToLocal(root, subPath);
    // The folder is made before the row is added, so a failed insert leaves the empty folder on
    // disk.
    if (local.isEmpty() || !QDir().mkpath(local))
        return text(m::kFolderFailed);
    const QString stored = joinWindowsPath(root, subPath);
    const QString failure = guarded([&](const RecordEnvironment&, const BackgroundListTable& table) {
        table.addQuick(now.toString(QStringLiteral("hhmmss")), stored, now.date(), ownRoom());
    });
    if (!failure.isEmpty())
        return stored.size() > kStoredFolderLength ? text(m::kPathTooLong) + QLatin1Char('\n') + stored : failure;
    refresh();
    // The new row is found by its stored folder after the refresh; if the day or room filter hides
    // it, the first row stays chosen.
    const auto made = std::find_if(rows_.begin(), rows_.end(), [&stored](const BackgroundListRow& row) { return row.folder == stored; });
    if (made != rows_.end())
        choose(int(made - rows_.begin()));
    return {};
}

QString BackgroundList::loadIntoExamination(ExaminationIntake& intake)
{
    std::optional<BackgroundListRow> row = chosen();
    // With LoadEarliestRow set, the listed row with the smallest number is loaded in place of the
    // chosen one.
    if (readBool(params_, keys::LoadEarliestRow) && !rows_.isEmpty())
        row = *std::min_element(rows_.begin(), rows_.end(),
            [](const BackgroundListRow& a, const BackgroundListRow& b) { return a.number < b.number; });
    if (!row)
        return {};
    const QString folder = localFolder(row->folder);
    // Nothing is loaded, and an empty text is returned, when the row has no existing folder or the
    // intake has no examination folder.
    if (folder.isEmpty() || !QDir(folder).exists() || intake.examinationFolder().isEmpty())
        return {};
    return intake.take(BackgroundCapture::imagesIn(folder)).message;
}

QString BackgroundList::clearListed()
{
    // Rows are removed one by one from a copy; an error stops at that row, and the rows after it
    // stay.
    const QList<BackgroundListRow> listed = rows_;
    const QString failure = guarded([&listed](const RecordEnvironment&, const BackgroundListTable& table) {
        for (const BackgroundListRow& row : listed)
            table.remove(row.lid);
    });
    // After the removal the view switches to today's examined rows rather than the day list.
    showExamined();
    return failure;
}

QString BackgroundList::removeChosen()
{
    const std::optional<BackgroundListRow> row = chosen();
    if (!row)
        return {};
    const QString failure = guarded(
        [&row](const RecordEnvironment&, const BackgroundListTable& table) { table.remove(row->lid); });
    showExamined();
    return failure;
}

}  // namespace rezori
