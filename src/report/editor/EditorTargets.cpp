/*
 * Keeps the two references that decide which rich editor a report-page command acts on, and
 * updates them from mouse-downs. mouseDown looks the pressed editor up in one table: a rich editor
 * becomes the target, and each editor sets the menu target. editorFor looks the action up in a
 * second table to choose between the two references. Both tables are fixed at compile time, and
 * the references are the only state.
 */
#include "report/editor/EditorTargets.h"

#include <optional>

namespace rezori {

namespace {

// What a mouse-down in an editor makes of the two references; a memo leaves
// the target editor as it was.
struct PressRule {
    // The editor this rule applies to. There is one rule per editor.
    ReportEditorId editor;
    // Empty for the two plain memos, so pressing in them leaves target_ unchanged.
    std::optional<ReportEditorId> target;
    ReportEditorId menuTarget;
};

// A press in Advice or CriticalValue sends the menu commands to the conclusion. A press in a rich
// editor points both references at that editor.
constexpr PressRule kPressRules[] = {
    {ReportEditorId::Findings, ReportEditorId::Findings, ReportEditorId::Findings},
    {ReportEditorId::Conclusion, ReportEditorId::Conclusion, ReportEditorId::Conclusion},
    {ReportEditorId::Advice, std::nullopt, ReportEditorId::Conclusion},
    {ReportEditorId::CriticalValue, std::nullopt, ReportEditorId::Conclusion},
};

enum class Reference { Target, Menu };

struct ActionRule {
    EditorAction action;
    Reference reference;
};

// Commands that act on the current selection or insertion point follow the target editor.
// Menu-style commands follow the menu target.
constexpr ActionRule kActionRules[] = {
    {EditorAction::Formatting, Reference::Target},
    {EditorAction::Clipboard, Reference::Target},
    {EditorAction::SelectAll, Reference::Target},
    {EditorAction::DeleteSelection, Reference::Target},
    {EditorAction::PhraseLibrary, Reference::Target},
    {EditorAction::SymbolLibrary, Reference::Target},
    {EditorAction::MeasurementTable, Reference::Target},
    {EditorAction::VerticalOffset, Reference::Target},
    {EditorAction::LineSpacing, Reference::Target},
    {EditorAction::AddToSmartPhrases, Reference::Menu},
    {EditorAction::AddToSymbols, Reference::Menu},
    {EditorAction::SaveDefaultFont, Reference::Menu},
    {EditorAction::BackgroundColour, Reference::Menu},
    {EditorAction::QuickSymbols, Reference::Menu},
    {EditorAction::SymbolWindow, Reference::Menu},
};

}  // namespace

void EditorTargets::mouseDown(ReportEditorId editor)
{
    for (const PressRule& rule : kPressRules) {
        // An editor without a rule leaves both references as they were.
        if (rule.editor != editor)
            continue;
        if (rule.target)
            target_ = *rule.target;
        menuTarget_ = rule.menuTarget;
    }
}

ReportEditorId EditorTargets::editorFor(EditorAction action) const
{
    for (const ActionRule& rule : kActionRules) {
        if (rule.action == action)
            return rule.reference == Reference::Menu ? menuTarget_ : target_;
    }
    // Actions missing from the table use the target editor.
    return target_;
}

}  // namespace rezori
