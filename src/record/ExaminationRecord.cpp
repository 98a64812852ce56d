/*
 * Runs the examination open on this station: creating rows with fresh numbers and image folders,
 * opening stored rows, saving through the saver, holding and releasing rows, the room's capture
 * and write marks, and the print lock. The shared state is examination_, whose clean, readOnly and
 * runCounter most methods read or change, and format_, the number format reread before each new
 * number. Creating for work first leaves the open examination (checks, a question, a save, a
 * release), then draws a sub-path, makes folders, inserts the row under a new number and holds it.
 * Most database errors are caught here and shown through view_.tell or logged.
 */
#include "record/ExaminationRecord.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/Connection.h"
#include "core/database/SavePath.h"
#include "core/database/ServerProcedures.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"
#include "core/station/PathMap.h"
#include "core/users/LoginRights.h"
#include "core/users/UserDirectory.h"
#include "record/EmptyExaminations.h"
#include "record/ExaminationFolders.h"
#include "record/ExaminationColumns.h"
#include "record/ImageSubPath.h"
#include "record/PatientFieldTable.h"
#include "record/PatientTable.h"
#include "record/RecordKeys.h"

#include <QDir>

namespace rezori {

namespace {

// The name a new working examination starts with; with forced auto-save, leaving refuses it as a
// name.
const QString kUnnamed = QStringLiteral("未命名");
// A new number that exists already gets a time suffix; if that exists too
// (another station in the same second) the next counter value is tried.
constexpr int kNumberAttempts = 20;

// The messages that stop a new examination while the open one cannot be saved.
constexpr const char* kLeaveNoName = "  因患者姓名没输入没有输入,此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再新建病例,否则无法新建病例!";
// Shown when the name still reads 未命名.
constexpr const char* kLeaveUnnamed = "  因患者姓名=\"未命名\",此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再新建病例,否则无法新建病例!";
// Shown when the patient number is empty; checked only after both name checks pass.
constexpr const char* kLeaveNoNumber = "  因患者\"门/住号\"没有输入,此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再新建病例,否则无法新建病例!";


}  // namespace

ExaminationRecord::ExaminationRecord(RecordEnvironment environment, RecordView& view)
    : environment_(std::move(environment)),
      view_(view),
      saver_(SaveEnvironment{environment_.main, environment_.templates, environment_.params, environment_.paths,
                 environment_.savePath, environment_.login, environment_.programDirectory, environment_.room,
                 readString(environment_.params, keys::DefaultDeviceModel)},
          view),
      format_(Tcsno::read(environment_.params))
{
}

DayRange ExaminationRecord::todaysRange() const
{
    const QDate today = QDate::currentDate();
    // With the setting on, the range runs from the day before today to the day after, so marks and
    // targets also cover rows dated on those days.
    if (readBool(environment_.params, keys::TodayListAroundToday))
        return DayRange::of(today.addDays(-1), today.addDays(1));
    return DayRange::of(today, today);
}

Holder ExaminationRecord::holder() const
{
    return {environment_.login.name, environment_.room};
}

ExaminationFolders ExaminationRecord::foldersOf(const QString& imageSubPath, const QString& recordingSubPath) const
{
    return ExaminationFolders::of(environment_.paths, environment_.savePath, imageSubPath, recordingSubPath,
        readBool(environment_.params, keys::UseOutImageFolder));
}

PatientFields ExaminationRecord::clearedFields() const
{
    PatientFields fields;
    fields.name = kUnnamed;
    fields.sex = QStringLiteral("女");
    fields.age = QStringLiteral("0");
    fields.ageUnit = QStringLiteral("岁");
    fields.numberKindIndex = readInteger(environment_.params, keys::NumberKindAtStart);
    // The index is kept as stored while the kind is taken from it clamped to 0..4: a stored 7
    // keeps index 7 but shows the kind at index 4.
    fields.numberKind = QString::fromUtf8(kNumberKinds[qBound(0, fields.numberKindIndex, 4)]);
    fields.fee = QStringLiteral("0");
    fields.examinationDate = QDateTime::currentDateTime();
    // entryDefaults may be unset; the device then falls back to the configured default model and
    // the marker to 阳性.
    const EntryDefaults defaults = environment_.entryDefaults ? environment_.entryDefaults() : EntryDefaults();
    fields.device = defaults.device.isEmpty() ? readString(environment_.params, keys::DefaultDeviceModel) : defaults.device;
    fields.marker = defaults.marker.isEmpty() ? QStringLiteral("阳性") : defaults.marker;
    fields.hisItem = QStringLiteral("0");
    fields.probeModel = defaults.probeModel;
    fields.probeFrequency = defaults.probeFrequency;
    fields.imageQuality = defaults.imageQuality;
    fields.examiningDoctor = environment_.login.name;
    // The reporting doctor carries over from the previous examination through examination_.
    fields.reportingDoctor = examination_.rememberedReportingDoctor;
    return fields;
}

bool ExaminationRecord::leaveOpenExamination()
{
    if (!examination_.isOpen())
        return true;
    PatientFields fields = view_.fields();
    // The name and number checks apply only with forced auto-save and once the examination has
    // been saved at least once; they run in the order empty name, 未命名, empty number, and the first
    // that fails is shown.
    if (readBool(environment_.params, keys::ForceAutoSave) && examination_.saveCount >= 1) {
        const char* problem = fields.name.trimmed().isEmpty()             ? kLeaveNoName
                              : fields.name.trimmed() == kUnnamed          ? kLeaveUnnamed
                              : fields.patientNumber.trimmed().isEmpty() ? kLeaveNoNumber
                                                                           : nullptr;
        if (problem) {
            view_.tell(QStringLiteral("病例保存"), QString::fromUtf8(problem));
            return false;
        }
    }
    // An examination with no change since it was opened or last saved leaves without a question,
    // as does the first examination.
    if (!examination_.firstExamination && !examination_.clean) {
        switch (view_.askLeaveUnsaved()) {
        case RecordView::LeaveChoice::Cancel:
            return false;
        case RecordView::LeaveChoice::Save: {
            // A save that did not happen keeps the examination open.
            if (save().unfinished())
                return false;
            break;
        }
        case RecordView::LeaveChoice::Discard:
            break;
        }
    }
    // Every successful leave releases this station's hold; Cancel and failed checks return before
    // this, keeping it.
    releaseHeldExamination();
    return true;
}

// A failed draw is logged and shown, and nullopt stops the creation before any folder or row
// exists.
std::optional<QString> ExaminationRecord::drawImageSubPath(const QString& prefix, const QDateTime& created)
{
    try {
        return newImageSubPath(environment_.main, environment_.paths, environment_.savePath, prefix, created);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("新建病例"), e.message());
        view_.tell(QStringLiteral("新病例"), QStringLiteral("新病例没有创建: ") + e.message());
        return std::nullopt;
    }
}

