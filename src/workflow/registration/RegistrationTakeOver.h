#pragma once

#include <QSqlRecord>
#include <QString>
#include <optional>

namespace rezori {

class ExaminationRecord;
class PathMap;
class RecordView;

// What became of a take-over.
struct TakeOverResult {
    enum class Outcome {
        Done,  // the examination holds the registration; its state is 2
        NotCreated,  // no new examination (the user has been told why)
        NotSaved,  // the new examination could not be saved; the state is unchanged
        Failed,  // a database error after the save (message)
    };
    Outcome outcome = Outcome::NotCreated;
    QString message;
    // The new examination's scanned request form: nullopt when none is
    // registered, else the file to open (empty when it may not be opened).
    std::optional<QString> requestForm;
};

// "确定" of the registration list: a new examination for capture and
// writing, the registration's values in its fields, saved; only then does
// the registration become examined (state 2) and the examination record
// whether its request form was scanned. A new examination that cannot be
// created or saved stops the take-over: no values reach the examination
// that was open, and the registration's state stays as it was.
class RegistrationTakeOver {
public:
    RegistrationTakeOver(ExaminationRecord& record, RecordView& view, const PathMap& paths)
        : record_(record), view_(view), paths_(paths)
    {
    }

    TakeOverResult takeOver(const QSqlRecord& registration);

private:
    ExaminationRecord& record_;
    RecordView& view_;
    const PathMap& paths_;
};

}  // namespace rezori
