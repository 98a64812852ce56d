#pragma once

#include <QImage>
#include <QMutex>
#include <atomic>
#include <chrono>

namespace rezori {

// The newest frame of the live picture. The streaming thread copies each
// frame in under a short lock; the user-interface thread takes the newest one
// to paint or to grab. While frozen the frame stays as it was, and arrivals
// are still counted so a stalled device shows.
class LatestFrame {
public:
    using Clock = std::chrono::steady_clock;

    struct Snapshot {
        QImage image;  // null before the first frame
        quint64 sequence = 0;  // the source's frame number
        Clock::time_point arrived;
    };

    // Streaming thread: copies a frame in. Returns true when the viewer
    // should be asked to repaint, that is when no request is pending yet.
    bool store(const uchar* pixels, int width, int height, qsizetype bytesPerLine, quint64 sequence);
    bool store(const QImage& image, quint64 sequence);

    // The newest frame, the frozen one while frozen.
    Snapshot newest() const;
    // The newest frame for painting; the next stored frame asks again.
    Snapshot takeForDisplay();

    void freeze();
    void resume();
    bool isFrozen() const;

    // When a frame last arrived (frozen or not); the epoch before the first.
    Clock::time_point lastArrival() const;
    quint64 framesReceived() const { return received_.load(std::memory_order_relaxed); }

    // Forgets the frame, e.g. when the device is closed.
    void clear();

private:
    QImage reusableBuffer(int width, int height);
    bool publish(QImage image, quint64 sequence);

    mutable QMutex mutex_;
    Snapshot newest_;
    QImage spare_;  // the previous frame, written over when nobody holds it any more
    bool frozen_ = false;
    Clock::time_point lastArrival_ {};
    std::atomic<quint64> received_ {0};
    std::atomic<bool> repaintPending_ {false};
};

}  // namespace rezori
