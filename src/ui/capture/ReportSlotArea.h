#pragma once

#include <QWidget>

namespace rezori {

// The six report picture slots "图[ 1 ]" … "图[ 6 ]" under the heading
// "打印图片": two columns of three rows, slot 1 and 2 forming the first row.
class ReportSlotArea : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSlotCount = 6;

    ReportSlotArea(const QSize& slotSize, QWidget* parent = nullptr);
};

}  // namespace rezori
