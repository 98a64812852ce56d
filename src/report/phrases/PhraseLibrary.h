#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace rezori {

class Connection;
struct TLoginQX;

// One row of the phrase library.
struct Phrase {
    int cid = 0;
    QString text;  // cvalue, may hold several lines
    QString className;  // c_Class
};

// The phrase library "常用词条": the table citiao of the template database,
// shared by every station. Classes exist only as values of c_Class.
// Changing the library needs the right to edit the shared template
// libraries (B_EnableEditMod). Database failures throw Error(Database) and
// leave the library as it was.
class PhraseLibrary {
public:
    explicit PhraseLibrary(const Connection& templateConnection);

    std::vector<Phrase> all() const;
    std::vector<Phrase> inClass(const QString& className) const;
    // The class names, trimmed, each once.
    QStringList classes() const;

    // Each returns the message shown instead of the change when it is
    // refused; nothing is written then. A cid of no row changes nothing.
    std::optional<QString> add(const TLoginQX& user, const QString& text, const QString& className);
    std::optional<QString> modify(const TLoginQX& user, int cid, const QString& text, const QString& className);
    std::optional<QString> remove(const TLoginQX& user, int cid);

private:
    const Connection& connection_;
};

}  // namespace rezori
