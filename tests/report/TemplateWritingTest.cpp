/*
 * Checks writeTemplate, which puts a template's findings and conclusion texts into the two
 * documents of a TemplateTarget. Editors serves as the target with two plain QTextDocuments and
 * reads their texts back. By the cases, the first mode flag appends after the existing text with a
 * line break instead of replacing it, and the second writes the conclusion only.
 */
#include "report/templates/TemplateWriting.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace rezori {
namespace {

class Editors : public TemplateTarget {
public:
    Editors(const QString& findings, const QString& conclusion)
    {
        findings_.setPlainText(findings);
        conclusion_.setPlainText(conclusion);
    }
    QTextDocument& findingsDocument() override { return findings_; }
    QTextDocument& conclusionDocument() override { return conclusion_; }
    QString findings() const { return findings_.toPlainText(); }
    QString conclusion() const { return conclusion_.toPlainText(); }

private:
    QTextDocument findings_;
    QTextDocument conclusion_;
};

// The CRLF break in these findings comes out as a single line break in every expected findings
// text.
const QString kFindings = QStringLiteral("肝脏增大，回声均匀。\r\n胆囊未见异常。");
const QString kConclusion = QStringLiteral("肝大");

struct WriteCase {
    const char* name;
    TemplateModes modes;
    const char* findingsBefore;
    const char* conclusionBefore;
    const char* findingsAfter;
    const char* conclusionAfter;
};

class TemplateWritingTest : public ::testing::TestWithParam<WriteCase> { };

TEST_P(TemplateWritingTest, WritesThePlainTextsByMode)
{
    const WriteCase& c = GetParam();
    // The table holds its texts as UTF-8 char literals, so each is converted here before use.
    Editors editors(QString::fromUtf8(c.findingsBefore), QString::fromUtf8(c.conclusionBefore));
    writeTemplate(editors, kFindings, kConclusion, c.modes);
    EXPECT_EQ(editors.findings(), QString::fromUtf8(c.findingsAfter));
    EXPECT_EQ(editors.conclusion(), QString::fromUtf8(c.conclusionAfter));
}

INSTANTIATE_TEST_SUITE_P(Modes, TemplateWritingTest,
    ::testing::Values(
        WriteCase {"replace", {false, false}, "旧所见", "旧结论", "肝脏增大，回声均匀。\n胆囊未见异常。", "肝大"},
        WriteCase {"append", {true, false}, "旧所见", "旧结论", "旧所见\n肝脏增大，回声均匀。\n胆囊未见异常。",
            "旧结论\n肝大"},
        WriteCase {"appendToEmpty", {true, false}, "", "", "肝脏增大，回声均匀。\n胆囊未见异常。", "肝大"},
        WriteCase {"conclusionOnly", {false, true}, "旧所见", "旧结论", "旧所见", "肝大"},
        WriteCase {"conclusionOnlyAppend", {true, true}, "旧所见", "旧结论", "旧所见", "旧结论\n肝大"},
        WriteCase {"conclusionOnlyAppendToEmpty", {true, true}, "", "", "", "\n肝大"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(TemplateWritingTest, ConclusionOnlyLeavesTheFindingsDocumentUntouched)
{
    Editors editors(QStringLiteral("医生写的所见"), QString());
    // The modified flag is cleared after the setup text, so any write to the findings document,
    // even of the same text, would set it again.
    editors.findingsDocument().setModified(false);
    writeTemplate(editors, kFindings, kConclusion, {false, true});
    EXPECT_FALSE(editors.findingsDocument().isModified());
    EXPECT_EQ(editors.findings(), QStringLiteral("医生写的所见"));
}

}  // namespace
}  // namespace rezori
