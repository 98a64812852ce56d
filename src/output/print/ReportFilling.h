#pragma once

#include "output/layout/LayoutModel.h"
#include "output/layout/ReportFields.h"

#include <QString>

class QSqlRecord;

namespace rezori {

class TSystemParams;

// What a report layout is filled with before it is prepared, besides the
// examination row: the hospital, the title, the fonts and the examination's
// folder with its report pictures.
struct ReportFilling {
    QString hospitalName;
    QString logoFile;  // local path; empty or missing: the logo stays as designed
    QString reportTitle;
    QString examinationFolder;  // local folder holding rpt1.jpg .. rpt6.jpg and CeLiang.jpg
    bool fontUsed = true;  // every text object but "hostname" takes fontName
    QString fontName;
    int reportFontSize = 12;  // points, for the findings, conclusion and their captions

    // The settings of this station ("/config/医院", "/config/Print", "/config/招告编辑器").
    static ReportFilling fromSettings(TSystemParams& params);
};

// Sets the objects the layout has of "hostname", "hostname1", "logo",
// "logo1", "reportTitle", "Picture1" .. "Picture6", "Picturecl", the fonts,
// and the tag of the band "ReportTitle1" to the number of report pictures
// present (0 .. 6), which it returns. Objects the layout lacks are skipped;
// pictures whose file is missing stay as designed.
int fillReportLayout(Layout& layout, const ReportFilling& filling);

// The report font size applied at once to the objects that carry it.
void applyReportFontSize(Layout& layout, int points);

// The dataset "db" of a layout: every column of the examination row under its
// own name, dates as the Windows program showed them.
ReportFields examinationFields(const QSqlRecord& row);

// The name exports of this report are offered under: the report date and time
// as text followed by the patient's name.
QString reportExportName(const QSqlRecord& row);

}  // namespace rezori
