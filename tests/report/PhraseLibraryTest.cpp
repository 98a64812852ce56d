/*
 * Tests PhraseLibrary, which keeps phrases and a class for each one in the citiao table, against
 * each engine listed by test::testEngines. Each test gets a new scratch database with the template
 * schema created, and insertRow writes rows directly, the way another program would. add, modify
 * and remove take the acting user and return an empty optional on success or a message on refusal.
 * The tests check the stored text, how classes are listed and chosen, the refusal messages and the
 * order in which they are checked, and that refused calls leave the table unchanged.
 */
#include "report/phrases/PhraseLibrary.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/users/LoginRights.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

using test::ScratchDatabase;

// Builds a user whose only varying field is B_EnableEditMod; the refusal tests use editor(false)
// to get a user without that right.
TLoginQX editor(bool mayEditTemplates)
{
    TLoginQX user;
    user.name = QStringLiteral("张医生");
    user.number = QStringLiteral("1001");
    user.B_EnableEditMod = mayEditTemplates;
    return user;
}

// Keeps only the text of each phrase, in the order returned, so whole lists can be compared.
QStringList texts(const std::vector<Phrase>& phrases)
{
    QStringList result;
    for (const Phrase& phrase : phrases)
        result << phrase.text;
    return result;
}

class PhraseLibraryTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // GetParam picks the engine, and a new scratch database is made for each test, so rows
        // never carry over between tests.
        database = std::make_unique<ScratchDatabase>(GetParam());
        connection = database->connect(QStringLiteral("modconnect"));
        const schema::Schema& all = schema::programSchema();
        // checkSchema reports what the template database lacks, and createMissing creates those
        // parts.
        schema::createMissing(*connection, all, schema::Database::Template,
            schema::checkSchema(*connection, all, schema::Database::Template));
        library = std::make_unique<PhraseLibrary>(*connection);
    }

    // A row as another station or the Windows program wrote it.
    void insertRow(const QString& text, const QString& className)
    {
        // The values are bound rather than spliced into the SQL. Only cvalue and c_Class are set,
        // and the other columns are left to the table.
        Statement(*connection, QStringLiteral("insert into citiao (cvalue, c_Class) values (:v, :c)"))
            .bind(QStringLiteral(":v"), text)
            .bind(QStringLiteral(":c"), className)
            .exec();
    }

    std::unique_ptr<ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<PhraseLibrary> library;
    // A user who is allowed to edit templates, shared by every successful call in these tests.
    const TLoginQX doctor = editor(true);
};

TEST_P(PhraseLibraryTest, ClassesAreTrimmedAndListedOnce)
{
    insertRow(QStringLiteral("肝脏大小形态正常"), QStringLiteral("肝脏"));
    // The trailing space makes this a different stored class. classes() is still expected to trim
    // it and list 肝脏 only once.
    insertRow(QStringLiteral("肝内回声均匀"), QStringLiteral("肝脏 "));
    insertRow(QStringLiteral("胆囊壁光滑"), QStringLiteral("胆囊"));

    EXPECT_EQ(library->classes(), (QStringList {QStringLiteral("肝脏"), QStringLiteral("胆囊")}));
    // all() counts every row, whatever its class.
    EXPECT_EQ(library->all().size(), 3u);
    // A class is chosen by its exact stored value.
    EXPECT_EQ(texts(library->inClass(QStringLiteral("肝脏"))), QStringList {QStringLiteral("肝脏大小形态正常")});
}

TEST_P(PhraseLibraryTest, AddModifyAndDeleteKeepTheTextAsTyped)
{
    // The CR LF and the quote followed by SQL text must come back byte for byte, which shows the
    // text is stored as a value.
    const QString multiLine = QStringLiteral("肝脏大小正常，\r\n包膜光整。'; drop table citiao; --");
    ASSERT_FALSE(library->add(doctor, multiLine, QStringLiteral("肝脏")));
    ASSERT_FALSE(library->add(doctor, QStringLiteral("胆囊未见异常"), QStringLiteral("胆囊")));
    std::vector<Phrase> phrases = library->all();
    ASSERT_EQ(phrases.size(), 2u);
    // The test relies on all() returning rows in the order they were added.
    EXPECT_EQ(phrases[0].text, multiLine);
    EXPECT_EQ(phrases[0].className, QStringLiteral("肝脏"));

    // Changing the class moves the phrase: it is found under 胆道 and no longer under 胆囊.
    ASSERT_FALSE(library->modify(doctor, phrases[1].cid, QStringLiteral("胆囊大小正常"), QStringLiteral("胆道")));
    EXPECT_EQ(texts(library->inClass(QStringLiteral("胆道"))), QStringList {QStringLiteral("胆囊大小正常")});
    EXPECT_TRUE(library->inClass(QStringLiteral("胆囊")).empty());

    ASSERT_FALSE(library->remove(doctor, phrases[0].cid));
    EXPECT_EQ(texts(library->all()), QStringList {QStringLiteral("胆囊大小正常")});
    // An empty grid has cid 0: nothing happens.
    EXPECT_FALSE(library->remove(doctor, 0));
    // modify with cid 0 is likewise treated as nothing to do, returns no message and writes
    // nothing.
    EXPECT_FALSE(library->modify(doctor, 0, QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(texts(library->all()), QStringList {QStringLiteral("胆囊大小正常")});
}

TEST_P(PhraseLibraryTest, RefusalsWriteNothing)
{
    insertRow(QStringLiteral("肝脏大小形态正常"), QStringLiteral("肝脏"));
    // The cid of the only row, used by the refused modify and delete calls.
    const int cid = library->all().front().cid;
    // Each call runs while the array is initialised, in order, and its result is kept for checking
    // after all of them have run.
    const struct {
        const char* name;
        std::optional<QString> refusal;
        const char* message;
    } cases[] = {
        // The class is checked first: both empty shows only the class message.
        {"both empty", library->add(doctor, QString(), QString()), "词条分类为空"},
        {"empty class", library->add(doctor, QStringLiteral("文字"), QString()), "词条分类为空"},
        {"empty text", library->add(doctor, QString(), QStringLiteral("肝脏")), "词条内容为空"},
        {"modify empty text", library->modify(doctor, cid, QString(), QStringLiteral("肝脏")), "词条内容为空"},
        {"add without right", library->add(editor(false), QStringLiteral("文字"), QStringLiteral("肝脏")),
            "    您没有权限来执行此操作！"},
        {"modify without right", library->modify(editor(false), cid, QStringLiteral("文字"), QStringLiteral("肝脏")),
            "    您没有权限来执行此操作！"},
        {"delete without right", library->remove(editor(false), cid), "    您没有权限来执行此操作！"},
    };
    // Each message is compared as UTF-8, including the leading spaces of the permission message.
    for (const auto& refused : cases)
        EXPECT_EQ(refused.refusal, QString::fromUtf8(refused.message)) << refused.name;
    // The single seeded row is unchanged, so none of the refused calls wrote anything.
    EXPECT_EQ(texts(library->all()), QStringList {QStringLiteral("肝脏大小形态正常")});
}

// Creates one instance of each test per engine, named by engineName so that a failure shows which
// engine it came from.
INSTANTIATE_TEST_SUITE_P(Engines, PhraseLibraryTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