NewExaminationRow ExaminationRecord::newRow(const QString& name, const QString& subPath) const
{
    NewExaminationRow row;
    row.name = name;
    row.workRoomName = environment_.room;
    row.imagePath = subPath;
    row.examiningDoctor = environment_.login.name;
    row.reportingDoctor = examination_.rememberedReportingDoctor;
    row.deviceModel = readString(environment_.params, keys::DefaultDeviceModel);
    row.repeatExamination = true;
    return row;
}

std::optional<std::pair<int, QString>> ExaminationRecord::insertWithNewNumber(NewExaminationRow row)
{
    PatientTable table(environment_.main);
    return insertWithNewNumber([&](const QString& number, const QDateTime& now) -> std::optional<int> {
        row.examinationDate = now;
        row.csid = number;
        return table.insert(row);
    });
}

std::optional<std::pair<int, QString>> ExaminationRecord::insertWithNewNumber(
    const std::function<std::optional<int>(const QString& number, const QDateTime& now)>& insert)
{
    PatientTable table(environment_.main);
    // Each attempt rereads the format from the parameters before advancing the counter, and a
    // value used by an insert that collided is not given back.
    for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
        const QDateTime now = QDateTime::currentDateTime();
        // The counter is stored at once, so a crash never hands a number out twice.
        format_ = Tcsno::read(environment_.params);
        ++format_.counter;
        format_.write(environment_.params);
        environment_.params.Save();
        const QString number = format_.numberFor(now, format_.counter);
        // Two candidates per counter value: the plain number, then the number with the time
        // suffix. Example: counter 16 becomes 17; if the number ending in -17 exists, the one
        // ending in -17_093015 is tried, and if both exist the next attempt uses 18.
        for (const QString& candidate : {number, numberWithTimeSuffix(number, now)}) {
            if (table.loadByNumber(candidate))
                continue;
            try {
                const std::optional<int> id = insert(candidate, now);
                // nullopt from insert means the caller declined; no further number is tried.
                if (!id)
                    return std::nullopt;
                return std::make_pair(*id, candidate);
            } catch (const Error& e) {
                // Only a duplicate-key error moves on to the next candidate; any other error
                // reaches the caller.
                if (e.code() != ErrorCode::DuplicateKey)
                    throw;
            }
        }
    }
    // Reached after 20 counter values whose candidates all existed or collided.
    throw Error(ErrorCode::DuplicateKey, QStringLiteral("无法生成不重复的超声号"));
}

