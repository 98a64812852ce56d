/*
 * Fills a report layout before it is prepared. fromSettings gathers station settings into a
 * ReportFilling. fillReportLayout puts the hospital texts, logos, fonts, up to six report pictures
 * and a measurement picture into named layout objects. The row helpers turn a database row into
 * the layout's field set and an export name.
 */
#include "output/print/ReportFilling.h"

#include "core/config/CoreKeys.h"
#include "output/print/PrintKeys.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlRecord>

namespace rezori {

namespace {

// Slot n pairs the file rptn.jpg with the object Picturen, for n from 1 to 6.
constexpr int kReportSlots = 6;

// The objects that print the findings and the conclusion with their captions.
constexpr const char* kReportFontObjects[] = {"dbjinchasuojian", "dbjianchajielun", "Memo44", "MemoSJ"};

// An empty path is refused before QFileInfo looks at it.
bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

ReportFilling ReportFilling::fromSettings(TSystemParams& params)
{
    ReportFilling filling;
    filling.hospitalName = readString(params, keys::HospitalName);
    filling.logoFile = readString(params, keys::HospitalLogo);
    filling.reportTitle = readString(params, keys::DefaultReportTitle);
    filling.fontUsed = readBool(params, keys::PrintFontUsed);
    filling.fontName = readString(params, keys::PrintFontName);
    filling.reportFontSize = readInteger(params, keys::ReportFontSize);
    return filling;
}

void applyReportFontSize(Layout& layout, int points)
{
    for (const char* name : kReportFontObjects)
        layout.setFontSize(QString::fromLatin1(name), points);
}

int fillReportLayout(Layout& layout, const ReportFilling& filling)
{
    for (const char* name : {"hostname", "hostname1"})
        layout.setText(QString::fromLatin1(name), filling.hospitalName);
    // The logo is loaded only when its file exists, so a missing file leaves the designed picture
    // in place.
    if (isFile(filling.logoFile)) {
        for (const char* name : {"logo", "logo1"})
            layout.loadPicture(QString::fromLatin1(name), filling.logoFile);
    }
    layout.setText(QStringLiteral("reportTitle"), filling.reportTitle);

    // The name is compared without case, so "HostName" keeps its own font while "hostname1" takes
    // fontName.
    if (filling.fontUsed && !filling.fontName.isEmpty()) {
        layout.forEachTextObject([&](LayoutObject& object) {
            if (object.name.compare(QLatin1String("hostname"), Qt::CaseInsensitive) != 0)
                object.font.setFamily(filling.fontName);
        });
    }

    const QDir folder(filling.examinationFolder);
    int pictures = 0;
    // Missing slots are skipped, not renumbered: with only rpt1.jpg and rpt3.jpg present, Picture1
    // and Picture3 are loaded and the band tag becomes 2.
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        const QString file = folder.filePath(QStringLiteral("rpt%1.jpg").arg(slot));
        // An empty folder string would make QDir point at the current directory, so without this
        // check pictures could come from the working directory.
        if (filling.examinationFolder.isEmpty() || !isFile(file))
            continue;
        ++pictures;
        layout.loadPicture(QStringLiteral("Picture%1").arg(slot), file);
    }
    layout.setBandTag(QStringLiteral("ReportTitle1"), pictures);

    applyReportFontSize(layout, filling.reportFontSize);
    const QString measurements = folder.filePath(QStringLiteral("CeLiang.jpg"));
    // The measurement grid's picture; its band shows only with one.
    if (!filling.examinationFolder.isEmpty() && isFile(measurements)
        && layout.loadPicture(QStringLiteral("Picturecl"), measurements))
        layout.showBandOf(QStringLiteral("Picturecl"));
    return pictures;
}

ReportFields examinationFields(const QSqlRecord& row)
{
    ReportFields fields;
    // Each column goes in under its own field name, its value turned to text by reportFieldText.
    for (int i = 0; i < row.count(); ++i)
        fields.set(row.fieldName(i), reportFieldText(row.value(i)));
    return fields;
}

QString reportExportName(const QSqlRecord& row)
{
    // A name is typed by a user; it must not lead the export elsewhere.
    QString text
        = reportFieldText(row.value(QStringLiteral("baogaoriqi"))) + row.value(QStringLiteral("name")).toString();
    // Path separators and colons become underscores, so "A/B:C" yields "A_B_C".
    for (QChar& c : text) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    }
    return text;
}

}  // namespace rezori
