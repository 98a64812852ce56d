#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <variant>

namespace rezori {

// The records of the station's message socket. A record is a text in GBK
// followed by one NUL byte, as the copy-data messages of outside programs
// carried it. A window message travels as ESC "WM_USER+<code>", which no
// copy-data text can start with, optionally followed by ":" and a text that
// stands for what the Windows program read from the registry on receiving
// it (the calling system's registration id "jhid" for 102).

// The largest record, in bytes without its NUL.
inline constexpr qsizetype kMaxRecordBytes = 64 * 1024;

// The window messages outside programs post to the workstation.
enum class WindowMessageCode : int {
    HisAnswerReady = 101,  // the HIS look-up has written its answer file
    OutsideCall = 102,  // the outside calling system calls a patient
};

struct CopyDataMessage {
    QString text;
};

struct WindowMessage {
    WindowMessageCode code;
    QString argument;
};

using StationMessage = std::variant<CopyDataMessage, WindowMessage>;

// The record of a copy-data text. Throws Error (InvalidArgument) for a text
// that starts with ESC, holds a NUL or is longer than a record may be.
QByteArray encodeCopyDataRecord(const QString& text);

// Throws Error (InvalidArgument) for an argument no record can carry.
QByteArray encodeWindowMessageRecord(WindowMessageCode code, const QString& argument = {});

// The window message a code names; nullopt for codes nobody posts.
std::optional<WindowMessageCode> windowMessageCodeFrom(int code);

// The message a record (without its NUL) carries; nullopt for a window
// message of an unknown code.
std::optional<StationMessage> decodeRecord(QByteArrayView record);

// Cuts the byte stream of one connection into records.
class RecordSplitter {
public:
    void append(QByteArrayView bytes);

    // The next complete record without its NUL, or nullopt when none is
    // complete. After an overflow it returns nothing more.
    std::optional<QByteArray> takeRecord();

    // Whether a record has grown beyond kMaxRecordBytes. The stream cannot be
    // trusted after that; the connection should be closed.
    bool overflowed() const { return overflowed_; }

private:
    QByteArray buffer_;
    qsizetype start_ = 0;  // where the first record not yet taken begins
    bool overflowed_ = false;
};

}  // namespace rezori
