#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace rezori {

// The report's texts as the editors hold them. The rich forms are RTF; a
// station whose editors cannot write RTF leaves them unset, and the stored
// rich texts are then kept as they are.
// The measurements an examination keeps in its row.
struct MeasurementTexts {
    QString text;  // CeLiang_txt: the measurement text
    QString gridTemplate;  // CEGridFileName_mod: the grid's template, empty when none
    QString gridCsv;  // CeLiangGrid: the grid as comma-separated text
    QString wordTableRtf;  // CeLiang_Rtf: the Word-style table
};

struct ReportTexts {
    QString findings;                // jinchasuojian: plain text, lines joined with CR LF
    QString conclusion;              // jianchajielun
    std::optional<QString> findingsRtf;    // rtf_suoJian
    std::optional<QString> conclusionRtf;  // rtf_jieLun
    QString advice;                  // jianyi
    QString criticalValue;           // ExFiedNvarchar0 (written only when not empty)
    // Absent where no measurement page exists: the row's values then stay.
    std::optional<MeasurementTexts> measurements;
};

// What the windows of the report hold for a save: the editors, the six report
// slots and the captured-image strip. The image strip, the report slots and
// the editors each answer their part; until a window exists its part is empty.
class ReportContent {
public:
    virtual ~ReportContent() = default;

    virtual ReportTexts texts() const = 0;
    // Slot k (0-based) of the six report images, empty when the slot is empty.
    virtual std::array<QImage, 6> reportSlots() const = 0;
    virtual int stripImageCount() const = 0;
    // Image files of the strip marked for deletion, to be deleted by the save.
    virtual QStringList filesMarkedForDeletion() const = 0;
    // Writes the measurement files ("CeLiang.jpg" …) of what texts() handed
    // into the examination's folder, after the row is written. Throws Error.
    virtual void writeMeasurementFiles(const QString& /*folder*/) const { }
};

}  // namespace rezori
