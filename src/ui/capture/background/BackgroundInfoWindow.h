#pragma once

#include <QWidget>
#include <optional>

class QLabel;

namespace rezori {

struct BackgroundEntry;

// "后台采集信息提示": the current background entry while background capture
// is on. No title bar; it sits at the top left corner of the screen and is
// dragged by its body.
class BackgroundInfoWindow : public QWidget {
    Q_OBJECT

public:
    explicit BackgroundInfoWindow(QWidget* parent = nullptr);

    void showEntry(const std::optional<BackgroundEntry>& entry);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* name_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* count_ = nullptr;
    QPoint grabOffset_;
};

}  // namespace rezori
