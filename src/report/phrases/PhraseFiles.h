#pragma once

#include "report/phrases/ListFile.h"

#include <QString>
#include <QStringList>

namespace rezori {

// The smart phrase list "智能词库\Zerezuz超声词库.txt" and the advice list
// "建议.lst" of the program folder, found without regard to letter case.
QString smartPhraseFilePath(const QString& programDirectory);
QString adviceListPath(const QString& programDirectory);

enum class SmartPhraseAddition {
    Added,
    EmptySelection,  // "selstring=空"
    NoFile,  // the list is only added to when it exists
};

// "添加选中词条到智能词库": the selection becomes the list's new last line(s).
// Throws Error when the file cannot be read (nothing is written then) or
// written.
SmartPhraseAddition addToSmartPhrases(ListFile& file, const QString& selection);

// The advice phrases offered in the advice combo box.
class AdviceList {
public:
    explicit AdviceList(const QString& path) : file_(path) { }

    // Reloads the list; a missing file gives an empty list. Throws
    // Error(FileUnreadable): the list is empty then and is not saved until a
    // load succeeds.
    void load();
    const QStringList& entries() const { return entries_; }

    // "增加": adds the entry unless the list holds it; "删除": removes it
    // when the list holds it. Both save the list afterwards.
    void add(const QString& entry);
    void remove(const QString& entry);
    // "保存". Throws Error as ListFile::write does.
    void save() const;

private:
    ListFile file_;
    QStringList entries_;
};

}  // namespace rezori
