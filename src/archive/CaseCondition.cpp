/*
 * Turns the ticked search criteria into one WHERE text plus named placeholder values. A
 * ConditionWriter numbers placeholders in the order terms ask for them and collects each name with
 * its value. buildCaseCondition walks the text-criteria table, then the age, conclusion,
 * request-form, date and positive terms, and joins them by the chosen relation. It then adds the
 * station and follow-up terms, and the print term unless every print state is wanted, all joined
 * by "and". SqlCondition::bindTo later binds the collected pairs onto a statement.
 */
#include "archive/CaseCondition.h"

#include "archive/ContainsTerm.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"

#include <QRegularExpression>

namespace rezori {

namespace {

// Equal binds the value as it is; Contains wraps it in % wildcards and lets containsTerm pick the
// SQL form.
enum class Match { Equal, Contains };

// The criteria that compare one text column, in the order the window lists
// them. An empty value of a number criterion refuses the search.
struct TextCriterion {
    TickedValue CaseSearchCriteria::*criterion;
    const char* column;
    Match match;
    // Set only for patientId and csid; any other ticked criterion with an empty value still adds
    // its term.
    const char* refusalWhenEmpty = nullptr;
};

constexpr TextCriterion kTextCriteria[] = {
    {&CaseSearchCriteria::patientId, "Ris_PatientId", Match::Equal, "查寻条件:[patientId]为空!"},
    {&CaseSearchCriteria::csid, "csid", Match::Equal, "查寻条件:[超声号]为空!"},
    {&CaseSearchCriteria::name, "name", Match::Contains},
    {&CaseSearchCriteria::sex, "sex", Match::Equal},
    {&CaseSearchCriteria::department, "songjianpart", Match::Contains},
    {&CaseSearchCriteria::patientSource, "patientsource", Match::Equal},
    {&CaseSearchCriteria::bed, "bednum", Match::Equal},
    {&CaseSearchCriteria::inpatientNumber, "zhuyuannum", Match::Equal},
    {&CaseSearchCriteria::birthPermit, "ZhunShengZhengNo", Match::Equal},
    {&CaseSearchCriteria::healthCheckNumber, "tiJianNum", Match::Equal},
    {&CaseSearchCriteria::address, "dizhi", Match::Contains},
    {&CaseSearchCriteria::requestingDoctor, "shenqingdoc", Match::Contains},
    {&CaseSearchCriteria::examiningDoctor, "jianchadoc", Match::Contains},
    {&CaseSearchCriteria::reportingDoctor, "baogaodoc", Match::Contains},
    {&CaseSearchCriteria::consultingDoctor, "HuiZhenDoc", Match::Contains},
    {&CaseSearchCriteria::part, "jianchapart", Match::Contains},
    {&CaseSearchCriteria::clinicalDiagnosis, "linchuanzhenduan", Match::Contains},
};

class ConditionWriter {
public:
    ConditionWriter(const Connection& connection, bool narrowedByDates)
        : connection_(connection), narrowedByDates_(narrowedByDates)
    {
    }

    // The name is built from the count of values so far, so the first is :c0, the next :c1, and no
    // name repeats within one writer.
    QString placeholder(const QVariant& value)
    {
        const QString name = QStringLiteral(":c%1").arg(condition_.values.size());
        condition_.values.emplace_back(name, value);
        return name;
    }

    QString equal(const QString& column, const QVariant& value) { return column + QStringLiteral(" = ") + placeholder(value); }

    // The %value% pattern is what gets bound, while the raw value also goes to containsTerm, which
    // checks it for three non-wildcard characters in a row before using a text index.
    QString contains(const QString& column, const QString& value)
    {
        return containsTerm(
            connection_, column, placeholder(QLatin1Char('%') + value + QLatin1Char('%')), value, narrowedByDates_);
    }

    // A bit column that is true, or false or never set.
    QString bit(const QString& column, bool set)
    {
        if (set)
            return equal(column, true);
        // The column appears twice but only one placeholder is added, and it holds false; rows
        // where the column is null count as not set.
        return QStringLiteral("(%1 = %2 or %1 is null)").arg(column, placeholder(false));
    }

    // The value passes through the dialect's dateTimeValue before binding, so each engine gets a
    // date in the form it compares.
    QString dateTime(const QDateTime& value) { return placeholder(connection_.dialect().dateTimeValue(value)); }

