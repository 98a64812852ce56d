#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <vector>

namespace rezori {

// One thumbnail of the strip: a captured image file of the examination folder.
struct StripImage {
    QString path;                    // full path of its "c*.jpg" file
    QImage thumbnail;                // 120 × 90; null until decoded or when unreadable
    int printSlot = 0;               // report slot it was sent to, 0 = "未打印"
    bool markedForDeletion = false;  // its file is deleted at the next save
};

// The captured-image strip of the open examination: the "c*.jpg" files of its
// folder in name order (letter case ignored, as Windows stations write
// "C1.JPG"), their thumbnails, print captions and deletion marks.
//
// Thumbnails are decoded on worker threads; each arrives through
// thumbnailChanged() and the strip is complete when thumbnailsReady() is
// emitted. Results of a load that was replaced meanwhile are dropped.
class ImageStrip : public QObject {
    Q_OBJECT

public:
    explicit ImageStrip(QObject* parent = nullptr);
    ~ImageStrip() override;

    // Empties the strip and lists the folder's captures. The capacity is
    // `capacity`, raised to the number of files when there are more.
    void load(const QString& folder, int capacity);
    void reload();
    void clear();
    // A capture just written to `path`; its picture is at hand, so nothing is
    // decoded. False (and nothing added) when the strip is full.
    bool addCapture(const QString& path, const QImage& picture);

    QString folder() const { return folder_; }
    int count() const { return int(images_.size()); }
    int capacity() const { return capacity_; }
    bool isFull() const { return count() >= capacity_; }
    bool thumbnailsPending() const { return pending_ > 0; }
    const StripImage& at(int index) const { return images_[size_t(index)]; }

    // The thumbnail last hovered, target of the context menu; -1 = none.
    int current() const { return current_; }
    void setCurrent(int index);

    // Captions this thumbnail "打印[slot]" and every other one that named the
    // slot "未打印".
    void setPrintSlot(int index, int slot);
    // Marking shows the deletion picture; restoring decodes the file again.
    void markForDeletion(int index);
    void restore(int index);
    QStringList filesMarkedForDeletion() const;
    // Moves a thumbnail to another place in the strip; captions follow the
    // new positions.
    void move(int from, int to);

signals:
    void reset();                      // every thumbnail replaced (load, clear)
    void added(int index);             // one capture appended
    void thumbnailChanged(int index);  // picture decoded or restored
    void captionChanged(int index);    // print caption or deletion mark
    void reordered();
    void thumbnailsReady();

private:
    void decode(int index);
    void decoded(quint64 generation, int index, const QString& path, const QImage& thumbnail);

    QThreadPool decoders_;
    std::vector<StripImage> images_;
    QString folder_;
    int capacity_ = 0;
    int current_ = -1;
    int pending_ = 0;
    quint64 generation_ = 0;
};

}  // namespace rezori
