#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace rezori {

// What went wrong, for callers that react differently to different failures.
enum class ErrorCode {
    FileMissing,  // a file that must exist does not
    FileUnreadable,  // a file exists but cannot be read
    FileUnwritable,  // a file cannot be written or replaced
    MalformedFile,  // a file's content cannot be parsed
    RootConflict,  // config.xml: a path names another root element
    Conversion,  // text that must be a number is not
    InvalidArgument,  // a caller passed something unusable
    Socket,  // a local or network socket failed
    Database,  // a connection or statement failed
    DuplicateKey,  // a row would repeat a unique value (an examination number, a user number)
};

// The one exception type of the program. The message is the Chinese text
// shown to the user or written to the daily log as it stands.
class Error : public std::exception {
public:
    Error(ErrorCode code, QString message);

    ErrorCode code() const noexcept { return code_; }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    ErrorCode code_;
    QString message_;
    QByteArray utf8_;
};

}  // namespace rezori
