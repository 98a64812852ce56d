#pragma once

#include <QStringList>

namespace rezori {

class NamedParameters;

namespace settings {

// The site's list of patient sources, kept as the named parameter "病人来源"
// with the sources joined by "|". Only "|" separates: a source whose name
// holds a blank stays one source.
class PatientSources {
public:
    explicit PatientSources(const NamedParameters& parameters) : parameters_(parameters) { }

    QStringList read() const;
    // Stores the list and returns it as read back.
    QStringList write(const QStringList& sources) const;

    static QStringList split(const QString& stored);
    static QString join(const QStringList& sources);

private:
    const NamedParameters& parameters_;
};

}  // namespace settings
}  // namespace rezori