bool ExaminationRecord::mayCreate()
{
    if (!environment_.login.B_DengJi) {
        view_.tell(QStringLiteral("权限管理"), QStringLiteral("    您没有权限来执行此操作！"));
        return false;
    }
    if (environment_.savePath.localImageRoot.isEmpty()) {
        view_.tell(QStringLiteral("新病例"), QStringLiteral("存储路径设置为空，请重新设置\r新病例没有创建！\r"
                                                          "(管理员可用 rezori-admin set-storage 设置存储路径)"));
        return false;
    }
    return true;
}

bool ExaminationRecord::createExamination(NewExamination variant)
{
    if (!mayCreate())
        return false;
    // CaptureOnly and KeepTargets only add a row and leave the open examination and page as they
    // are; the other variants replace the open examination.
    const bool created = variant == NewExamination::CaptureOnly || variant == NewExamination::KeepTargets
                             ? createForCapture(variant)
                             : createForWork(variant);
    if (created)
        view_.examinationChanged();
    return created;
}

bool ExaminationRecord::createForWork(NewExamination variant)
{
    // Read before leaving, since SamePatient copies from the examination being left and leaving
    // may save or release it.
    const PatientFields previous = view_.fields();
    if (!leaveOpenExamination())
        return false;
    // runCounter advances even when drawing the sub-path fails below.
    ++examination_.runCounter;
    if (environment_.checkConnection)
        environment_.checkConnection();

    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<QString> drawn
        = drawImageSubPath(format_.prefix.isEmpty() ? Tcsno::read(environment_.params).prefix : format_.prefix, now);
    if (!drawn)
        return false;
    const QString subPath = *drawn;
    OpenExamination opened;
    opened.imageSubPath = subPath;
    // A new working examination uses one sub-path for both images and recordings.
    opened.recordingSubPath = subPath;
    const ExaminationFolders folders = foldersOf(subPath, subPath);
    opened.imageFolder = folders.image;
    opened.recordingFolder = folders.recording;
    WriteLog(QStringLiteral("新建病例"), QStringLiteral("subPath:") + subPath);
    WriteLog(QStringLiteral("新建病例"), QStringLiteral("tmpAllImgPath:") + opened.imageFolder);
    WriteLog(QStringLiteral("新建病例"), QStringLiteral("tmpAllRecPath:") + opened.recordingFolder);
    // A failed folder is only reported; the row is still created.
    if (!folders.make())
        view_.tell(QStringLiteral("新病例"), QStringLiteral("创建病人文件夹失败，请检查存储路径设置，后重新建新病例!"));

    try {
        const auto inserted = insertWithNewNumber(newRow(kUnnamed, subPath));
        opened.id = inserted->first;
        opened.number = inserted->second;
        // A refused hold opens the new examination read-only.
        opened.readOnly = !PatientTable(environment_.main).hold(opened.id, holder());
    } catch (const Error& e) {
        WriteLog(QStringLiteral("新建病例"), e.message());
        view_.tell(QStringLiteral("新病例"), QStringLiteral("新病例没有创建: ") + e.message());
        return false;
    }
    opened.openedRoom = environment_.room;
    opened.firstExamination = false;
    opened.runCounter = examination_.runCounter;
    opened.rememberedReportingDoctor = examination_.rememberedReportingDoctor;
    // The whole examination state is replaced; only runCounter and the remembered reporting doctor
    // carry over.
    examination_ = opened;
    // Editing is granted unless the login locks reports after printing.
    environment_.login.exceptionGranted = !environment_.login.B_DisablReportAfterPrint;

    PatientFields fields = clearedFields();
    // With the showing setting off the page shows 0 instead of the new number; the row keeps its
    // number.
    fields.number = showsNewNumber(environment_.params) ? opened.number : QStringLiteral("0");
    if (variant == NewExamination::SamePatient)
        copySamePatient(previous, fields);
    view_.clearReport();
    ReportTexts texts;
    if (readBool(environment_.params, keys::InsertJieHeLinChuang))
        texts.advice = QStringLiteral("结合临床");
    view_.showTexts(texts);
    WriteLog(QStringLiteral("mainform"), QStringLiteral("新建病例 ") + opened.number);

    RoomTargets targets(environment_.main, environment_.room);
    const DayRange days = todaysRange();
    try {
        // WriteOnly saves the name 写 before setting the write mark; the other variants mark the
        // row for both capture and write. Mark errors are only logged.
        if (variant == NewExamination::WriteOnly) {
            fields.name = QStringLiteral("写");
            view_.showFields(fields);
            save();
            targets.set(RoomTargets::Mark::Write, opened.id, true, days);
        } else {
            targets.set(RoomTargets::Mark::Write, opened.id, true, days);
            targets.set(RoomTargets::Mark::Capture, opened.id, true, days);
        }
    } catch (const Error& e) {
        WriteLog(QStringLiteral("诊室状态"), e.message());
    }
    // SamePatient starts unclean, so its copied fields are saved or asked about before the next
    // leave.
    examination_.clean = variant != NewExamination::SamePatient;
    view_.showFields(fields);
    // The print lock is checked after the fields are shown, and can only raise readOnly.
    applyPrintedState();
    return true;
}

