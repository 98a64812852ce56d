/*
 * Runs case search criteria against a seven-row patient archive on every engine test::testEngines
 * lists. SetUp builds a scratch database with the examination schema and inserts kArchive.
 * condition turns criteria into SQL through buildCaseCondition with a fixed room filter and own
 * room, and found runs that SQL through CaseArchive::forEach, collecting csid values in result
 * order. The tests cover each criterion, refusals for blank numbers, totals, paging and sorting,
 * one row's summary text, and contains searches with and without the text indexes.
 */
#include "record/RecordFixture.h"

#include "archive/CaseArchive.h"
#include "archive/CaseColumns.h"
#include "archive/CaseCondition.h"
#include "archive/CaseSummary.h"
#include "core/database/Statement.h"

#include <gtest/gtest.h>

#include <functional>

namespace rezori {
namespace {

// The rooms "all stations" is limited to. A07 sits in 超声三室, outside this list, so no expectation
// below includes it.
const QStringList kRoomFilter {QStringLiteral("超声一室"), QStringLiteral("超声二室")};
const QString kOwnRoom = QStringLiteral("超声一室");

// A small archive whose rows each differ from the others in what a
// criterion looks at.
struct ArchiveRow {
    const char* csid;
    const char* name;
    const char* sex;
    const char* age;
    const char* room;
    const char* date;
    const char* examiningDoctor;
    const char* reportingDoctor;
    const char* conclusion;
    // A null QVariant is stored as SQL NULL. A01's null follow-up still counts as not a follow-up
    // case, and A04's null printed and scanned values count as unmarked.
    QVariant followUp;  // BSuiFang
    QVariant printed;  // ReportState
    QVariant scanned;  // SQDScaned
    const char* positive;
    double money;
    const char* department;
    const char* healthCheckNumber;
};

// Each row isolates one trait. A03 is the only follow-up case. A04's name holds a quote. A05's age
// is not a number. A06 falls before 2026. A07 is outside the room filter. A01's health check
// number "0012" differs from A02's "12" only by its leading zeros.
const ArchiveRow kArchive[] = {
    {"A01", "王小明", "男", "9", "超声一室", "2026-01-05 10:00:00", "李医生", "张医生", "肝囊肿 胆结石", QVariant(), true, true,
        "阳性", 100, "心内科", "0012"},
    {"A02", "王芳", "女", "10", "超声一室", "2026-02-10 08:30:00", "李医生", "刘医生", "未见异常", false, false, false,
        "阴性", 50, "内科", "12"},
    {"A03", "张三", "男", "45", "超声二室", "2026-02-11 09:00:00", "赵医生", "张医生", "脂肪肝", true, true, true, "阴性",
        80, "外科", ""},
    {"A04", "O'Brien", "女", "30", "超声一室", "2026-03-01 14:00:00", "李医生", "张医生", "右肾结石", false, QVariant(),
        QVariant(), "阴性", 20, "泌尿科", ""},
    {"A05", "李四", "男", "未知", "超声一室", "2026-03-02 14:00:00", "李医生", "张医生", "", false, false, false, "阴性", 0,
        "", ""},
    {"A06", "王五", "男", "60", "超声一室", "2025-12-31 23:59:59", "李医生", "张医生", "", false, false, false, "阴性", 0,
        "", ""},
    {"A07", "赵六", "女", "33", "超声三室", "2026-02-10 10:00:00", "赵医生", "刘医生", "", false, false, false, "阴性", 0,
        "", ""},
};

class CaseSearchTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // Every test gets a fresh database for its engine, so updates and deletes in one test
        // never reach another.
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        connection = database->connect();
        test::createExaminationSchema(*connection);
        for (const ArchiveRow& row : kArchive)
            insert(row);
    }

