#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace rezori {

struct CaseImages;

// The tab "检查图片": the six report pictures "图片[ 1 ]" … "图片[ 6 ]", the
// strip of every captured image (90 × 68, 2 pixels apart) and the large view
// of the picture last clicked. A double click on a thumbnail opens it in the
// desktop's viewer as "viewtmp.jpg" of the program directory; "另存到缓冲区"
// copies it into the capture buffer.
class CaseImagesPanel : public QWidget {
    Q_OBJECT

public:
    CaseImagesPanel(QString programDirectory, QWidget* parent = nullptr);

    void show(const CaseImages& images);
    void clear();
    // The file shown large; empty when none.
    const QString& shownFile() const { return shown_; }
    // "另存到缓冲区" of a thumbnail: the copy's path, empty when it failed.
    QString saveToBuffer(const QString& file);

signals:
    void message(const QString& text);

private:
    void showLarge(const QString& file);
    void openInViewer(QListWidgetItem* item);
    void stripMenu(const QPoint& position);

    QString programDirectory_;
    QList<QLabel*> reportBoxes_;
    QStringList reportFiles_;
    QListWidget* strip_ = nullptr;
    QLabel* large_ = nullptr;
    QString shown_;
};

}  // namespace rezori
