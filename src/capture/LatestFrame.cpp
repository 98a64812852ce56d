/*
 * Hands the live picture from the streaming thread to the user-interface thread with two images.
 * store copies the pixels into a reused RGB32 image, and publish swaps it in as the newest frame
 * under the mutex, keeping the displaced image as the spare for the next copy. A repaint flag lets
 * only the first frame after each takeForDisplay ask for a repaint. The freeze flag stops the
 * frame from being replaced while arrivals are still stamped.
 */
#include "capture/LatestFrame.h"

#include <cstring>

namespace rezori {

QImage LatestFrame::reusableBuffer(int width, int height)
{
    // Only the streaming thread touches spare_. Once nobody else holds the
    // previous frame it is written over, which saves an allocation a frame.
    QImage buffer = std::move(spare_);
    spare_ = QImage();
    if (buffer.isDetached() && buffer.width() == width && buffer.height() == height
        && buffer.format() == QImage::Format_RGB32)
        return buffer;
    return QImage(width, height, QImage::Format_RGB32);
}

bool LatestFrame::store(const uchar* pixels, int width, int height, qsizetype bytesPerLine, quint64 sequence)
{
    {
        QMutexLocker lock(&mutex_);
        // Checked before copying, so a frozen picture costs no copy, yet the arrival is still
        // stamped so the stall check sees the device sending.
        if (frozen_) {
            lastArrival_ = Clock::now();
            received_.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
    }
    QImage frame = reusableBuffer(width, height);
    if (frame.isNull())
        return false;
    const qsizetype rowBytes = qsizetype(width) * 4;
    // When the strides match, one memcpy copies every row; otherwise each row's width × 4 bytes
    // are copied and the source padding is skipped (720 wide: 2880 bytes a row).
    if (bytesPerLine == frame.bytesPerLine()) {
        std::memcpy(frame.bits(), pixels, size_t(bytesPerLine) * height);
    } else {
        for (int row = 0; row < height; ++row)
            std::memcpy(frame.scanLine(row), pixels + row * bytesPerLine, size_t(rowBytes));
    }
    return publish(std::move(frame), sequence);
}

bool LatestFrame::store(const QImage& image, quint64 sequence)
{
    return publish(image.convertToFormat(QImage::Format_RGB32), sequence);
}

bool LatestFrame::publish(QImage image, quint64 sequence)
{
    {
        QMutexLocker lock(&mutex_);
        lastArrival_ = Clock::now();
        received_.fetch_add(1, std::memory_order_relaxed);
        // The freeze may have been set after store's first check; the copied frame then becomes
        // the spare and the shown frame stays.
        if (frozen_) {
            spare_ = std::move(image);
            return false;
        }
        std::swap(newest_.image, image);
        newest_.sequence = sequence;
        newest_.arrived = lastArrival_;
    }
    // Done outside the lock because only the streaming thread touches spare_.
    spare_ = std::move(image);
    // exchange returns the old flag, so only the first frame after takeForDisplay returns true;
    // later ones return false until the next paint.
    return !repaintPending_.exchange(true);
}

LatestFrame::Snapshot LatestFrame::newest() const
{
    QMutexLocker lock(&mutex_);
    return newest_;
}

LatestFrame::Snapshot LatestFrame::takeForDisplay()
{
    // Cleared before reading, so a frame stored meanwhile sets it again and asks for another
    // repaint instead of being missed.
    repaintPending_.store(false);
    return newest();
}

void LatestFrame::freeze()
{
    QMutexLocker lock(&mutex_);
    frozen_ = true;
}

void LatestFrame::resume()
{
    QMutexLocker lock(&mutex_);
    frozen_ = false;
}

bool LatestFrame::isFrozen() const
{
    QMutexLocker lock(&mutex_);
    return frozen_;
}

LatestFrame::Clock::time_point LatestFrame::lastArrival() const
{
    QMutexLocker lock(&mutex_);
    return lastArrival_;
}

void LatestFrame::clear()
{
    QMutexLocker lock(&mutex_);
    newest_ = Snapshot();
    lastArrival_ = {};
    repaintPending_.store(false);
}

}  // namespace rezori
