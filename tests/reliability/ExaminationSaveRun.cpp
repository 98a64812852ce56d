/*
 * Repeats examination saves through the station's examination record until killed, then checks
 * each journaled examination in the database and on disk. Save k fills the in-memory view with a
 * name, patient number, report texts and three pictures, all derived from k. The examination id, k
 * and image folder are journaled only after the save reports Saved. The check keeps the last
 * journaled save per id and requires the row to hold that save or a later one, with all texts from
 * one save. Each report picture must have a width from a save in that range, and every JPEG in the
 * journaled folders must be whole.
 */
#include "CrashRuns.h"
#include "DriverStation.h"
#include "Journal.h"
#include "WholeJpeg.h"

#include "core/Error.h"
#include "record/PatientTable.h"

#include <QDir>
#include <QMap>
#include <cstdio>

namespace rezori::reliability {

namespace {

// A new examination is created at saves 1, 6, 11 and so on, so each examination gets at most five
// saves.
constexpr int kSavesPerExamination = 5;
constexpr int kPictures = 3;

// What save k writes: every column and picture carries k, so a row or
// folder that mixes two saves shows it.
QString nameOf(int k)
{
    return QStringLiteral("受检者%1").arg(k);
}
QString findingsOf(int k)
{
    // The sentence carrying k is repeated 40 times, giving the findings column a long text that
    // changes with every save.
    return QStringLiteral("肝脏大小正常，包膜光滑，实质回声均匀。第%1次保存。\r\n").arg(k).repeated(40);
}
QString conclusionOf(int k)
{
    return QStringLiteral("肝胆未见明显异常 %1").arg(k);
}
QString adviceOf(int k)
{
    return QStringLiteral("定期复查 %1").arg(k);
}
int pictureWidthOf(int k)
{
    // Widths run from 100 to 299 and repeat every 200 saves. Save 3 and save 203 both give 103, so
    // the check only compares widths within a short range of saves.
    return 100 + k % 200;
}

}  // namespace

bool saveExamination(DriverStation& station, int k, Journal& journal)
{
    // A new examination is also created whenever none is open, whatever k is.
    if (k % kSavesPerExamination == 1 || !station.record().examination().isOpen()) {
        if (!station.record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite))
            return false;
    }
    PatientFields& fields = station.view().shown;
    fields.name = nameOf(k);
    fields.patientNumber = QString::number(k);
    ReportTexts& texts = station.view().report.reportTexts;
    texts.findings = findingsOf(k);
    texts.conclusion = conclusionOf(k);
    texts.advice = adviceOf(k);
    for (int p = 0; p < kPictures; ++p) {
        QImage picture(pictureWidthOf(k), 80, QImage::Format_RGB32);
        // The hue depends on k and the picture index, but the check compares only widths.
        picture.fill(QColor::fromHsv((k * 37 + p * 90) % 360, 200, 200));
        station.view().report.pictures[size_t(p)] = picture;
    }
    // The fields were set in the view, not through the record, so the record is marked changed
    // before the save is asked for.
    station.record().markChanged();
    if (station.record().save().outcome != SaveOutcome::Saved)
        return false;
    const OpenExamination& open = station.record().examination();
    // The line is id, k and folder separated by single spaces. The folder comes last, so the check
    // takes the rest of the line and keeps any spaces in it.
    journal.append(QStringLiteral("%1 %2 %3").arg(open.id).arg(k).arg(open.imageFolder));
    return true;
}

void loopExaminationSaves(const QString& database, const QString& folder, const QString& journalFile)
{
    DriverStation station(database, folder, QStringLiteral("超声一室"), QStringLiteral("张医生"));
    Journal journal(journalFile);
    // A failed creation or save ends the loop by throwing, with the messages the view was told
    // joined by '|'.
    for (int k = 1;; ++k)
        if (!saveExamination(station, k, journal))
            throw Error(ErrorCode::Database, station.view().told.join(QLatin1Char('|')));
}

bool checkExaminationSaves(const QString& database, const QString& journalFile)
{
    // The last committed save of each examination.
    QMap<int, std::pair<int, QString>> committed;
    for (const QString& line : Journal::read(journalFile))
        committed[line.section(QLatin1Char(' '), 0, 0).toInt()]
            = {line.section(QLatin1Char(' '), 1, 1).toInt(), line.section(QLatin1Char(' '), 2)};

    const Connection connection(databaseLink(database), QStringLiteral("reliability-check"));
    const PatientTable table(connection);
    int faults = 0;
    auto fault = [&faults](int id, const QString& what) {
        std::printf("FAULT examination %d: %s\n", id, qPrintable(what));
        ++faults;
    };
    for (auto it = committed.cbegin(); it != committed.cend(); ++it) {
        const int id = it.key();
        const auto [k, folder] = it.value();
        const std::optional<QSqlRecord> row = table.loadById(id);
        if (!row) {
            fault(id, QStringLiteral("the row is gone"));
            continue;
        }
        const QString name = row->value(QStringLiteral("name")).toString();
        // The name is 受检者 followed by k, and mid(3) drops the three characters before the number.
        // So 受检者42 gives 42, and a name without a number gives 0.
        const int stored = name.mid(3).toInt();
        // A row holding a later save than the journal is accepted, because the kill can fall after
        // the save and before its journal line.
        if (!name.startsWith(QStringLiteral("受检者")) || stored < k) {
            fault(id, QStringLiteral("save %1 committed, the row holds \"%2\"").arg(k).arg(name));
            continue;
        }
        // The three texts must all come from the save whose number the name carries.
        if (row->value(QStringLiteral("jinchasuojian")).toString() != findingsOf(stored)
            || row->value(QStringLiteral("jianchajielun")).toString() != conclusionOf(stored)
            || row->value(QStringLiteral("jianyi")).toString() != adviceOf(stored))
            fault(id, QStringLiteral("the row mixes save %1 with another").arg(stored));
        for (int p = 1; p <= kPictures; ++p) {
            const QImage picture = wholeJpeg(QDir(folder).filePath(QStringLiteral("rpt%1.jpg").arg(p)));
            bool fromCommittedSave = false;
            // Each picture's width must match some save from k to stored. For example, k 7 and
            // stored 8 accept widths 107 and 108.
            for (int j = k; j <= stored; ++j)
                fromCommittedSave = fromCommittedSave || picture.width() == pictureWidthOf(j);
            if (picture.isNull() || !fromCommittedSave)
                fault(id, QStringLiteral("rpt%1.jpg is missing, cut or older than save %2").arg(p).arg(k));
        }
    }
    // No report picture of any examination of this run is half written.
    QSet<QString> folders;
    for (const auto& entry : committed)
        folders.insert(entry.second);
    // Folders go into a set, so a folder named by several ids is scanned once. A bad file found
    // here is not tied to one examination and is reported under id 0.
    for (const QString& folder : folders)
        for (const QString& file : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files))
            if (wholeJpeg(QDir(folder).filePath(file)).isNull())
                fault(0, QStringLiteral("%1/%2 is not a whole JPEG").arg(folder, file));
    std::printf("examinations: %lld with committed saves, %d faults\n", qlonglong(committed.size()), faults);
    return faults == 0;
}

}  // namespace rezori::reliability
