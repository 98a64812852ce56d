#pragma once

#include <QString>
#include <optional>

namespace rezori {

// What a copy-data text from an outside program asks the workstation to do.
enum class OutsideMessage {
    PasteClipboardIntoFindings,  // "tietu…", "tistr…": the sender put a picture or text on the clipboard
    FeeCheckPatient,  // "LouFi…": patient data from the fee-check program, see applyLouFi
    AllowPrinting,  // "YYZ#TRUE": the fee-check program allows printing the report
    ForbidPrinting,  // "YYZ#FALSE"
    Unknown,
};

OutsideMessage classifyOutsideMessage(const QString& text);

// The patient-entry fields the fee-check program fills. A field left empty
// (nullopt) is one the message does not touch.
struct FeeCheckFields {
    std::optional<QString> name;
    std::optional<QString> sex;
    std::optional<QString> age;
    std::optional<QString> requestingDoctor;
    QString patientNumber;

    friend bool operator==(const FeeCheckFields&, const FeeCheckFields&) = default;
};

// Applies a "LouFi#…" text to the fields, whose patientNumber holds the
// number field's current value. The text is a list of '#'-separated items:
// "xm_" name, "xb_" sex, "nl_" age, "kdy…" requesting doctor (the first
// "kdys_" removed), "sfls_" visit number, "jcbj_" visit class. After every
// item the latest visit class decides the patient number: "zy" the latest
// visit number, "mz" unchanged, anything else (no class yet included) empty.
FeeCheckFields applyLouFi(const QString& text, FeeCheckFields fields);

}  // namespace rezori