    void insert(const ArchiveRow& row)
    {
        // Dates are bound through the engine's dialect so that each engine stores a value it
        // compares as a date.
        const Dialect& dialect = connection->dialect();
        // Findings become "所见" plus csid and imagepath becomes "img\" plus csid.
        // SummaryOfTheSelectedRow checks both values for A01.
        Statement(*connection,
            QStringLiteral("insert into patient (csid, name, sex, age, WorkRoomName, baogaoriqi, jianchadoc, baogaodoc, "
                           "jianchajielun, jinchasuojian, BSuiFang, ReportState, SQDScaned, yinyangxing, money, "
                           "songjianpart, tiJianNum, imagepath) values (:csid, :name, :sex, :age, :room, :date, "
                           ":examining, :reporting, :conclusion, :findings, :followUp, :printed, :scanned, :positive, "
                           ":money, :department, :check, :imagepath)"))
            .bind(QStringLiteral(":csid"), QString::fromUtf8(row.csid))
            .bind(QStringLiteral(":name"), QString::fromUtf8(row.name))
            .bind(QStringLiteral(":sex"), QString::fromUtf8(row.sex))
            .bind(QStringLiteral(":age"), QString::fromUtf8(row.age))
            .bind(QStringLiteral(":room"), QString::fromUtf8(row.room))
            .bind(QStringLiteral(":date"),
                dialect.dateTimeValue(QDateTime::fromString(QString::fromLatin1(row.date), QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
            .bind(QStringLiteral(":examining"), QString::fromUtf8(row.examiningDoctor))
            .bind(QStringLiteral(":reporting"), QString::fromUtf8(row.reportingDoctor))
            .bind(QStringLiteral(":conclusion"), QString::fromUtf8(row.conclusion))
            .bind(QStringLiteral(":findings"), QStringLiteral("所见") + QString::fromLatin1(row.csid))
            .bind(QStringLiteral(":followUp"), row.followUp)
            .bind(QStringLiteral(":printed"), row.printed)
            .bind(QStringLiteral(":scanned"), row.scanned)
            .bind(QStringLiteral(":positive"), QString::fromUtf8(row.positive))
            .bind(QStringLiteral(":money"), row.money)
            .bind(QStringLiteral(":department"), QString::fromUtf8(row.department))
            .bind(QStringLiteral(":check"), QString::fromUtf8(row.healthCheckNumber))
            .bind(QStringLiteral(":imagepath"), QStringLiteral("img\\") + QString::fromLatin1(row.csid))
            .exec();
    }

    CaseCondition condition(const CaseSearchCriteria& criteria) const
    {
        return buildCaseCondition(criteria, kRoomFilter, kOwnRoom, *connection);
    }

    QStringList found(const CaseSearchCriteria& criteria, CaseSort sort = {}) const
    {
        const CaseCondition built = condition(criteria);
        // When the criteria are refused, the refusal text is printed with the failure.
        EXPECT_TRUE(built.condition) << built.refusal.toStdString();
        QStringList numbers;
        // The callback returns true for every row, and the csid values are collected in the order
        // forEach yields them.
        CaseArchive(*connection).forEach(*built.condition, sort, [&](const QSqlRecord& row) {
            numbers << row.value(QStringLiteral("csid")).toString();
            return true;
        });
        return numbers;
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
};

// Limits the search to the own room only.
CaseSearchCriteria inOwnRoom()
{
    CaseSearchCriteria criteria;
    criteria.station = kOwnRoom;
    return criteria;
}

// Searches every room in kRoomFilter instead of one station.
CaseSearchCriteria inAllRooms()
{
    CaseSearchCriteria criteria;
    criteria.allStations = true;
    return criteria;
}

QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

struct SearchCase {
    const char* what;
    std::function<CaseSearchCriteria()> criteria;
    QStringList expected;
};

TEST_P(CaseSearchTest, CriteriaFindTheirRows)
{
    // With nothing ticked, the result is every 超声一室 row. A03 is missing as a follow-up case and
    // A07 as outside the filter. The all-stations case gives the same five rows for those reasons.
    const SearchCase cases[] = {
        {"nothing ticked: the own room without follow-up cases", inOwnRoom, {"A01", "A02", "A04", "A05", "A06"}},
        {"all stations are the filter's rooms", inAllRooms, {"A01", "A02", "A04", "A05", "A06"}},
        {"follow-up shows only follow-up cases",
            [] {
                auto c = inAllRooms();
                c.followUp = true;
                return c;
            },
            {"A03"}},
        {"name contains",
            [] {
                auto c = inOwnRoom();
                c.name = {true, QStringLiteral("王")};
                return c;
            },
            {"A01", "A02", "A06"}},
        {"a quote in a name is a character",
            [] {
                auto c = inOwnRoom();
                c.name = {true, QStringLiteral("O'Brien")};
                return c;
            },
            {"A04"}},
        {"hostile text finds nothing",
            [] {
                auto c = inOwnRoom();
                c.name = {true, QStringLiteral("' or 1=1 --")};
                return c;
            },
            {}},
        {"ages compare as numbers",
            [] {
                // As text "9" sorts after "10", so finding both A01 and A02 shows that ages are
                // compared as numbers.
                auto c = inOwnRoom();
                c.ageTicked = true;
                c.ageMin = 9;
                c.ageMax = 10;
                return c;
            },
            {"A01", "A02"}},
        {"an age that is no number is in no range",
            [] {
                // A05's age "未知" falls outside even 1 to 200, so it drops out while every numeric
                // age stays.
                auto c = inOwnRoom();
                c.ageTicked = true;
                c.ageMin = 1;
                c.ageMax = 200;
                return c;
            },
            {"A01", "A02", "A04", "A06"}},
        {"dates compare as dates, bounds included",
            [] {
                // A02 at exactly 08:30 is kept because the bounds are inclusive. A06 on 2025-12-31
                // is dropped.
                auto c = inAllRooms();
                c.datesTicked = true;
                c.from = at("2026-01-01 00:00:00");
                c.to = at("2026-02-10 08:30:00");
                return c;
            },
            {"A01", "A02"}},
        {"or of two doctors stays within the stations and hides follow-up",
            [] {
                // 刘医生 reported A02 and A07, and 赵医生 examined A03 and A07. A07 is outside the rooms
                // and A03 is a follow-up case, leaving A02. Or joins only the criteria, not the
                // station and follow-up limits.
                auto c = inAllRooms();
                c.relation = CaseRelation::Or;
                c.reportingDoctor = {true, QStringLiteral("刘医生")};
                c.examiningDoctor = {true, QStringLiteral("赵医生")};
                return c;
            },
            {"A02"}},
        {"and of two criteria",
            [] {
                auto c = inOwnRoom();
                c.name = {true, QStringLiteral("王")};
                c.sex = {true, QStringLiteral("女")};
                return c;
            },
            {"A02"}},
        {"each word of the conclusion matches",
            [] {
                auto c = inOwnRoom();
                // The text is split on runs of spaces and any word may match. 肝囊肿 finds A01, and
                // 肾结石 finds A04 through 右肾结石.
                c.conclusion = {true, QStringLiteral("肝囊肿  肾结石")};
                return c;
            },
            {"A01", "A04"}},
        {"a blank conclusion adds nothing",
            [] {
                auto c = inOwnRoom();
                c.conclusion = {true, QStringLiteral("   ")};
                return c;
            },
            {"A01", "A02", "A04", "A05", "A06"}},
        {"printed",
            [] {
                auto c = inOwnRoom();
                // A03 is printed too but is hidden as a follow-up case.
                c.printed = PrintFilter::Printed;
                return c;
            },
            {"A01"}},
        {"unprinted includes rows never marked",
            [] {
                // A04's null ReportState counts as unprinted alongside the false values.
                auto c = inOwnRoom();
                c.printed = PrintFilter::Unprinted;
                return c;
            },
            {"A02", "A04", "A05", "A06"}},
        {"unscanned request forms include rows never marked",
            [] {
                auto c = inOwnRoom();
                c.requestFormTicked = true;
                c.requestForm = ScanFilter::Unscanned;
                return c;
            },
            {"A02", "A04", "A05", "A06"}},
        {"positive",
            [] {
                auto c = inAllRooms();
                c.positiveTicked = true;
                c.positive = QStringLiteral("阳性");
                return c;
            },
            {"A01"}},
        {"department contains",
            [] {
                auto c = inOwnRoom();
                // A contains match, so 心内科 (A01) and 内科 (A02) both qualify.
                c.department = {true, QStringLiteral("内科")};
                return c;
            },
            {"A01", "A02"}},
        {"a number keeps its leading zeros",
            [] {
                auto c = inOwnRoom();
                // Stored as text, so "0012" finds A01 but not A02's "12".
                c.healthCheckNumber = {true, QStringLiteral("0012")};
                return c;
            },
            {"A01"}},
        {"csid",
            [] {
                auto c = inAllRooms();
                c.csid = {true, QStringLiteral("A04")};
                return c;
            },
            {"A04"}},
    };
    for (const SearchCase& search : cases)
        EXPECT_EQ(found(search.criteria()), search.expected) << search.what;
}

TEST_P(CaseSearchTest, EmptyNumberCriteriaRefuseTheSearch)
{
    // A value of only spaces is treated as empty and refused. The message names the field 超声号.
    auto criteria = inOwnRoom();
    criteria.csid = {true, QStringLiteral("  ")};
    EXPECT_EQ(condition(criteria).refusal, QStringLiteral("查寻条件:[超声号]为空!"));
    criteria = inOwnRoom();
    // Ticking patientId without a value is refused too. This message shows the field as
    // "patientId".
    criteria.patientId.ticked = true;
    EXPECT_EQ(condition(criteria).refusal, QStringLiteral("查寻条件:[patientId]为空!"));
}

TEST_P(CaseSearchTest, TotalsPagesAndSorting)
{
    const CaseArchive archive(*connection);
    // Five own-room rows. Money is 100 + 50 + 20 + 0 + 0 = 170.
    const SqlCondition all = *condition(inOwnRoom()).condition;
    const CaseTotals totals = archive.totals(all);
    EXPECT_EQ(totals.count, 5);
    EXPECT_DOUBLE_EQ(totals.money, 170);

    // With no sort column the rows come in reverse insertion order: A06 A05, then A04 A02, then
    // A01. The second page of two is therefore A04 and A02.
    const QList<QSqlRecord> second = archive.page(all, {std::nullopt, false}, 2, 2);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].value(QStringLiteral("csid")).toString(), QStringLiteral("A04"));
    EXPECT_EQ(second[1].value(QStringLiteral("csid")).toString(), QStringLiteral("A02"));

    // A list column's order, the id breaking ties; csid is the first column.
    EXPECT_EQ(found(inOwnRoom(), {0, false}), (QStringList {"A06", "A05", "A04", "A02", "A01"}));

    CaseSearchCriteria nothing = inOwnRoom();
    nothing.name = {true, QStringLiteral("无此人")};
    // An empty result gives a count of 0 and a money total of 0.
    const CaseTotals none = archive.totals(*condition(nothing).condition);
    EXPECT_EQ(none.count, 0);
    EXPECT_DOUBLE_EQ(none.money, 0);
}

TEST_P(CaseSearchTest, SummaryOfTheSelectedRow)
{
    // Reads A01's full row as a QSqlRecord, the form caseSummaryText and TPatient::of take.
    const QList<QSqlRecord> rows = [&] {
        Statement query(*connection, QStringLiteral("select * from patient where csid = :csid"));
        query.bind(QStringLiteral(":csid"), QStringLiteral("A01")).exec();
        QList<QSqlRecord> list;
        while (query.next())
            list << query.query().record();
        return list;
    }();
    ASSERT_EQ(rows.size(), 1);
    const QStringList lines = caseSummaryText(rows[0]).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("【检查号】:A01    【姓名】:王小明   【性别】:男   【年龄】:9"));
    EXPECT_EQ(lines[6], QStringLiteral("【检查所见】:所见A01"));
    EXPECT_EQ(lines[10], QStringLiteral("肝囊肿 胆结石"));
    // The backslash in the stored image path comes back unchanged.
    EXPECT_EQ(TPatient::of(rows[0]).imagePath, QStringLiteral("img\\A01"));
}

// The text indexes answer a contains search with the rows LIKE finds, also
// for rows changed and deleted after they were indexed.
TEST_P(CaseSearchTest, TextIndexedContainsSearchesFindWhatLikeFinds)
{
    // These changes come after the rows were indexed. They check that the index follows A04's new
    // conclusion and address, A05's new diagnosis and A01's deletion.
    const auto run = [&](const char* sql) { Statement::run(*connection, QString::fromUtf8(sql)); };
    run("update patient set jianchajielun = '右肾囊肿', dizhi = '杭州市西湖区文三路1号' where csid = 'A04'");
    run("update patient set linchuanzhenduan = '腹痛待查' where csid = 'A05'");
    run("delete from patient where csid = 'A01'");
    struct Contains {
        TickedValue CaseSearchCriteria::*criterion;
        const char* value;
        QStringList expected;
    };
    // "囊肿 不存在的词" finds A04 because either word may match. "brien" finds O'Brien regardless of
    // letter case. The _ in "O_Bri" matches the quote as one character.
    const Contains cases[] = {
        {&CaseSearchCriteria::conclusion, "肾囊肿", {"A04"}},
        {&CaseSearchCriteria::conclusion, "肾结石", {}},  // A04's before the update
        {&CaseSearchCriteria::conclusion, "肝囊肿", {}},  // A01's, deleted
        {&CaseSearchCriteria::conclusion, "囊肿 不存在的词", {"A04"}},
        {&CaseSearchCriteria::address, "西湖区文三", {"A04"}},
        {&CaseSearchCriteria::clinicalDiagnosis, "痛待查", {"A05"}},
        {&CaseSearchCriteria::clinicalDiagnosis, "腹痛", {"A05"}},  // too short for a trigram
        {&CaseSearchCriteria::name, "brien", {"A04"}},  // letter case as SQL Server compares
        {&CaseSearchCriteria::name, "王芳", {"A02"}},
        {&CaseSearchCriteria::name, "王%明", {}},  // A01's, deleted
        {&CaseSearchCriteria::name, "O_Bri", {"A04"}},
    };
    const auto search = [&](const Contains& contains) {
        auto criteria = inOwnRoom();
        // Ticks the criterion chosen by the member pointer and gives it this case's text.
        criteria.*contains.criterion = {true, QString::fromUtf8(contains.value)};
        return found(criteria);
    };
    // The SQL text built for a conclusion search, used to see whether it goes through the
    // patient_text table.
    const auto conclusionCondition = [&] {
        auto criteria = inOwnRoom();
        criteria.conclusion = {true, QStringLiteral("肾囊肿")};
        return condition(criteria).condition->text;
    };

    // On PostgreSQL, turning off sequential scans steers the planner to the trigram indexes. On
    // other engines the built condition must name patient_text.
    if (GetParam() == DatabaseEngine::PostgreSql)
        run("set enable_seqscan = off");
    else
        EXPECT_TRUE(conclusionCondition().contains(QStringLiteral("patient_text"))) << conclusionCondition().toStdString();
    for (const Contains& contains : cases)
        EXPECT_EQ(search(contains), contains.expected) << "indexed: " << contains.value;

    // Without the text index the same search reads every row.
    if (GetParam() == DatabaseEngine::Sqlite) {
        // On SQLite the text index is the patient_text table kept up by three triggers, so all
        // four are dropped.
        for (const char* drop : {"drop trigger patient_text_insert", "drop trigger patient_text_update",
                 "drop trigger patient_text_delete", "drop table patient_text"})
            run(drop);
    } else {
        // On the other engines the text index is the four trigram indexes on the searched columns.
        for (const char* drop : {"drop index ix_patient_name_trgm", "drop index ix_patient_dizhi_trgm",
                 "drop index ix_patient_linchuanzhenduan_trgm", "drop index ix_patient_jianchajielun_trgm"})
            run(drop);
    }
    // A fresh connection is taken after the drops. The condition built from it must no longer name
    // patient_text, yet must find the same rows.
    connection = database->connect();
    EXPECT_FALSE(conclusionCondition().contains(QStringLiteral("patient_text")));
    for (const Contains& contains : cases)
        EXPECT_EQ(search(contains), contains.expected) << "not indexed: " << contains.value;
}

// Runs every test once per engine, with the engine's name in each test name.
INSTANTIATE_TEST_SUITE_P(Engines, CaseSearchTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
