/*
 * Reads and writes the case search's ticks and values in an ini file through two tables: text
 * criteria, each with a tick key and a value key, and tick-only flags. restore reads every table
 * entry, falling back to an older shared key when the newer one is absent, then the age bounds and
 * the date-time range. save writes only the newer keys, with each date and time under separate
 * keys. The relation, order, station and print and scan filters are neither read nor written.
 */
#include "archive/SavedCaseSearch.h"

#include "core/text/IniFile.h"

#include <QFileInfo>

namespace rezori {

namespace {

const QString kTicks = QStringLiteral("select");
const QString kValues = QStringLiteral("value");

struct SavedText {
    const char* tickKey;
    const char* valueKey;
    TickedValue CaseSearchCriteria::*member;
    // The keys an older file kept this criterion's tick and value under.
    const char* sharedTickKey = nullptr;
    const char* sharedValueKey = nullptr;
};

// Keys are spelled exactly as saved files hold them; changing a spelling makes restore miss the
// value a file already has.
constexpr SavedText kTexts[] = {
    {"Check_Patientid", "sq_patientid", &CaseSearchCriteria::patientId},
    {"check_csid", "sq_csid", &CaseSearchCriteria::csid},
    {"check_name", "sq_name", &CaseSearchCriteria::name},
    {"check_sex", "sq_sex", &CaseSearchCriteria::sex},
    {"check_songjiankeshi", "sq_songjiankeishi", &CaseSearchCriteria::department},
    {"check_patientsource", "sq_patientsource", &CaseSearchCriteria::patientSource},
    {"check_chuangno", "sq_bedno", &CaseSearchCriteria::bed},
    {"check_zhuyuanno", "sq_zhuyuanno", &CaseSearchCriteria::inpatientNumber},
    {"check_ZhunShengZhengNo", "sq_ZhunShengZhengNo", &CaseSearchCriteria::birthPermit},
    {"check_Tjh", "sq_tjh", &CaseSearchCriteria::healthCheckNumber},
    {"Check_Address", "sq_Address", &CaseSearchCriteria::address},
    {"check_shenqingdoc", "sq_shenqingdoc", &CaseSearchCriteria::requestingDoctor},
    {"check_shenhe", "sq_jianchadoc", &CaseSearchCriteria::examiningDoctor},
    {"check_baogaodoc", "sq_baogaodoc", &CaseSearchCriteria::reportingDoctor},
    {"check_HuiZhenDoc", "sq_HuiZhenDoc", &CaseSearchCriteria::consultingDoctor, "check_baogaodoc", "sq_baogaodoc"},
    {"check_Jcbw", "sq_JianChaBuWei", &CaseSearchCriteria::part},
    {"check_linchuanzhenduan", "sq_linchuangzhendua", &CaseSearchCriteria::clinicalDiagnosis},
    {"check_zhenduanjielun", "sq_zdjielun", &CaseSearchCriteria::conclusion},
};

struct SavedTick {
    const char* key;
    bool CaseSearchCriteria::*member;
    const char* sharedKey = nullptr;
};

// check_suifang falls back to check_yinyangxing, so an older file restores follow-up from the
// positive tick.
constexpr SavedTick kTicksOnly[] = {
    {"check_age", &CaseSearchCriteria::ageTicked},
    {"check_yinyangxing", &CaseSearchCriteria::positiveTicked},
    {"check_suifang", &CaseSearchCriteria::followUp, "check_yinyangxing"},
    {"check_SQD", &CaseSearchCriteria::requestFormTicked},
    {"check_jianchadate", &CaseSearchCriteria::datesTicked},
};

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// The key an older file used when it lacks the newer one.
QString presentKey(const IniFile& ini, const QString& section, const char* name, const char* sharedName)
{
    // The fallback is used only when the newer key is missing from that section; a newer key that
    // is present keeps its value, even when that value is false or empty.
    if (sharedName && !ini.hasKey(section, key(name)))
        return key(sharedName);
    return key(name);
}

QDate readDate(const QString& text)
{
    // Tries each format on the trimmed text, so a slash-separated value with a one-digit month
    // fails the first format and parses with yyyy/M/d; text no format accepts gives an invalid
    // date.
    for (const char* format : {"yyyy-MM-dd", "yyyy/M/d", "yyyy-M-d", "yyyy.M.d"}) {
        const QDate date = QDate::fromString(text.trimmed(), QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return {};
}

QDateTime readDateTime(const IniFile& ini, const char* dateKey, const char* timeKey, const QDateTime& current)
{
    QDate date = readDate(ini.readString(kValues, key(dateKey), {}));
    QTime time = QTime::fromString(ini.readString(kValues, key(timeKey), {}).trimmed(), kTimeFormat);
    // Date and time fall back separately to the criterion's current value, so a file with a date
    // but no time keeps the window's time.
    if (!date.isValid())
        date = current.date();
    if (!time.isValid())
        time = current.time();
    return QDateTime(date, time);
}

int readAge(const IniFile& ini, const char* name)
{
    bool ok = false;
    // A missing key reads as "0", and text that is not a number also gives 0 because ok stays
    // false.
    const int age = ini.readString(kValues, key(name), QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? age : 0;
}

}  // namespace

void SavedCaseSearch::restore(const QString& path, CaseSearchCriteria& criteria)
{
    // Returning before the load means a missing file leaves every field, the dates included,
    // exactly as it was.
    if (!QFileInfo::exists(path))
        return;
    const IniFile ini = IniFile::load(path);
    for (const SavedText& text : kTexts) {
        TickedValue& value = criteria.*text.member;
        // Every listed criterion is overwritten: a key that is in neither place unticks it and
        // empties its value.
        value.ticked = ini.readBool(kTicks, presentKey(ini, kTicks, text.tickKey, text.sharedTickKey), false);
        value.value = ini.readString(kValues, presentKey(ini, kValues, text.valueKey, text.sharedValueKey), {});
    }
    for (const SavedTick& tick : kTicksOnly)
        criteria.*tick.member = ini.readBool(kTicks, presentKey(ini, kTicks, tick.key, tick.sharedKey), false);
    criteria.ageMin = readAge(ini, "sq_agemin");
    criteria.ageMax = readAge(ini, "sq_agemax");
    criteria.from = readDateTime(ini, "sq_jcdatemin", "STime", criteria.from);
    criteria.to = readDateTime(ini, "sq_jcdatemax", "ETIME", criteria.to);
}

void SavedCaseSearch::save(const QString& path, const CaseSearchCriteria& criteria)
{
    IniFile ini = IniFile::load(path);
    for (const SavedText& text : kTexts) {
        const TickedValue& value = criteria.*text.member;
        // Only the newer keys are written; once they exist, restore no longer falls back to the
        // shared ones.
        ini.writeBool(kTicks, key(text.tickKey), value.ticked);
        ini.writeString(kValues, key(text.valueKey), value.value);
    }
    for (const SavedTick& tick : kTicksOnly)
        ini.writeBool(kTicks, key(tick.key), criteria.*tick.member);
    ini.writeString(kValues, QStringLiteral("sq_agemin"), QString::number(criteria.ageMin));
    ini.writeString(kValues, QStringLiteral("sq_agemax"), QString::number(criteria.ageMax));
    // The date goes under sq_jcdatemin/max and the time under STime/ETIME, the pairs readDateTime
    // reads back.
    ini.writeString(kValues, QStringLiteral("sq_jcdatemin"), criteria.from.date().toString(kDateFormat));
    ini.writeString(kValues, QStringLiteral("sq_jcdatemax"), criteria.to.date().toString(kDateFormat));
    ini.writeString(kValues, QStringLiteral("STime"), criteria.from.time().toString(kTimeFormat));
    ini.writeString(kValues, QStringLiteral("ETIME"), criteria.to.time().toString(kTimeFormat));
    ini.save();
}

}  // namespace rezori
