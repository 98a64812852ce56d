#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <array>

namespace rezori {

// The six report picture slots, numbered 1 to 6, written as "rpt1.jpg" …
// "rpt6.jpg" when the examination is saved. One slot may be selected; the
// slot buttons act on it.
class ReportSlots : public QObject {
    Q_OBJECT

public:
    static constexpr int kCount = 6;

    using QObject::QObject;

    const QImage& picture(int slot) const { return pictures_[size_t(slot - 1)]; }
    const std::array<QImage, kCount>& pictures() const { return pictures_; }
    bool isEmpty(int slot) const { return picture(slot).isNull(); }
    // The first empty slot, 0 when all six are filled.
    int nextFree() const;

    void put(int slot, const QImage& picture);
    void clear(int slot);
    void clearAll();
    // Slot-to-slot: the target takes the picture and the source is emptied.
    void move(int from, int to);
    // The automatic centred crop; false, leaving the slot as it was, when the
    // slot is empty or the rectangle does not fit.
    bool crop(int slot, const QRect& area);

    // Each "rpt<N>.jpg" of the folder (any letter case) fills slot N; slots
    // without a readable file are empty.
    void loadReportPictures(const QString& folder);
    // "导入图片": false when the file is no readable picture.
    bool importPicture(int slot, const QString& file);
    // "导出图片": ".jpg" is appended when the chosen name lacks it; returns
    // the file written, empty when the slot is empty or the file could not be
    // written.
    QString exportPicture(int slot, const QString& chosenName) const;

    int selected() const { return selected_; }  // 0 = none
    void select(int slot);

signals:
    void slotChanged(int slot);
    void selectionChanged(int slot);

private:
    std::array<QImage, kCount> pictures_;
    int selected_ = 0;
};

}  // namespace rezori
