#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace rezori {

struct VideoAreaGeometry;

// The six report picture slots "图[ 1 ]" … "图[ 6 ]" under the heading
// "打印图片", placed where the screen layout puts them.
class ReportSlotArea : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSlotCount = 6;

    explicit ReportSlotArea(QWidget* parent = nullptr);

    int headingHeight() const;
    void applyLayout(const VideoAreaGeometry& geometry);

private:
    QLabel* heading_ = nullptr;
    std::array<QLabel*, kSlotCount> slots_ {};
};

}  // namespace rezori
