/*
 * Runs the registration search, id lookup, class-of-day listing, state change and CSV import
 * against a scratch database, once per test engine. SetUp creates the program tables, imports five
 * rows from a CSV string through parseRegistrationCsv and RegistrationTable::add, keeps their ids
 * in CSV order, and then moves 王五's registration date back one day. found() fills in today when
 * the criteria carry no start date, runs RegistrationTable::search and reduces the rows to their
 * brxm values. Because of that, every expectation compares names in the order search returns them.
 * The CSV import test needs no database and is not parameterised.
 */
#include "registration/RegistrationImport.h"
#include "registration/RegistrationProcedures.h"
#include "registration/RegistrationTable.h"

#include "core/Error.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

// Registrations of a desk: a man, a woman and an infant registered today,
// one booked yesterday, and a CT registration today.
class RegistrationSearchTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // Each test gets a new scratch database, so every case starts from the same five rows.
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        connection = database->connect();
        test::createProgramTables(*connection, {schema::Database::Main});
        const QDateTime now = QDateTime::currentDateTime();
        // The header uses DengJi column names. The rows are a man, a woman, an infant whose age is
        // in 月, 王五 with JCState 1 and both numbers, and 赵六 whose Modality is CT.
        const QString csv = QStringLiteral("brxm,sex,age,AgeUnit,ksmc,MenZhenHao,ZhuYuanHao,JCState,Modality\n"
                                           "张三,男,40,岁,腹部,M001,,0,\n"
                                           "李四,女,35,岁,妇科,M002,,0,\n"
                                           "小宝,男,3,月,儿科,,Z003,0,\n"
                                           "王五,女,60,岁,心脏,M004,Z004,1,\n"
                                           "赵六,男,50,岁,腹部,M005,,0,CT\n");
        // The ids list follows CSV order: ids[0] is 张三, ids[1] is 李四 and ids[4] is 赵六. Later tests
        // index into it.
        for (const RegistrationValues& values : parseRegistrationCsv(csv))
            ids << RegistrationTable(*connection).add(values, now);
        // 王五 registered yesterday.
        Statement(*connection, QStringLiteral("update DengJi set DJ_date = :d where brxm = :n"))
            .bindDateTime(QStringLiteral(":d"), now.addDays(-1))
            .bind(QStringLiteral(":n"), QStringLiteral("王五"))
            .exec();
    }

    QStringList names(const QList<QSqlRecord>& rows) const
    {
        QStringList result;
        for (const QSqlRecord& row : rows)
            result << row.value(QStringLiteral("brxm")).toString();
        return result;
    }

    QStringList found(RegistrationCriteria criteria) const
    {
        // Only criteria without a valid start date are changed; they get today as both ends. The
        // cases here start from unchanged(), which already sets both ends.
        if (!criteria.from.isValid())
            criteria.from = criteria.to = QDate::currentDate();
        // Names keep the order search returns, so each expected list checks the ordering as well
        // as which rows match.
        return names(RegistrationTable(*connection).search(RegistrationSearch(criteria)));
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
    QList<qint64> ids;
};

// The window's unchanged search: sex "不限", unit "岁" with no age, state "登记".
RegistrationCriteria unchanged()
{
    RegistrationCriteria criteria;
    criteria.from = criteria.to = QDate::currentDate();
    criteria.examClass = QStringLiteral("不限");
    criteria.sex = QStringLiteral("不限");
    criteria.ageUnit = QStringLiteral("岁");
    criteria.state = 0;
    return criteria;
}

TEST_P(RegistrationSearchTest, EachCriterionAloneAndTogether)
{
    struct Case {
        const char* what;
        std::function<void(RegistrationCriteria&)> change;
        QStringList expected;
    };
    const QDate today = QDate::currentDate();
    // With unchanged criteria, 王五 is left out by both date and state, and 赵六 is left out as CT.
    // "age in another unit" finds nobody because 小宝's 3 is in 月, not 岁. Resetting state and moving
    // the start back one day brings 王五 in.
    const Case cases[] = {
        {"unchanged: men, women and infants, ultrasound only, newest first", [](auto&) {},
            {QStringLiteral("小宝"), QStringLiteral("李四"), QStringLiteral("张三")}},
        {"class", [](auto& c) { c.examClass = QStringLiteral("腹部"); }, {QStringLiteral("张三")}},
        {"part of the name", [](auto& c) { c.name = QStringLiteral("宝"); }, {QStringLiteral("小宝")}},
        {"sex", [](auto& c) { c.sex = QStringLiteral("女"); }, {QStringLiteral("李四")}},
        {"age with its unit",
            [](auto& c) {
                c.age = QStringLiteral("3");
                c.ageUnit = QStringLiteral("月");
            },
            {QStringLiteral("小宝")}},
        {"age in another unit", [](auto& c) { c.age = QStringLiteral("3"); }, {}},
        {"outpatient number", [](auto& c) { c.outpatientNumber = QStringLiteral("M002"); }, {QStringLiteral("李四")}},
        {"inpatient number", [](auto& c) { c.inpatientNumber = QStringLiteral("Z003"); }, {QStringLiteral("小宝")}},
        {"state 不限 and yesterday",
            [today](auto& c) {
                c.state.reset();
                c.from = today.addDays(-1);
            },
            {QStringLiteral("王五"), QStringLiteral("小宝"), QStringLiteral("李四"), QStringLiteral("张三")}},
        {"booked only, yesterday",
            [today](auto& c) {
                c.state = 1;
                c.from = today.addDays(-1);
            },
            {QStringLiteral("王五")}},
        {"tomorrow only", [today](auto& c) { c.from = c.to = today.addDays(1); }, {}},
        {"together",
            [](auto& c) {
                c.sex = QStringLiteral("男");
                c.examClass = QStringLiteral("腹部");
                c.outpatientNumber = QStringLiteral("M001");
                c.age = QStringLiteral("40");
            },
            {QStringLiteral("张三")}},
    };
    // Each case starts from a new unchanged() so that one case's change cannot leak into the next.
    for (const Case& c : cases) {
        RegistrationCriteria criteria = unchanged();
        c.change(criteria);
        EXPECT_EQ(found(criteria), c.expected) << c.what;
    }
}