// Adds a row for capture while the open examination and the page stay as they are; no recording
// folder is made because the recording sub-path passed is empty.
bool ExaminationRecord::createForCapture(NewExamination variant)
{
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<QString> drawn = drawImageSubPath(Tcsno::read(environment_.params).prefix, now);
    if (!drawn)
        return false;
    const QString subPath = *drawn;
    if (!foldersOf(subPath, QString()).make())
        view_.tell(QStringLiteral("新病例"), QStringLiteral("创建病人文件夹失败，请检查存储路径设置，后重新建新病例!"));
    try {
        // CaptureOnly rows are named 采 and become the room's capture target; KeepTargets rows are
        // named 不改变采写状态 and change no mark.
        const QString name = variant == NewExamination::CaptureOnly ? QStringLiteral("采") : QStringLiteral("不改变采写状态");
        const auto inserted = insertWithNewNumber(newRow(name, subPath));
        // The row is stamped with this room and the creation time.
        PatientTable(environment_.main).markLastEdit(inserted->first, environment_.room, now);
        if (variant == NewExamination::CaptureOnly)
            RoomTargets(environment_.main, environment_.room).set(RoomTargets::Mark::Capture, inserted->first, true, todaysRange());
        WriteLog(QStringLiteral("mainform"), QStringLiteral("新建采集病例 ") + inserted->second);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("新建病例"), e.message());
        view_.tell(QStringLiteral("新病例"), QStringLiteral("新病例没有创建: ") + e.message());
        return false;
    }
    return true;
}

