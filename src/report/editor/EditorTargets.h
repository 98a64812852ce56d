#pragma once

namespace rezori {

// The four editors of the report page, named by their controls.
enum class ReportEditorId {
    Findings,  // r_t, rich
    Conclusion,  // r_bgts, rich
    Advice,  // R_JY_memo, plain
    CriticalValue,  // Memo_Other1, plain
};

// What a command of the report page acts on.
enum class EditorAction {
    Formatting,  // the formatting toolbar's style, alignment and bullet controls
    Clipboard,  // cut, copy, paste and undo, from the toolbar and the context menu
    SelectAll,  // "全选"
    DeleteSelection,  // "删除"
    PhraseLibrary,  // phrases inserted from "常用词条"
    SymbolLibrary,  // symbols inserted from the symbol library
    MeasurementTable,  // a table sent from "超声测量"
    VerticalOffset,  // superscript, subscript, normal
    LineSpacing,
    AddToSmartPhrases,  // "添加选中词条到智能词库"
    AddToSymbols,  // "添加选中字符到特殊符号"
    SaveDefaultFont,  // "将选中字符的字体设为默认"
    BackgroundColour,  // "设置编辑器底色"
    QuickSymbols,  // the quick-symbol labels
    SymbolWindow,
};

// Which rich editor receives what the commands insert or change. Two
// references decide: the target editor, the rich editor that last received a
// mouse-down, and the menu target, findings or conclusion, which a press in
// the advice or critical-value memo turns to the conclusion. Both start at
// the findings and persist across examinations.
class EditorTargets {
public:
    void mouseDown(ReportEditorId editor);

    // The rich editor (findings or conclusion) the action acts on.
    ReportEditorId editorFor(EditorAction action) const;

    ReportEditorId target() const { return target_; }
    ReportEditorId menuTarget() const { return menuTarget_; }

private:
    ReportEditorId target_ = ReportEditorId::Findings;
    ReportEditorId menuTarget_ = ReportEditorId::Findings;
};

}  // namespace rezori
