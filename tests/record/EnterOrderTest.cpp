/*
 * Checks enterTarget, which gives the field that Enter moves to from a named field and asks a
 * predicate whether each candidate can take the focus. Each case names the start, the expected
 * target and at most one field the predicate refuses, so skipping a disabled field can be traced:
 * from patient_cs_psource the target is patient_cs_bedno, or patient_cs_sjkeshi once
 * patient_cs_bedno is refused.
 */
#include "record/EnterOrder.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

struct EnterCase {
    const char* from;
    const char* to;  // "" when Enter does not move
    const char* cannotTakeFocus;  // one field that is disabled, or ""
};

class EnterOrderTest : public ::testing::TestWithParam<EnterCase> { };

TEST_P(EnterOrderTest, MovesToTheNextFieldThatCanTakeTheFocus)
{
    const EnterCase& step = GetParam();
    // With no blocked field the predicate accepts every field, because none of the names in the
    // cases is empty.
    const QString blocked = QString::fromLatin1(step.cannotTakeFocus);
    EXPECT_EQ(enterTarget(QString::fromLatin1(step.from), [&](const QString& field) { return field != blocked; }),
        QString::fromLatin1(step.to))
        << step.from << " with " << step.cannotTakeFocus << " disabled";
}

// An empty expected target means Enter moves nowhere, and patient_cs_age expects itself back.
// Start names are matched as written, including the mixed letter case of Patient_CS_BingQu and
// Patient_CS_CardNo.
INSTANTIATE_TEST_SUITE_P(Steps, EnterOrderTest,
    ::testing::Values(EnterCase {"patient_cs_id", "patient_cs_sex", ""},
        EnterCase {"patient_cs_sex", "patient_cs_age", ""}, EnterCase {"patient_cs_age", "patient_cs_age", ""},
        EnterCase {"patient_cs_name", "patient_cs_zhuyuanno", ""},
        EnterCase {"patient_cs_ageunit", "patient_cs_bedno", ""},
        EnterCase {"Patient_CS_BingQu", "patient_cs_sjkeshi", ""},
        EnterCase {"Patient_CS_CardNo", "patient_cs_sjkeshi", ""},
        EnterCase {"patient_cs_psource", "patient_cs_bedno", ""},
        EnterCase {"patient_cs_psource", "patient_cs_sjkeshi", "patient_cs_bedno"},
        EnterCase {"patient_cs_sqdoc", "patient_jianchadoc", ""},
        EnterCase {"patient_cs_sqdoc", "patient_baogaodoc", "patient_jianchadoc"},
        EnterCase {"patient_huizhendoc", "patient_linchunzhenduan", "patient_shenhedoc"},
        EnterCase {"patient_shenhedoc", "patient_linchunzhenduan", ""}, EnterCase {"patient_linchunzhenduan", "", ""},
        EnterCase {"patient_cs_zhuyuanno", "", ""}, EnterCase {"patient_telnum", "", ""}));

}  // namespace
}  // namespace rezori