bool ExaminationRecord::createListedExamination(const TypedPatient& patient, bool captureTarget)
{
    if (!mayCreate())
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<QString> drawn = drawImageSubPath(Tcsno::read(environment_.params).prefix, now);
    if (!drawn)
        return false;
    const QString subPath = *drawn;
    // Unlike the other creation paths, a folder failure here stops before any row is inserted.
    if (!foldersOf(subPath, QString()).make()) {
        view_.tell(QStringLiteral("新病例"), QStringLiteral("创建病人文件夹失败，请检查存储路径设置，后重新建新病例!"));
        return false;
    }
    // The report doctor and device chosen on screen go with the new row.
    const PatientFields shown = view_.fields();
    NewExaminationRow row = newRow(patient.name, subPath);
    row.sex = patient.sex;
    row.age = patient.age;
    row.ageUnit = patient.ageUnit;
    // The reporting doctor is always taken from the page, even when empty; the device only when
    // one is shown.
    row.reportingDoctor = shown.reportingDoctor;
    if (!shown.device.isEmpty())
        row.deviceModel = shown.device;
    try {
        const auto inserted = insertWithNewNumber(row);
        PatientTable(environment_.main).markLastEdit(inserted->first, environment_.room, now);
        if (captureTarget)
            RoomTargets(environment_.main, environment_.room)
                .set(RoomTargets::Mark::Capture, inserted->first, true, todaysRange());
        WriteLog(QStringLiteral("新病例"), QStringLiteral("新建记录 ") + inserted->second);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("新建病例"), e.message());
        view_.tell(QStringLiteral("新病例"), QStringLiteral("新病例没有创建: ") + e.message());
        return false;
    }
    view_.examinationChanged();
    return true;
}

std::optional<int> ExaminationRecord::createExaminationInsertedBy(
    const std::function<bool(const QString& number, const QString& subPath)>& insert)
{
    if (!mayCreate())
        return std::nullopt;
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<QString> subPath = drawImageSubPath(Tcsno::read(environment_.params).prefix, now);
    if (!subPath)
        return std::nullopt;
    std::optional<std::pair<int, QString>> inserted;
    try {
        const PatientTable table(environment_.main);
        // The callback inserts the row itself; its id is then found by number, and a row that did
        // not appear is an error rather than a declined insert.
        inserted = insertWithNewNumber([&](const QString& number, const QDateTime&) -> std::optional<int> {
            if (!insert(number, *subPath))
                return std::nullopt;
            const std::optional<QSqlRecord> row = table.loadByNumber(number);
            if (!row)
                throw Error(ErrorCode::Database, QStringLiteral("新病例 %1 没有写入数据库").arg(number));
            return row->value(QStringLiteral("id")).toInt();
        });
        // A declined insert returns nullopt without a message or log entry.
        if (!inserted)
            return std::nullopt;
        table.markLastEdit(inserted->first, environment_.room, now);
        WriteLog(QStringLiteral("新病例"), QStringLiteral("新建记录 ") + inserted->second);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("新建病例"), e.message());
        view_.tell(QStringLiteral("新病例"), QStringLiteral("新病例没有创建: ") + e.message());
        return std::nullopt;
    }
    // The folder follows the row, so that a declined insert leaves none behind.
    if (!foldersOf(*subPath, QString()).make())
        view_.tell(QStringLiteral("新病例"), QStringLiteral("创建病人文件夹失败，请检查存储路径设置，后重新建新病例!"));
    view_.examinationChanged();
    return inserted->first;
}

void ExaminationRecord::adoptImageSubPath(const QString& subPath)
{
    // Without an open examination or with an empty sub-path nothing changes; the recording
    // sub-path and folder are never touched here.
    if (!examination_.isOpen() || subPath.isEmpty())
        return;
    examination_.imageSubPath = subPath;
    const ExaminationFolders folders = foldersOf(subPath, examination_.recordingSubPath);
    examination_.imageFolder = folders.image;
    QDir().mkpath(examination_.imageFolder);
    // The new sub-path is stored only by the next save, so the examination becomes unclean.
    examination_.clean = false;
    WriteLog(QStringLiteral("路径检测"), QStringLiteral("病例使用排队记录的图像路径:") + subPath);
    view_.examinationChanged();
}

