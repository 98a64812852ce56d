/*
 * Locates the phrase files in the program folder and edits them through ListFile. PhraseList keeps
 * its entries in memory. add, addLines and remove change them and then write the whole list back,
 * so the list is loaded before any of them.
 */
#include "report/phrases/PhraseFiles.h"

#include "core/station/CaseInsensitivePath.h"

#include <QDir>

namespace rezori {

namespace {

QString programFile(const QString& programDirectory, const QString& relative)
{
    const QString found = findCaseInsensitive(programDirectory, relative);
    // When no case-insensitive match exists, the plain joined path is returned, so the file can
    // still be created there.
    return found.isEmpty() ? QDir(programDirectory).filePath(relative) : found;
}

}  // namespace

QString smartPhraseFilePath(const QString& programDirectory)
{
    return programFile(programDirectory, QStringLiteral("智能词库/Zerezuz超声词库.txt"));
}

QString adviceListPath(const QString& programDirectory)
{
    return programFile(programDirectory, QStringLiteral("建议.lst"));
}

QString conclusionShortcutsPath(const QString& programDirectory)
{
    return programFile(programDirectory, QStringLiteral("诊断结论.lst"));
}

SmartPhraseAddition addToSmartPhrases(ListFile& file, const QString& selection)
{
    if (selection.isEmpty())
        return SmartPhraseAddition::EmptySelection;
    std::optional<QStringList> lines = file.read();
    if (!lines)
        return SmartPhraseAddition::NoFile;
    *lines += listLines(selection);
    file.write(*lines);
    return SmartPhraseAddition::Added;
}

void PhraseList::load()
{
    entries_.clear();
    // Clearing first leaves the list empty if read throws; the ListFile then refuses saves until a
    // load succeeds.
    entries_ = file_.read().value_or(QStringList());
}

void PhraseList::add(const QString& entry)
{
    // Saves even when the entry was already in the list.
    insert(entry);
    save();
}

void PhraseList::addLines(const QString& text)
{
    for (const QString& line : listLines(text))
        insert(line.trimmed());
    save();
}

void PhraseList::insert(const QString& entry)
{
    if (!entry.isEmpty() && !entries_.contains(entry))
        entries_ << entry;
}

void PhraseList::remove(const QString& entry)
{
    entries_.removeOne(entry);
    save();
}

void PhraseList::save() const
{
    file_.write(entries_);
}

}  // namespace rezori
