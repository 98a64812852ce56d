/*
 * Checks that RequestForms resolves a stored request-form path only when it names an image file
 * inside the configured form root. SetUp creates a date folder under the root holding a jpg and a
 * shell script, puts another jpg outside the root, and stores the root as the named parameter
 * 申请单路径. examination() inserts a patient row and then sets its backslash-separated sub path and
 * image name directly. The test looks up forms both by examination number and by registration
 * accession number.
 */
#include "registration/RequestForms.h"
#include "registration/RegistrationTable.h"

#include "core/database/NamedParameters.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "core/station/PathMap.h"
#include "record/PatientTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// A form root with one scanned form in its date folder, and files beside
// and below it that are no forms.
class RequestFormsTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        connection = database->connect();
        test::createProgramTables(*connection, {schema::Database::Main});
        // The root lives in a temporary directory that is removed along with the fixture.
        root = station.filePath(QStringLiteral("forms"));
        QDir().mkpath(root + QStringLiteral("/2026/12/14"));
        for (const QString& file : {root + QStringLiteral("/2026/12/14/CS1_sqd.jpg"),
                 root + QStringLiteral("/2026/12/14/run.sh"), station.filePath(QStringLiteral("outside.jpg"))}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // formRoot() reads this stored value, as checked at the start of the test.
        NamedParameters(*connection).WriteNamedParam(QStringLiteral("申请单路径"), root);
    }

    // An examination whose stored form is `image` in the date folder.
    void examination(const QString& csid, const QString& image)
    {
        NewExaminationRow row;
        row.csid = csid;
        row.examinationDate = QDateTime::currentDateTime();
        PatientTable(*connection).insert(row);
        Statement(*connection, QStringLiteral("update patient set SQDSubPath = :p, SQDImg = :i where csid = :c"))
            .bind(QStringLiteral(":p"), QStringLiteral("2026\\12\\14"))
            .bind(QStringLiteral(":i"), image)
            .bind(QStringLiteral(":c"), csid)
            .exec();
    }

    QTemporaryDir station;
    QString root;
    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
};

TEST_P(RequestFormsTest, OnlyImagesBelowTheRootOpen)
{
    const PathMap paths(station.path());
    const RequestForms forms(*connection, paths);
    EXPECT_EQ(forms.formRoot(), root);

    examination(QStringLiteral("CS1"), QStringLiteral("CS1_sqd.jpg"));
    examination(QStringLiteral("CS2"), QStringLiteral("run.sh"));
    examination(QStringLiteral("CS3"), QStringLiteral("..\\..\\..\\..\\outside.jpg"));
    // A hit is returned as a canonical path, so the expectation is canonicalised the same way.
    EXPECT_EQ(forms.examinationForm(QStringLiteral("CS1")),
        QFileInfo(root + QStringLiteral("/2026/12/14/CS1_sqd.jpg")).canonicalFilePath());
    // An existing file that is not an image gives an empty string, and so does a relative path
    // that climbs out of the root.
    EXPECT_EQ(forms.examinationForm(QStringLiteral("CS2")), QString());
    EXPECT_EQ(forms.examinationForm(QStringLiteral("CS3")), QString());
    // An unknown examination gives nullopt rather than an empty string, so "no examination" stays
    // distinct from "no usable form".
    EXPECT_EQ(forms.examinationForm(QStringLiteral("none")), std::nullopt);

    // A1 stores its form relative to the root. A2 stores an absolute path to the jpg outside the
    // root, which must come back empty.
    RegistrationTable(*connection)
        .add({{QStringLiteral("Accnu"), QStringLiteral("A1")},
                 {QStringLiteral("SqdImg"), QStringLiteral("2026\\12\\14\\CS1_sqd.jpg")}},
            QDateTime::currentDateTime());
    RegistrationTable(*connection)
        .add({{QStringLiteral("Accnu"), QStringLiteral("A2")},
                 {QStringLiteral("SqdImg"), station.filePath(QStringLiteral("outside.jpg"))}},
            QDateTime::currentDateTime());
    EXPECT_FALSE(forms.registrationForm(QStringLiteral("A1")).isEmpty());
    EXPECT_TRUE(forms.registrationForm(QStringLiteral("A2")).isEmpty());
    // A quote-built accession text matches no registration and yields an empty result.
    EXPECT_TRUE(forms.registrationForm(QStringLiteral("' or ''='")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, RequestFormsTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