    SqlCondition take(const QStringList& terms)
    {
        condition_.text = terms.join(QStringLiteral(" and "));
        return std::move(condition_);
    }

private:
    const Connection& connection_;
    const bool narrowedByDates_;
    SqlCondition condition_;
};

// "  ( jianchajielun like %w1% or jianchajielun like %w2% … )"; empty for a
// box of blanks.
QString conclusionTerm(ConditionWriter& writer, const QString& text)
{
    // Static so the pattern is compiled once; splitting on whitespace runs with SkipEmptyParts
    // turns "  a   b " into two words and a box of blanks into none.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        words << writer.contains(QStringLiteral("jianchajielun"), word);
    if (words.isEmpty())
        return {};
    return QLatin1Char('(') + words.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// SQLite keeps no statistics and takes an equality on an indexed column for
// a handful of rows, so that it would read all of a room's examinations
// rather than the index of a number or the text index. The term tells it the
// share of the archive the stations hold: a room about a tenth, the filter's
// rooms most of it.
QString withShare(const Connection& connection, const QString& term, double share)
{
    if (connection.engine() != DatabaseEngine::Sqlite)
        return term;
    // For example, a room equality becomes likelihood(WorkRoomName = :c3, 0.1); on other engines
    // the term is returned unchanged.
    return QStringLiteral("likelihood(%1, %2)").arg(term).arg(share);
}

QString stationTerm(ConditionWriter& writer, const CaseSearchCriteria& criteria, const QStringList& roomFilter,
    const QString& ownRoom, const Connection& connection)
{
    // A single chosen station is one equality, hinted to SQLite as about a tenth of the archive.
    if (!criteria.allStations)
        return withShare(connection, writer.equal(QStringLiteral("WorkRoomName"), criteria.station), 0.1);
    QStringList rooms;
    // Filter entries are trimmed and blank ones dropped; if none remain, the station's own room is
    // used, so the IN list always has at least one placeholder.
    for (const QString& room : roomFilter)
        if (!room.trimmed().isEmpty())
            rooms << room.trimmed();
    if (rooms.isEmpty())
        rooms << ownRoom;
    QStringList placeholders;
    for (const QString& room : rooms)
        placeholders << writer.placeholder(room);
    return withShare(connection,
        QStringLiteral("WorkRoomName in (") + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')'), 0.9);
}

}  // namespace

void SqlCondition::bindTo(Statement& statement) const
{
    for (const auto& [placeholder, value] : values)
        statement.bind(placeholder, value);
}

CaseCondition buildCaseCondition(const CaseSearchCriteria& criteria, const QStringList& roomFilter,
    const QString& ownRoom, const Connection& connection)
{
    // With "并且" every found row is within the dates.
    ConditionWriter writer(connection, criteria.datesTicked && criteria.relation == CaseRelation::And);
    QStringList chosen;
    for (const TextCriterion& text : kTextCriteria) {
        const TickedValue& ticked = criteria.*text.criterion;
        if (!ticked.ticked)
            continue;
        // A refusal ends the whole build with no condition, so the values the writer bound so far
        // are dropped. For example, patientId ticked with only blanks is refused.
        if (text.refusalWhenEmpty && ticked.value.trimmed().isEmpty())
            return {std::nullopt, QString::fromUtf8(text.refusalWhenEmpty)};
        const QString column = QString::fromLatin1(text.column);
        chosen << (text.match == Match::Equal ? writer.equal(column, ticked.value) : writer.contains(column, ticked.value));
    }
    if (criteria.ageTicked) {
        // Age is compared as a number by way of the dialect's integer cast of the text column;
        // both bounds are inclusive, so 18 to 65 keeps ages 18 and 65.
        const QString age = connection.dialect().integerOfText(QStringLiteral("age"));
        chosen << QStringLiteral("(%1 >= %2 and %1 <= %3)")
                      .arg(age, writer.placeholder(criteria.ageMin), writer.placeholder(criteria.ageMax));
    }
    if (criteria.conclusion.ticked) {
        const QString words = conclusionTerm(writer, criteria.conclusion.value);
        if (!words.isEmpty())
            chosen << words;
    }
    if (criteria.requestFormTicked)
        chosen << writer.bit(QStringLiteral("SQDScaned"), criteria.requestForm == ScanFilter::Scanned);
    if (criteria.datesTicked)
        chosen << QStringLiteral("(baogaoriqi >= %1 and baogaoriqi <= %2)")
                      .arg(writer.dateTime(criteria.from), writer.dateTime(criteria.to));
    if (criteria.positiveTicked)
        chosen << writer.equal(QStringLiteral("yinyangxing"), criteria.positive);

    QStringList terms;
    if (!chosen.isEmpty()) {
        // With Or and several ticked criteria, the group is parenthesised, as in "(a or b)", so
        // the station and filter terms joined after it by "and" still apply to every row; a single
        // criterion, or And, needs no parentheses.
        terms << (criteria.relation == CaseRelation::Or && chosen.size() > 1
                ? QLatin1Char('(') + chosen.join(QStringLiteral(" or ")) + QLatin1Char(')')
                : chosen.join(QStringLiteral(" and ")));
    }
    // The station term is added even when no criterion is ticked, so a search always stays within
    // its rooms.
    terms << stationTerm(writer, criteria, roomFilter, ownRoom, connection);
    // Follow-up always applies: unticked finds only rows whose BSuiFang is false or null.
    terms << writer.bit(QStringLiteral("BSuiFang"), criteria.followUp);
    if (criteria.printed != PrintFilter::All)
        terms << writer.bit(QStringLiteral("ReportState"), criteria.printed == PrintFilter::Printed);
    return {writer.take(terms), {}};
}

}  // namespace rezori
