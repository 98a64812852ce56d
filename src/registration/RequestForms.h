#pragma once

#include <QString>
#include <optional>

namespace rezori {

class Connection;
class PathMap;

// Scanned request forms as the registration list and a taken-over
// registration open them. The root folder is `tValue` of vSqdPath; a form
// is opened only when it is an image file below that root that exists, so a
// row naming anything else (another folder, a program, a document) is never
// handed to the desktop's viewer; such rows are logged.
class RequestForms {
public:
    RequestForms(const Connection& connection, const PathMap& paths) : connection_(connection), paths_(paths) { }

    QString formRoot() const;
    // The local file of a registration's scanned form (SqdImg below the
    // root); empty when there is none or it may not be opened.
    QString registrationForm(const QString& accessionNumber) const;
    // An examination's scanned form (allpath of v_ScanSQD): nullopt when none
    // is registered, else its local file, empty when it may not be opened.
    std::optional<QString> examinationForm(const QString& csid) const;
    // The local file of a stored path, when it is an existing image below the root.
    QString openable(const QString& storedPath) const;

private:
    const Connection& connection_;
    const PathMap& paths_;
};

}  // namespace rezori
