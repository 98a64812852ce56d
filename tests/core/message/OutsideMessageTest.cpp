/*
 * Tests how outside texts are sorted and how a LouFi text fills the fee-check fields.
 * classifyOutsideMessage decides by exact, case-sensitive prefixes, or by the whole text for the
 * printing flags. applyLouFi walks '#'-separated items in order, each filling one field by its
 * prefix. The patient number survives only when an inpatient class item (jcbj_zy) was seen and no
 * other class except a later outpatient one (jcbj_mz) replaced it.
 */
#include "core/message/OutsideMessage.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(OutsideMessageTest, ClassifiesByTheFirstFiveCharactersOrTheWholeText)
{
    // Both "tietu" and "tistr" paste, matched on their first five characters. The YYZ flags must
    // match the whole text in capitals, and texts shorter than a prefix are Unknown.
    const std::pair<QString, OutsideMessage> cases[] = {
        {"tietu", OutsideMessage::PasteClipboardIntoFindings},
        {"tistr and more", OutsideMessage::PasteClipboardIntoFindings},
        {"LouFi#xm_张三", OutsideMessage::FeeCheckPatient},
        {"LouFixyz", OutsideMessage::FeeCheckPatient},
        {"YYZ#TRUE", OutsideMessage::AllowPrinting},
        {"YYZ#FALSE", OutsideMessage::ForbidPrinting},
        {"YYZ#TRUEx", OutsideMessage::Unknown},
        {"yyz#true", OutsideMessage::Unknown},
        {"Tietu", OutsideMessage::Unknown},
        {"tiet", OutsideMessage::Unknown},
        {"", OutsideMessage::Unknown},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(classifyOutsideMessage(text), expected) << text.toStdString();
}

// `what` names the case in SCOPED_TRACE, so a failure shows which row broke.
struct LouFiCase {
    const char* what;
    QString text;
    FeeCheckFields expected;
};

TEST(OutsideMessageTest, AppliesFeeCheckItemsInOrder)
{
    // Every case starts with the number "OLD". No expected result keeps it, so the number is
    // always either replaced or emptied.
    const QString current = QStringLiteral("OLD");
    // Any item starting with "kdy" fills the fourth field, with one "kdys_" removed. An empty
    // value sets its field to an empty string. Unknown and empty items are ignored.
    const LouFiCase cases[] = {
        {"all items, inpatient", "LouFi#xm_张三#xb_男#nl_45#kdys_李四#sfls_123#jcbj_zy",
            {"张三", "男", "45", "李四", "123"}},
        {"outpatient after inpatient keeps the number", "LouFi#sfls_7#jcbj_zy#jcbj_mz", {{}, {}, {}, {}, "7"}},
        {"outpatient alone: the field was emptied before the class came", "LouFi#sfls_7#jcbj_mz", {{}, {}, {}, {}, ""}},
        {"another class empties the number", "LouFi#sfls_7#jcbj_zy#jcbj_jz", {{}, {}, {}, {}, ""}},
        {"no class empties the number", "LouFi#xm_王五#sfls_7", {"王五", {}, {}, {}, ""}},
        {"number after the class", "LouFi#jcbj_zy#sfls_9#xm_赵六", {"赵六", {}, {}, {}, "9"}},
        {"later number replaces an earlier one", "LouFi#jcbj_zy#sfls_1#sfls_2", {{}, {}, {}, {}, "2"}},
        {"kdy item without kdys_", "LouFi#kdy李四", {{}, {}, {}, "kdy李四", ""}},
        {"kdys_ removed once", "LouFi#kdys_kdys_李", {{}, {}, {}, "kdys_李", ""}},
        {"empty values and unknown items", "LouFi#xm_#zz_1##xb_", {"", "", {}, {}, ""}},
        {"prefixes are case-sensitive", "LouFi#XM_张#Jcbj_zy#sfls_3", {{}, {}, {}, {}, ""}},
    };
    for (const LouFiCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(applyLouFi(c.text, FeeCheckFields {.patientNumber = current}), c.expected);
    }
}

TEST(OutsideMessageTest, LeavesFieldsTheTextDoesNotName)
{
    // jcbj_mz without an earlier jcbj_zy empties the number. Name and sex, which the text does not
    // mention, must survive unchanged.
    const FeeCheckFields before {.name = "原名", .sex = "女", .patientNumber = "5"};
    const FeeCheckFields after = applyLouFi("LouFi#nl_30#jcbj_mz", before);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.sex, before.sex);
    EXPECT_EQ(after.age, "30");
}

}  // namespace
}  // namespace rezori
