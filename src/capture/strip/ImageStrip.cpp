/*
 * Keeps the strip's image list on the user-interface thread and decodes thumbnails on its own
 * thread pool. Each load or clear raises generation_. Every decode posts its result back tagged
 * with the generation it started under, so results of a replaced load are dropped. pending_ counts
 * the current generation's outstanding decodes, and thumbnailsReady() fires when it reaches zero.
 * Results are matched by path when a move has shifted the indexes.
 */
#include "capture/strip/ImageStrip.h"

#include "capture/strip/ThumbnailDecoder.h"
#include "core/station/CaseInsensitivePath.h"

#include <QDir>
#include <algorithm>

namespace rezori {

ImageStrip::ImageStrip(QObject* parent) : QObject(parent) { }

// The queued decodes are dropped and the running ones awaited, because their lambdas capture this.
ImageStrip::~ImageStrip()
{
    // Posted results die with this object; running decodes must finish first.
    decoders_.clear();
    decoders_.waitForDone();
}

void ImageStrip::load(const QString& folder, int capacity)
{
    // Drops decodes not yet started for the previous folder. Results of those already running are
    // filtered by generation.
    decoders_.clear();
    ++generation_;
    folder_ = folder;
    images_.clear();
    current_ = -1;
    for (const QString& name : filesMatching(folder, QStringLiteral("c*.jpg")))
        images_.push_back(StripImage{QDir(folder).filePath(name)});
    // Capacity 20 with 25 files gives 25, so an overfull folder loads whole but is full at once.
    capacity_ = std::max(capacity, count());
    pending_ = 0;
    emit reset();
    for (int index = 0; index < count(); ++index)
        decode(index);
    // With no files no decode is started, so readiness is announced here.
    if (pending_ == 0)
        emit thumbnailsReady();
}

void ImageStrip::reload()
{
    load(folder_, capacity_);
}

void ImageStrip::clear()
{
    decoders_.clear();
    ++generation_;
    folder_.clear();
    images_.clear();
    current_ = -1;
    pending_ = 0;
    emit reset();
}

// The given picture is thumbnailed directly; pending_ and the thread pool are untouched.
bool ImageStrip::addCapture(const QString& path, const QImage& picture)
{
    if (isFull())
        return false;
    images_.push_back(StripImage{path, thumbnailOf(picture)});
    emit added(count() - 1);
    return true;
}

void ImageStrip::setCurrent(int index)
{
    // Any out-of-range index, -1 included, means none.
    current_ = index >= 0 && index < count() ? index : -1;
}

// `index` is not range-checked. If image 2 holds slot 1, setPrintSlot(4, 1) sets image 2 to 0 and
// image 4 to 1, emitting captionChanged for both.
void ImageStrip::setPrintSlot(int index, int slot)
{
    for (int other = 0; other < count(); ++other) {
        if (other != index && images_[size_t(other)].printSlot == slot) {
            images_[size_t(other)].printSlot = 0;
            emit captionChanged(other);
        }
    }
    images_[size_t(index)].printSlot = slot;
    emit captionChanged(index);
}

void ImageStrip::markForDeletion(int index)
{
    images_[size_t(index)].markedForDeletion = true;
    emit captionChanged(index);
}

void ImageStrip::restore(int index)
{
    images_[size_t(index)].markedForDeletion = false;
    emit captionChanged(index);
    // Restoring raises pending_ again, so thumbnailsReady() is emitted once more when this decode
    // lands.
    decode(index);
}

QStringList ImageStrip::filesMarkedForDeletion() const
{
    QStringList files;
    for (const StripImage& image : images_) {
        if (image.markedForDeletion)
            files << image.path;
    }
    return files;
}

// From 1 to 3 turns [A,B,C,D] into [A,C,D,B]. Print slots and marks travel with their entries, and
// the moved item becomes current.
void ImageStrip::move(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    const auto begin = images_.begin();
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else
        std::rotate(begin + to, begin + from, begin + from + 1);
    current_ = to;
    emit reordered();
}

void ImageStrip::decode(int index)
{
    // Counted on this thread before the worker starts; decoded() decrements it only for the
    // current generation.
    ++pending_;
    const quint64 generation = generation_;
    const QString path = images_[size_t(index)].path;
    // The worker gets the path by value and touches no member; the result comes back through a
    // queued call on this object's thread.
    decoders_.start([this, generation, index, path] {
        const QImage thumbnail = decodeThumbnail(path);
        QMetaObject::invokeMethod(
            this, [=, this] { decoded(generation, index, path, thumbnail); }, Qt::QueuedConnection);
    });
}

void ImageStrip::decoded(quint64 generation, int index, const QString& path, const QImage& thumbnail)
{
    // A stale result leaves pending_ alone, since load and clear reset it to 0.
    if (generation != generation_)
        return;
    // A move while decoding shifts indexes; the path finds the thumbnail.
    if (index >= count() || images_[size_t(index)].path != path) {
        // The path is searched only when the recorded index no longer holds it. A path that is
        // gone still counts down pending_.
        const auto found = std::find_if(images_.begin(), images_.end(), [&](const StripImage& image) { return image.path == path; });
        index = found == images_.end() ? -1 : int(found - images_.begin());
    }
    if (index >= 0) {
        images_[size_t(index)].thumbnail = thumbnail;
        emit thumbnailChanged(index);
    }
    if (--pending_ == 0)
        emit thumbnailsReady();
}

}  // namespace rezori
