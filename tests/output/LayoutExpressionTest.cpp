/*
 * Checks expandExpressions, which replaces each bracketed expression in a layout text with its
 * value and leaves the text around it alone. Each case pairs a text with its expected expansion.
 * All cases run against the same fixed fields, a print time of 2026-12-13 08:05:03, and page 2 of
 * 3.
 */
#include "output/layout/LayoutExpression.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

struct ExpressionCase {
    const char* text;
    const char* expected;
};

class LayoutExpression : public ::testing::TestWithParam<ExpressionCase> {
protected:
    static ReportFields fields()
    {
        ReportFields fields;
        fields.set("Name", QStringLiteral("张三丰"));
        fields.set("baogaoriqi", QStringLiteral("2026-03-05 14:07:09"));
        fields.set("age", QStringLiteral("42"));
        // A field that is present but null expands to nothing, e.g. [db."age"][db."empty"]岁 gives
        // 42岁.
        fields.set("empty", QString());
        return fields;
    }
};

TEST_P(LayoutExpression, Expands)
{
    const ReportFields data = fields();
    const ExpressionContext context{data, QDateTime(QDate(2026, 12, 13), QTime(8, 5, 3)), 2, 3};
    EXPECT_EQ(expandExpressions(QString::fromUtf8(GetParam().text), context), QString::fromUtf8(GetParam().expected));
}

// Copy and Pos count characters from 1: Copy(name, 2, 2) on 张三丰 takes the second and third
// characters, and Pos('丰', name) gives 3. + adds when both sides read as numbers (42 + 1 = 43) and
// joins text otherwise ('第' + 1 gives 第1). In FormatDateTime mm is the month and nn the minute, so
// 2026-03-05 14:07:09 gives 2026年03月05日 14:07. A doubled quote inside a string stands for one
// quote.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutExpression,
    ::testing::Values(
        // fields, in both spellings, with the letter case of the database ignored
        ExpressionCase{"姓名:[db.\"name\"]", "姓名:张三丰"},
        ExpressionCase{"[<db.\"NAME\">]岁", "张三丰岁"},
        ExpressionCase{"[db.\"age\"][db.\"empty\"]岁", "42岁"},
        // variables
        ExpressionCase{"打印时间:[Date] [Time]", "打印时间:2026-12-13 08:05:03"},
        ExpressionCase{"第[Page#]页 共[TotalPages#]页", "第2页 共3页"},
        // functions and operators
        ExpressionCase{"[Copy(<db.\"name\">, 2, 2)]", "三丰"},
        ExpressionCase{"[UpperCase('abc') + LowerCase('XY')]", "ABCxy"},
        ExpressionCase{"[Trim('  a b  ')]|", "a b|"},
        ExpressionCase{"[Length(<db.\"name\">)]", "3"},
        ExpressionCase{"[Pos('丰', <db.\"name\">)]", "3"},
        ExpressionCase{"[db.\"age\" + 1]", "43"},
        ExpressionCase{"['第' + 1]", "第1"},
        ExpressionCase{"[Page# + 1]", "3"},
        ExpressionCase{"[FormatDateTime('yyyy年mm月dd日 hh:nn', <db.\"baogaoriqi\">)]", "2026年03月05日 14:07"},
        ExpressionCase{"[DateToStr(<db.\"baogaoriqi\">)]", "2026-03-05"},
        ExpressionCase{"['it''s']", "it's"},
        // unknown or broken expressions render empty; the rest of the text stays
        ExpressionCase{"a[db.\"missing\"]b", "ab"},
        ExpressionCase{"a[other.\"name\"]b", "ab"},
        ExpressionCase{"a[ShowMessage('x')]b", "ab"},
        ExpressionCase{"a[Copy('x')]b", "ab"},
        ExpressionCase{"a[FormatDateTime('yyyy', <db.\"name\">)]b", "ab"},
        ExpressionCase{"a[(1 + ]b", "ab"},
        ExpressionCase{"a[]b", "ab"},
        // brackets that open nothing are text
        ExpressionCase{"[未闭合", "[未闭合"},
        ExpressionCase{"甲]乙", "甲]乙"},
        ExpressionCase{"['a]b']", "a]b"}));

TEST(LayoutExpressionDepth, DeepNestingRendersEmptyInsteadOfOverflowing)
{
    const ReportFields fields;
    const ExpressionContext context{fields, QDateTime::currentDateTime(), 1, 1};
    // The expression is nested 100000 parentheses deep. It expands to empty instead of recursing
    // without limit, and the x after it still prints.
    const QString deep = QStringLiteral("[") + QString(100000, u'(') + QStringLiteral("1") + QString(100000, u')')
        + QStringLiteral("]x");
    EXPECT_EQ(expandExpressions(deep, context), QStringLiteral("x"));
}

}  // namespace
}  // namespace rezori
