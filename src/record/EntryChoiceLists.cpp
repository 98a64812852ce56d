/*
 * Gathers the patient page's choice lists from three places: the database through PatientChoices,
 * the list files in the program directory, and the patient-source parameter text, which
 * splitSourceList breaks into items. The file table holds pointers to members, so one loop fills
 * each file's list and the default taken from its first line.
 */
#include "record/EntryChoiceLists.h"

#include "core/station/CaseInsensitivePath.h"
#include "record/PatientChoices.h"

namespace rezori {

namespace {

struct ChoiceFile {
    const char* fileName;
    std::optional<QStringList> EntryChoiceLists::*list;
    QString EntryDefaults::*firstLine;
};

constexpr ChoiceFile kChoiceFiles[] = {
    {"探头型号.lst", &EntryChoiceLists::probeModels, &EntryDefaults::probeModel},
    {"探头频率.lst", &EntryChoiceLists::probeFrequencies, &EntryDefaults::probeFrequency},
    {"图像等级.lst", &EntryChoiceLists::imageQualities, &EntryDefaults::imageQuality},
};

bool isBlank(QChar c)
{
    // Any character at or below a space counts as blank, so tabs and line breaks separate items as
    // spaces do.
    return c <= QLatin1Char(' ');
}

}  // namespace

EntryChoiceLists loadEntryChoiceLists(const PatientChoices* choices, const EntryListSources& sources)
{
    EntryChoiceLists lists;
    if (choices) {
        lists.departments = choices->departments();
        lists.users = choices->users();
        lists.clinicalDiagnoses = choices->clinicalDiagnoses();
        lists.auxiliaryDiagnoses = choices->auxiliaryDiagnoses();
        lists.deviceModels = choices->deviceModels();
    }
    for (const ChoiceFile& file : kChoiceFiles) {
        const QString path = findCaseInsensitive(sources.programDirectory, QString::fromUtf8(file.fileName));
        // A missing file leaves its list nullopt and its default empty.
        if (path.isEmpty())
            continue;
        lists.*file.list = readChoiceFile(path);
        // The default is set only from a non-empty list; an empty file gives an empty list and no
        // default.
        if (lists.*file.list && !(lists.*file.list)->isEmpty())
            lists.defaults.*file.firstLine = (lists.*file.list)->first();
    }
    // Text with no items leaves patientSources nullopt, so the field keeps its items.
    if (QStringList items = splitSourceList(sources.patientSources); !items.isEmpty())
        lists.patientSources = std::move(items);
    lists.defaults.device = sources.deviceDefault;
    const QString marker = sources.markerDefault.trimmed();
    lists.defaults.marker = marker.isEmpty() ? QStringLiteral("阳性") : marker;
    return lists;
}

QStringList splitSourceList(const QString& text)
{
    const QChar quote = QLatin1Char('"');
    const QChar delimiter = QLatin1Char('|');
    QStringList items;
    qsizetype at = 0;
    const qsizetype end = text.size();
    // Example: 门诊|"急 诊" 住院 gives 门诊, 急 诊 and 住院, and "a""b" gives a"b.
    while (at < end) {
        if (isBlank(text[at]) || text[at] == delimiter) {
            ++at;
            continue;
        }
        QString item;
        if (text[at] == quote) {
            // A quoted item runs to the next single quote; a doubled one is
            // part of the item. An unterminated item runs to the end.
            for (++at; at < end; ++at) {
                if (text[at] != quote) {
                    item += text[at];
                } else if (at + 1 < end && text[at + 1] == quote) {
                    item += quote;
                    ++at;
                } else {
                    // A character right after the closing quote starts a new item: "ab"cd gives ab
                    // and cd.
                    ++at;
                    break;
                }
            }
        } else {
            const qsizetype start = at;
            while (at < end && !isBlank(text[at]) && text[at] != delimiter)
                ++at;
            item = text.sliced(start, at - start);
        }
        // An empty quoted pair such as "" gives no item.
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

}  // namespace rezori
