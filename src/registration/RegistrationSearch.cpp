/*
 * Builds the registration list's query from the criteria. The constructor writes the SQL text with
 * a line for each criterion the user chose, and bind() later supplies values under the same
 * conditions, so each placeholder in the text gets one value. It also maps the state box's texts
 * to state numbers and parses a typed registration id.
 */
#include "registration/RegistrationSearch.h"

#include "core/database/Statement.h"

#include <QTime>

namespace rezori {

namespace {

const QString kAny = QStringLiteral("不限");

// Blank or 不限 means no filter. Surrounding spaces are ignored, so " 男 " counts as choosing 男.
bool chosen(const QString& text)
{
    return !text.trimmed().isEmpty() && text.trimmed() != kAny;
}

// A name is searched as a part of brxm; its own "%" and "_" are letters.
QString containing(const QString& text)
{
    // The backslash is doubled first so that the escapes added for % and _ are not escaped again.
    // "50%" becomes "%50\%%", which matches a literal percent under the escape '\' clause.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace

std::optional<int> registrationState(const QString& text)
{
    // The index into this array is the jcState value, so the order must stay 登记, 预约, 检查.
    static const QString states[] = {QStringLiteral("登记"), QStringLiteral("预约"), QStringLiteral("检查")};
    for (int state = 0; state < 3; ++state) {
        if (text.trimmed() == states[state])
            return state;
    }
    return std::nullopt;
}

RegistrationSearch::RegistrationSearch(RegistrationCriteria criteria) : criteria_(std::move(criteria))
{
    // Modality and the date range are always filtered; every other line is optional.
    QStringList lines {QStringLiteral("select * from VDengJi"), QStringLiteral("where modality = :modality"),
        QStringLiteral("and dj_date >= :from and dj_date <= :to")};
    if (chosen(criteria_.examClass))
        lines << QStringLiteral("and ksmc = :ksmc");
    if (!criteria_.name.trimmed().isEmpty())
        lines << QStringLiteral("and brxm like :brxm escape '\\'");
    if (chosen(criteria_.sex))
        lines << QStringLiteral("and sex = :sex");
    // The age unit is filtered only inside the age branch, so a unit without an age is ignored.
    if (!criteria_.age.trimmed().isEmpty()) {
        lines << QStringLiteral("and age = :age");
        if (chosen(criteria_.ageUnit))
            lines << QStringLiteral("and AgeUnit = :ageunit");
    }
    if (!criteria_.outpatientNumber.trimmed().isEmpty())
        lines << QStringLiteral("and MenZhenHao = :menzhenhao");
    if (!criteria_.inpatientNumber.trimmed().isEmpty())
        lines << QStringLiteral("and ZhuYuanHao = :zhuyuanhao");
    // State 0 is a valid filter: the optional itself is tested, not its value.
    if (criteria_.state)
        lines << QStringLiteral("and jcState = :state");
    lines << QStringLiteral("order by id desc");
    text_ = lines.join(QLatin1Char('\n'));
}

// Each condition here must mirror the constructor's, so that the placeholders in the text and the
// values bound stay in step.
void RegistrationSearch::bind(Statement& statement) const
{
    statement.bind(QStringLiteral(":modality"), QStringLiteral("US"))
        .bindDateTime(QStringLiteral(":from"), criteria_.from.startOfDay())
        .bindDateTime(QStringLiteral(":to"), QDateTime(criteria_.to, QTime(23, 59, 59)));
    if (chosen(criteria_.examClass))
        statement.bind(QStringLiteral(":ksmc"), criteria_.examClass.trimmed());
    if (!criteria_.name.trimmed().isEmpty())
        statement.bind(QStringLiteral(":brxm"), containing(criteria_.name.trimmed()));
    if (chosen(criteria_.sex))
        statement.bind(QStringLiteral(":sex"), criteria_.sex.trimmed());
    if (!criteria_.age.trimmed().isEmpty()) {
        statement.bind(QStringLiteral(":age"), criteria_.age.trimmed());
        if (chosen(criteria_.ageUnit))
            statement.bind(QStringLiteral(":ageunit"), criteria_.ageUnit.trimmed());
    }
    if (!criteria_.outpatientNumber.trimmed().isEmpty())
        statement.bind(QStringLiteral(":menzhenhao"), criteria_.outpatientNumber.trimmed());
    if (!criteria_.inpatientNumber.trimmed().isEmpty())
        statement.bind(QStringLiteral(":zhuyuanhao"), criteria_.inpatientNumber.trimmed());
    if (criteria_.state)
        statement.bind(QStringLiteral(":state"), *criteria_.state);
}

std::optional<RegistrationId> parseRegistrationId(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Empty input gives a valid id that means all registrations, which is not the same as nullopt,
    // which means refused.
    if (trimmed.isEmpty())
        return RegistrationId {};
    bool whole = false;
    // Text such as "12a" or "1.5" fails the conversion and is refused.
    const qint64 id = trimmed.toLongLong(&whole);
    if (!whole)
        return std::nullopt;
    return RegistrationId {id};
}

}  // namespace rezori
