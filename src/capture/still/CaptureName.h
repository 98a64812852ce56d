#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace rezori {

// Names of captured stills: "c" + the time as "hhmmss" + a random number
// 0..9998 without leading zeros + ".jpg", e.g. "c1432077.jpg". One generator
// serves the whole run, seeded once; a name already taken in the folder is
// drawn again, so a capture never writes over an older one. Safe to use from
// the capture workers.
class CaptureNameGenerator {
public:
    static constexpr int kRandomBound = 9999;  // numbers 0..9998
    static constexpr int kAttempts = 64;

    using RandomSource = std::function<int()>;  // a number 0..9998
    using Clock = std::function<QTime()>;

    // Without a source the numbers come from a generator seeded once here;
    // without a clock the local time is used.
    explicit CaptureNameGenerator(RandomSource random = {}, Clock clock = {});

    // The name for one capture at `time`.
    static QString nameFor(QTime time, int number);
    // True for the names of captured stills ("c*.jpg", case-insensitive).
    static bool isCaptureName(const QString& fileName);

    // A name free in `folder` (neither the file nor its temporary twin
    // exists), or nullopt after kAttempts draws that were all taken.
    std::optional<QString> freeName(const QString& folder);

private:
    QMutex mutex_;
    RandomSource random_;
    Clock clock_;
};

// The temporary name a still is written under before it is renamed; it does
// not match "c*.jpg", so a half-written file is never listed as a capture.
QString temporaryTwin(const QString& path);

// A still's write takes well under a second; a temporary twin this old was
// left by a station that stopped while writing.
inline constexpr int kStaleTwinSeconds = 600;

// Removes the temporary twins in `folder` last written more than
// kStaleTwinSeconds before `now`; returns how many.
int removeStaleTwins(const QString& folder, const QDateTime& now);

}  // namespace rezori