void ExaminationRecord::load(const QSqlRecord& row)
{
    OpenExamination opened;
    opened.id = row.value(QStringLiteral("id")).toInt();
    opened.number = row.value(QStringLiteral("csid")).toString();
    opened.openedRoom = row.value(QStringLiteral("WorkRoomName")).toString();
    WriteLog(QStringLiteral("打开病例"), QStringLiteral("病例诊室:") + opened.openedRoom);
    // The stored imagepath is reduced to a sub-path below the server image root before folders are
    // derived from it.
    opened.imageSubPath = subPathOfStored(row.value(QStringLiteral("imagepath")).toString(), environment_.savePath.serverImageRoot);
    opened.recordingSubPath = row.value(QStringLiteral("RecordPath")).toString();
    // A row without a usable image folder (its imagepath empty, "." or "..")
    // gets a sub-path of its own at once, so that its captures never land in
    // the image root among other patients' images. The first capture makes
    // the folder and the next save stores the sub-path.
    const bool storedFolder = !foldersOf(opened.imageSubPath, {}).image.isEmpty();
    if (!storedFolder && !environment_.savePath.localImageRoot.isEmpty()) {
        const QString prefix = readString(environment_.params, keys::NumberPrefix);
        const QDateTime now = QDateTime::currentDateTime();
        try {
            opened.imageSubPath
                = newImageSubPath(environment_.main, environment_.paths, environment_.savePath, prefix, now);
        } catch (const Error& e) {
            // Unchecked, but never the image root.
            WriteLog(QStringLiteral("路径检测"), e.message());
            opened.imageSubPath = imageSubPath(prefix, now, randomNameNumber());
        }
        if (opened.recordingSubPath.isEmpty())
            opened.recordingSubPath = opened.imageSubPath;
        WriteLog(QStringLiteral("路径检测"), QStringLiteral("病例没有图像路径，使用新路径:") + opened.imageSubPath);
    }
    const ExaminationFolders folders = foldersOf(opened.imageSubPath, opened.recordingSubPath);
    opened.imageFolder = folders.image;
    opened.recordingFolder = folders.recording;
    if (storedFolder)
        QDir().mkpath(opened.imageFolder);
    opened.firstExamination = false;
    // Each load raises runCounter by one; openForWork has already raised it once, so opening by id
    // raises it by two.
    opened.runCounter = examination_.runCounter + 1;
    opened.rememberedReportingDoctor = examination_.rememberedReportingDoctor;
    examination_ = opened;

    view_.clearReport();
    view_.showFields(fieldsFromRow(row));
    view_.showTexts(textsFromRow(row));

    // Only the examination this station may change is held and marked as
    // edited in this room; viewing another holder's moves nothing, and an
    // examination whose hold was refused is only viewed.
    const bool held = PatientTable(environment_.main).hold(opened.id, holder());
    const QString storedDoctor = row.value(QStringLiteral("jianchadoc")).toString().trimmed();
    // Without B_EditOtherReport, an examination whose stored jianchadoc differs from the login
    // name is read-only even when held.
    const bool othersExamination = !environment_.login.B_EditOtherReport && storedDoctor != environment_.login.name;
    examination_.readOnly = !held || othersExamination;
    const ReportRelease release{row.value(QStringLiteral("ReportState")).toBool(), readDateTime(row.value(QStringLiteral("baogaoriqi")))};
    // Editing is granted when printing does not lock reports, or when the report's release lies
    // within the configured time limit.
    environment_.login.exceptionGranted = !environment_.login.B_DisablReportAfterPrint
                                          || withinEditTimeLimit(release, readInteger(environment_.params, keys::ReportEditTimeLimit),
                                              QDateTime::currentDateTime());
    applyPrintedState();
    // clean is set last, after the fields and texts are shown.
    examination_.clean = true;
}

bool ExaminationRecord::openForWork(int id)
{
    // Unsaved changes are saved first; a save that did not finish keeps the current examination
    // open and nothing is loaded.
    if (examination_.isOpen() && !examination_.clean) {
        if (save().unfinished())
            return false;
    }
    try {
        const std::optional<QSqlRecord> row = PatientTable(environment_.main).loadById(id);
        if (!row)
            return false;
        // The old hold is released only once the new row has been found, so a missing id leaves
        // everything as it was.
        releaseHeldExamination();
        ++examination_.runCounter;
        load(*row);
    } catch (const Error& e) {
        view_.tell(QStringLiteral("打开病例"), e.message());
        return false;
    }
    view_.examinationChanged();
    return true;
}

bool ExaminationRecord::openLast()
{
    try {
        // Loads the newest row directly, without saving or releasing the examination open before.
        const std::optional<QSqlRecord> row = PatientTable(environment_.main).loadNewest();
        if (!row)
            return false;
        load(*row);
    } catch (const Error& e) {
        view_.tell(QStringLiteral("打开病例"), e.message());
        return false;
    }
    view_.examinationChanged();
    return true;
}

