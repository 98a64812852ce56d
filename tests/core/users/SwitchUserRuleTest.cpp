#include "core/users/UserDirectory.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace rezori {
namespace {

// The current user is 11 and switches to 12. Only a released, printed
// examination saved by someone other than 12 holds the switch back; an empty
// DocGh stands for the current user.
TEST(SwitchUserRule, RefusedOnlyForAReleasedPrintedExaminationOfAnotherUser)
{
    const std::set<std::tuple<bool, int, QString>> refused {
        {true, 1, QString()},
        {true, 1, QStringLiteral("13")},
    };
    const QVariant printedCounts[] = {QVariant(), QVariant(0), QVariant(1)};
    for (bool reportState : {false, true}) {
        for (const QVariant& printed : printedCounts) {
            for (const QString& docGh : {QString(), QStringLiteral("12"), QStringLiteral("13")}) {
                const bool expected = refused.count({reportState, printed.isNull() ? -1 : printed.toInt(), docGh}) > 0;
                EXPECT_EQ(switchUserRefused(reportState, printed, docGh, QStringLiteral("11"), QStringLiteral("12")),
                    expected)
                    << "reportstate " << reportState << ", PrintedCount " << printed.toString().toStdString()
                    << ", DocGh \"" << docGh.toStdString() << '"';
            }
        }
    }
}

TEST(SwitchUserRule, AnEmptyDocGhIsTheCurrentUserSwitchingToThemselves)
{
    EXPECT_FALSE(switchUserRefused(true, 2, QStringLiteral(" "), QStringLiteral("12"), QStringLiteral("12")));
    EXPECT_TRUE(switchUserRefused(true, QStringLiteral("3"), QString(), QStringLiteral("11"), QStringLiteral("12")));
}

}  // namespace
}  // namespace rezori
