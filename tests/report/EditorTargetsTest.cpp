#include "report/editor/EditorTargets.h"

#include <gtest/gtest.h>
#include <vector>

namespace rezori {
namespace {

using enum ReportEditorId;

struct TargetCase {
    const char* name;
    std::vector<ReportEditorId> presses;
    ReportEditorId target;  // where the toolbar, the phrase and symbol libraries act
    ReportEditorId menuTarget;  // where "add to library", default font, background and quick symbols act
};

class EditorTargetsTest : public ::testing::TestWithParam<TargetCase> { };

TEST_P(EditorTargetsTest, PressesMoveTheTwoReferences)
{
    EditorTargets targets;
    for (ReportEditorId editor : GetParam().presses)
        targets.mouseDown(editor);

    for (EditorAction action : {EditorAction::Formatting, EditorAction::Clipboard, EditorAction::SelectAll,
             EditorAction::DeleteSelection, EditorAction::PhraseLibrary, EditorAction::SymbolLibrary,
             EditorAction::MeasurementTable, EditorAction::VerticalOffset, EditorAction::LineSpacing})
        EXPECT_EQ(targets.editorFor(action), GetParam().target) << int(action);
    for (EditorAction action :
        {EditorAction::AddToSmartPhrases, EditorAction::AddToSymbols, EditorAction::SaveDefaultFont,
            EditorAction::BackgroundColour, EditorAction::QuickSymbols, EditorAction::SymbolWindow})
        EXPECT_EQ(targets.editorFor(action), GetParam().menuTarget) << int(action);
}

INSTANTIATE_TEST_SUITE_P(Presses, EditorTargetsTest,
    ::testing::Values(TargetCase {"AtStart", {}, Findings, Findings},
        TargetCase {"Conclusion", {Conclusion}, Conclusion, Conclusion},
        TargetCase {"BackToFindings", {Conclusion, Findings}, Findings, Findings},
        // A memo turns the menu target to the conclusion and leaves the
        // target editor where the last rich editor press put it.
        TargetCase {"AdviceAfterFindings", {Findings, Advice}, Findings, Conclusion},
        TargetCase {"CriticalValueAtStart", {CriticalValue}, Findings, Conclusion},
        TargetCase {"AdviceAfterConclusion", {Conclusion, Advice}, Conclusion, Conclusion},
        TargetCase {"FindingsAfterAdvice", {Advice, Findings}, Findings, Findings}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rezori