SaveResult ExaminationRecord::save()
{
    PatientFields fields = view_.fields();
    // The page is refreshed from these fields after a save or when the entry turned read-only.
    const SaveResult result = saver_.SaveExamination(examination_, fields, view_.content());
    // A read-only result only raises readOnly, never lowers it.
    if (result.entryReadOnly)
        examination_.readOnly = true;
    if (result.saved() || result.entryReadOnly)
        view_.showFields(fields);
    // Only a save that wrote everything leaves the examination clean; a
    // refused or failed one keeps its unsaved changes.
    if (result.saved())
        examination_.clean = true;
    view_.examinationChanged();
    return result;
}

void ExaminationRecord::storeNameNow(const QString& name)
{
    saver_.StoreNameNow(examination_, name);
}

void ExaminationRecord::markChanged()
{
    // Only the first change after a clean state signals the view; later changes return early.
    if (!examination_.isOpen() || !examination_.clean)
        return;
    examination_.clean = false;
    view_.examinationChanged();
}

void ExaminationRecord::applyTargetCommand(TargetCommand command, int id)
{
    const RoomTargets targets(environment_.main, environment_.room);
    const DayRange days = todaysRange();
    try {
        switch (command) {
        case TargetCommand::CaptureAndWrite:
            // CaptureAndWrite marks before opening, Write opens first and then moves the marks; a
            // failed open does not undo the marks, while a failed mark skips what follows it.
            targets.set(RoomTargets::Mark::Write, id, true, days);
            targets.set(RoomTargets::Mark::Capture, id, true, days);
            openForWork(id);
            break;
        case TargetCommand::Write:
            openForWork(id);
            targets.set(RoomTargets::Mark::Capture, id, false, days);
            targets.set(RoomTargets::Mark::Write, id, true, days);
            break;
        case TargetCommand::Capture:
            // Capture and Neither change only the marks; the open examination stays.
            targets.set(RoomTargets::Mark::Capture, id, true, days);
            targets.set(RoomTargets::Mark::Write, id, false, days);
            break;
        case TargetCommand::Neither:
            targets.set(RoomTargets::Mark::Capture, id, false, days);
            targets.set(RoomTargets::Mark::Write, id, false, days);
            break;
        }
    } catch (const Error& e) {
        view_.tell(QStringLiteral("诊室状态"), e.message());
    }
    view_.examinationChanged();
}

std::optional<RoomTarget> ExaminationRecord::captureTarget() const
{
    return RoomTargets(environment_.main, environment_.room).read(RoomTargets::Mark::Capture, todaysRange());
}

std::optional<RoomTarget> ExaminationRecord::writeTarget() const
{
    return RoomTargets(environment_.main, environment_.room).read(RoomTargets::Mark::Write, todaysRange());
}

QString ExaminationRecord::targetFolder(const RoomTarget& target) const
{
    const QString subPath = subPathOfStored(target.imagePath, environment_.savePath.serverImageRoot);
    // A target without a usable stored sub-path has no folder.
    return subPath.isEmpty() ? QString() : foldersOf(subPath, QString()).image;
}

int ExaminationRecord::imageCount(const RoomTarget& target) const
{
    const QString folder = targetFolder(target);
    // Counts the files matching c*.jpg in the target's image folder; no folder gives 0.
    return folder.isEmpty() ? 0 : int(filesMatching(folder, QStringLiteral("c*.jpg")).size());
}

void ExaminationRecord::clearRoomMarks()
{
    try {
        WriteLog(QStringLiteral("清除诊室工作状态"), QStringLiteral("执行存储过程:sp_cleareCapAndWriteStatus ") + environment_.room);
        // A failure is shown, and the view is told of the change in either case.
        environment_.procedures.sp_cleareCapAndWriteStatus(environment_.room);
    } catch (const Error& e) {
        view_.tell(QStringLiteral("诊室状态"), e.message());
    }
    view_.examinationChanged();
}

std::optional<QString> ExaminationRecord::heldByOther() const
{
    if (!examination_.isOpen())
        return std::nullopt;
    return PatientTable(environment_.main).heldByOther(examination_.id, holder());
}

