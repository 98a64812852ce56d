#pragma once

#include "output/layout/PreparedReport.h"
#include "output/layout/PreviewZoom.h"

#include <QWidget>

#include <memory>

namespace rezori {

// The pages of a prepared report drawn side by side and row by row at the
// preview's scale, on a grey desk. Sits in a scroll area; its size follows
// the pages.
class PreviewCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PreviewCanvas(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const PreparedReport> report);
    // Lays the pages out again for this scale and number of columns.
    void arrange(double scale, int columns);

    double scale() const { return scale_; }
    int pageCount() const;
    // Where page `index` (0-based) lies on the canvas.
    QRect pageRect(int index) const;
    // The page at a point of the canvas, or -1.
    int pageAt(const QPoint& point) const;

signals:
    // The page and the point on it in layout pixels.
    void pageDoubleClicked(int index, QPointF point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QSize pageSize() const;

    std::shared_ptr<const PreparedReport> report_;
    double scale_ = 1;
    int columns_ = 1;
};

}  // namespace rezori
