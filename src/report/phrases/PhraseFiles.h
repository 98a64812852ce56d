#pragma once

#include "report/phrases/ListFile.h"

#include <QString>
#include <QStringList>

namespace rezori {

// The smart phrase list "智能词库\Zerezuz超声词库.txt", the advice list
// "建议.lst" and the conclusion shortcuts "诊断结论.lst" of the program folder,
// found without regard to letter case.
QString smartPhraseFilePath(const QString& programDirectory);
QString adviceListPath(const QString& programDirectory);
QString conclusionShortcutsPath(const QString& programDirectory);

enum class SmartPhraseAddition {
    Added,
    EmptySelection,  // "selstring=空"
    NoFile,  // the list is only added to when it exists
};

// "添加选中词条到智能词库": the selection becomes the list's new last line(s).
// Throws Error when the file cannot be read (nothing is written then) or
// written.
SmartPhraseAddition addToSmartPhrases(ListFile& file, const QString& selection);

// The phrases a combo box offers from a list file: the advice list and the
// conclusion shortcuts.
class PhraseList {
public:
    explicit PhraseList(const QString& path) : file_(path) { }

    // Reloads the list; a missing file gives an empty list. Throws
    // Error(FileUnreadable): the list is empty then and is not saved until a
    // load succeeds.
    void load();
    const QStringList& entries() const { return entries_; }

    // "增加": adds the entry unless the list holds it; "删除": removes it
    // when the list holds it. Both save the list afterwards.
    void add(const QString& entry);
    void remove(const QString& entry);
    // Adds each line of a text, without its surrounding blanks, that is not
    // blank and not yet in the list; saves the list afterwards.
    void addLines(const QString& text);
    // "保存". Throws Error as ListFile::write does.
    void save() const;

private:
    void insert(const QString& entry);

    ListFile file_;
    QStringList entries_;
};

// The advice phrases of the advice combo box.
using AdviceList = PhraseList;

}  // namespace rezori
