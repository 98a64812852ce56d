#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rezori {

class PatientChoices;

// Where the patient page's lists come from besides the databases.
struct EntryListSources {
    QString programDirectory;  // holds 探头型号.lst, 探头频率.lst and 图像等级.lst
    QString patientSources;  // named parameter 病人来源
    QString markerDefault;  // named parameter 阴阳性默认值
    QString deviceDefault;  // "/config/设备" "设备型号"
};

// What a new examination's fields start with besides the cleared values.
struct EntryDefaults {
    QString probeModel;  // first line of 探头型号.lst
    QString probeFrequency;  // first line of 探头频率.lst
    QString imageQuality;  // first line of 图像等级.lst
    QString device;  // the default device model
    QString marker;  // 阴阳性默认值 trimmed, "阳性" when empty

    friend bool operator==(const EntryDefaults&, const EntryDefaults&) = default;
};

// The choice lists of the patient page. Each list replaces its field's
// items; nullopt leaves the field's items as they are (no database, no list
// file, no patient sources).
struct EntryChoiceLists {
    std::optional<QStringList> departments;
    std::optional<QStringList> users;  // the examining, reporting, reviewing and consulting doctors
    std::optional<QStringList> clinicalDiagnoses;
    std::optional<QStringList> auxiliaryDiagnoses;
    std::optional<QStringList> deviceModels;
    std::optional<QStringList> probeModels;
    std::optional<QStringList> probeFrequencies;
    std::optional<QStringList> imageQualities;
    std::optional<QStringList> patientSources;
    EntryDefaults defaults;
};

// Reads every list. `choices` may be null: the database lists are then left
// out. List files are found without regard to letter case. Throws Error when
// a database list or an existing list file cannot be read.
EntryChoiceLists loadEntryChoiceLists(const PatientChoices* choices, const EntryListSources& sources);

// The items of the named parameter 病人来源: separated by "|" and by blanks
// outside double quotes; a quoted item keeps its blanks and reads a doubled
// quote as one. Empty items are left out.
QStringList splitSourceList(const QString& text);

}  // namespace rezori