// Text that would change a statement built by concatenation is only a value.
TEST_P(RegistrationSearchTest, HostileTextIsOnlyAValue)
{
    // The texts are quote-built SQL fragments and the LIKE wildcards % and _. Each one must match
    // no row in any text field, so all of them are compared as literal values.
    const QString hostile[] = {QStringLiteral("' or '1'='1"), QStringLiteral("x'; delete from DengJi; --"),
        QStringLiteral("%"), QStringLiteral("_")};
    for (const QString& text : hostile) {
        for (auto field : {&RegistrationCriteria::examClass, &RegistrationCriteria::name, &RegistrationCriteria::sex,
                 &RegistrationCriteria::age, &RegistrationCriteria::outpatientNumber,
                 &RegistrationCriteria::inpatientNumber}) {
            RegistrationCriteria criteria = unchanged();
            // The pointer to member sets one field at a time; the other fields keep their
            // unchanged() values.
            criteria.*field = text;
            EXPECT_EQ(found(criteria), QStringList()) << text.toStdString();
        }
    }
    // An empty id argument lists every row, so a count of 5 shows that no row was deleted by the
    // texts above.
    EXPECT_EQ(names(RegistrationTable(*connection).byId({})).size(), 5);
}

TEST_P(RegistrationSearchTest, IdQueryTakesOnlyWholeNumbers)
{
    const RegistrationTable table(*connection);
    // Surrounding spaces are accepted. ids[1] is 李四.
    const auto one = parseRegistrationId(QStringLiteral(" %1 ").arg(ids[1]));
    ASSERT_TRUE(one);
    EXPECT_EQ(names(table.byId(*one)), QStringList {QStringLiteral("李四")});
    // An empty string still parses to a value, and looking it up lists all rows with 赵六, the last
    // one added, first.
    EXPECT_EQ(names(table.byId(*parseRegistrationId(QString()))).first(), QStringLiteral("赵六"));
    // Operators, statement separators, letters and decimals are all refused by the parser.
    for (const char* refused : {"1 or 1=1", "1;drop table DengJi", "abc", "1.5"})
        EXPECT_FALSE(parseRegistrationId(QString::fromLatin1(refused))) << refused;
}

TEST_P(RegistrationSearchTest, ClassesOfTheDayAreTheUltrasoundOnes)
{
    // Only today's non-CT rows count: 王五 is yesterday and 赵六 is CT, which leaves three classes.
    // Both lists are sorted because the order is not part of the check.
    QStringList classes = RegistrationTable(*connection).classesOfDay(QDate::currentDate());
    classes.sort();
    QStringList expected {QStringLiteral("儿科"), QStringLiteral("妇科"), QStringLiteral("腹部")};
    expected.sort();
    EXPECT_EQ(classes, expected);
}

TEST_P(RegistrationSearchTest, StateChangesByAccessionNumberOnly)
{
    const auto procedures = RegistrationProcedures::forConnection(*connection);
    // The key is ids[0] as text, so only 张三's row should move to state 2.
    procedures->sp_ChangeDengJiState(QString::number(ids[0]), 2);
    // A blank key throws Error instead of matching rows.
    EXPECT_THROW(procedures->sp_ChangeDengJiState(QStringLiteral(" "), 2), Error);
    // Exactly one row may now have state 2, and it must be 张三's.
    Statement states(*connection, QStringLiteral("select brxm from DengJi where JCState = 2"));
    states.exec();
    ASSERT_TRUE(states.next());
    EXPECT_EQ(states.value(0).toString(), QStringLiteral("张三"));
    EXPECT_FALSE(states.next());
}

TEST(RegistrationImport, QuotedFieldsAndRefusals)
{
    // The input has a leading BOM, CRLF line ends, a doubled quote, a quoted field containing a
    // comma and a newline, and a trailing blank line. The blank line yields no row, so exactly one
    // row results.
    const QList<RegistrationValues> rows
        = parseRegistrationCsv(QStringLiteral("\xFEFF"
                                              "brxm,lczd\r\n\"王\"\"五\",\"胆囊炎,\n待查\"\r\n\r\n"));
    ASSERT_EQ(rows.size(), 1);
    // Each row is indexed by column, and .second holds the field's value.
    EXPECT_EQ(rows[0][0].second, QStringLiteral("王\"五"));
    EXPECT_EQ(rows[0][1].second, QStringLiteral("胆囊炎,\n待查"));
    // The parser throws for the header column id, for a quote that is never closed, and for a row
    // with more fields than the header.
    EXPECT_THROW(parseRegistrationCsv(QStringLiteral("brxm,id\n1,2\n")), Error);
    EXPECT_THROW(parseRegistrationCsv(QStringLiteral("brxm\n\"open\n")), Error);
    EXPECT_THROW(parseRegistrationCsv(QStringLiteral("brxm\na,b\n")), Error);
}

// One instance is created per engine from testEngines, each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, RegistrationSearchTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
