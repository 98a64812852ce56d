#pragma once

#include "capture/background/BackgroundEntry.h"
#include "capture/background/BackgroundListFilter.h"

#include <QList>
#include <optional>

namespace rezori {

class Connection;

// The rows of tmpCap, one per background entry, and every statement on
// them. Failures throw Error(Database).
class BackgroundEntryTable {
public:
    static constexpr int kMaxSuffix = 99;

    explicit BackgroundEntryTable(const Connection& connection) : connection_(connection) { }

    // sp_tmpCap_Add_update as the program carries it, in one transaction:
    // a row with the entry's number made by the same room under the same
    // name is the same entry and is updated; a row of another entry keeps
    // its number, and the new entry takes the first free "-2", "-3" …
    // suffix on its number and its folder. tdate is stamped with `now` on
    // insert. Returns the entry as stored.
    BackgroundEntry addOrUpdate(const BackgroundEntry& entry, const QDateTime& now) const;

    std::optional<BackgroundEntry> find(const QString& number) const;
    QList<BackgroundEntry> list(const BackgroundListFilter& filter) const;

    void setImageCount(const QString& number, int count) const;
    void rename(const QString& number, const QString& name) const;
    void setUsed(const QString& number, bool used) const;
    // The row only: the entry's folder stays on disk.
    void remove(const QString& number) const;

private:
    // One attempt of addOrUpdate; throws Error(DuplicateKey) when another
    // station inserted the same number meanwhile.
    BackgroundEntry storeOnce(const BackgroundEntry& entry, const QDateTime& now) const;

    const Connection& connection_;
};

}  // namespace rezori