bool ExaminationRecord::releaseStaleHold()
{
    // Only a login with B_SysSetup may break a hold, and only for the open examination.
    if (!examination_.isOpen() || !environment_.login.B_SysSetup)
        return false;
    PatientTable table(environment_.main);
    // Any holder's hold is dropped before this station takes it; readOnly then follows whether the
    // new hold succeeded.
    table.releaseAnyHold(examination_.id);
    WriteLog(QStringLiteral("锁定"), QStringLiteral("解除病例 %1 的锁定").arg(examination_.number));
    const bool held = table.hold(examination_.id, holder());
    examination_.readOnly = !held;
    view_.examinationChanged();
    return held;
}

bool ExaminationRecord::forbidsSwitchTo(const QString& chosenNumber) const
{
    if (!examination_.isOpen())
        return false;
    const std::optional<QSqlRecord> row = PatientTable(environment_.main).loadById(examination_.id);
    if (!row)
        return false;
    // switchUserRefused decides from the stored report state, print count and DocGH against the
    // current and chosen user numbers; a row that can no longer be loaded allows the switch.
    return switchUserRefused(row->value(QStringLiteral("ReportState")).toBool(), row->value(QStringLiteral("PrintedCount")),
        row->value(QStringLiteral("DocGH")).toString(), environment_.login.number, chosenNumber);
}

void ExaminationRecord::userSwitched()
{
    if (!examination_.isOpen())
        return;
    // The open row is handed to the new login name, and the print lock is checked again for that
    // user.
    PatientTable(environment_.main).handOver(examination_.id, environment_.login.name);
    applyPrintedState();
    view_.examinationChanged();
}

void ExaminationRecord::releaseHeldExamination()
{
    if (!examination_.isOpen())
        return;
    // A failed release is only logged, so leaving or opening another examination goes on.
    try {
        PatientTable(environment_.main).release(examination_.id, holder());
    } catch (const Error& e) {
        WriteLog(QStringLiteral("锁定"), e.message());
    }
}

void ExaminationRecord::deleteEmptyExaminations()
{
    if (!readBool(environment_.params, keys::DeleteEmptyExaminations))
        return;
    WriteLog(QStringLiteral("删除空病例"), QStringLiteral("删除空病例开始"));
    try {
        // Only today's rows are considered, even when todaysRange would cover the days around it.
        const int deleted = EmptyExaminations(environment_.main, environment_.paths, environment_.savePath)
                                .deleteFrom(environment_.room, DayRange::of(QDate::currentDate(), QDate::currentDate()));
        WriteLog(QStringLiteral("删除空病例"), QStringLiteral("删除了 %1 个空病例").arg(deleted));
    } catch (const Error& e) {
        WriteLog(QStringLiteral("删除空病例"), e.message());
    }
}

void ExaminationRecord::markPrinted()
{
    // A printed examination counts as saved before the print lock is applied.
    examination_.clean = true;
    applyPrintLock();
}

void ExaminationRecord::applyPrintLock()
{
    if (!examination_.isOpen())
        return;
    try {
        // Errors while reading the print count are logged, and the view is told of the change
        // anyway.
        applyPrintedState();
    } catch (const Error& e) {
        WriteLog(QStringLiteral("打印预览"), e.message());
    }
    view_.examinationChanged();
}

bool ExaminationRecord::applyPrintedState()
{
    const bool locked = environment_.login.B_DisablReportAfterPrint && examination_.isOpen()
                        && PatientTable(environment_.main).printedCount(examination_.id) > 0;
    // readOnly is only ever raised here: a row printed at least once locks when the login disables
    // reports after printing.
    examination_.readOnly = examination_.readOnly || locked;
    return locked;
}

QString ExaminationRecord::caption(const QString& brandingCaption) const
{
    if (!examination_.isOpen())
        return brandingCaption;
    const PatientFields fields = view_.fields();
    QString text = brandingCaption + QStringLiteral("        【姓名】:") + fields.name + QStringLiteral("  【检查号】:")
                   + fields.number + QStringLiteral("  【性别】:") + fields.sex + QStringLiteral("  【年龄】:") + fields.age;
    // The parts are added only while there are unsaved changes.
    if (!examination_.clean)
        text += QLatin1Char(' ') + fields.parts;
    return text;
}

}  // namespace rezori
