/*
 * Draws every page of a shared prepared report on a grey background, in a grid of columns_
 * columns. Each page is a white sheet with a dark shadow offset by 3 pixels, drawn at scale_ times
 * its 96-dpi pixel size. arrange is the only place that fixes the widget's size, which is why
 * setReport calls it with the current scale and columns. pageRect supplies the geometry shared by
 * painting, hit testing and the double-click signal, and every page takes the first page's size.
 */
#include "ui/output/PreviewCanvas.h"

#include "output/layout/PageRenderer.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace rezori {

PreviewCanvas::PreviewCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewCanvas"));
    setAutoFillBackground(false);
}

void PreviewCanvas::setReport(std::shared_ptr<const PreparedReport> report)
{
    report_ = std::move(report);
    arrange(scale_, columns_);
}

void PreviewCanvas::arrange(double scale, int columns)
{
    scale_ = scale;
    columns_ = qMax(1, columns);
    const int count = pageCount();
    // Example: 5 pages in 3 columns give 3 shown columns and 2 rows, while 1 page in 3 columns is
    // only one column wide.
    const int shownColumns = qMax(1, qMin(columns_, count));
    const int rows = (count + columns_ - 1) / columns_;
    const QSize page = pageSize();
    const int spacing = PreviewZoom::kSpacing;
    // With no pages, the page size is empty and rows is 0, so the canvas shrinks to twice the
    // spacing in each direction.
    setFixedSize(shownColumns * (page.width() + spacing) + spacing, qMax(1, rows) * (page.height() + spacing) + spacing);
    update();
}

int PreviewCanvas::pageCount() const
{
    return report_ ? static_cast<int>(report_->pages.size()) : 0;
}

QSize PreviewCanvas::pageSize() const
{
    if (pageCount() == 0)
        return {};
    // Every page gets the size measured from the first page, at 96 dpi, and then scaled.
    const QSize pixels = pagePixelSize(report_->pages.front(), 96);
    return QSize(qRound(pixels.width() * scale_), qRound(pixels.height() * scale_));
}

QRect PreviewCanvas::pageRect(int index) const
{
    if (index < 0 || index >= pageCount())
        return {};
    const QSize page = pageSize();
    const int spacing = PreviewZoom::kSpacing;
    const int column = index % columns_;
    const int row = index / columns_;
    return QRect(QPoint(spacing + column * (page.width() + spacing), spacing + row * (page.height() + spacing)), page);
}

int PreviewCanvas::pageAt(const QPoint& point) const
{
    for (int index = 0; index < pageCount(); ++index)
        if (pageRect(index).contains(point))
            return index;
    return -1;
}

void PreviewCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    for (int index = 0; index < pageCount(); ++index) {
        const QRect rect = pageRect(index);
        // Pages outside the repainted area are skipped, so a scroll repaints only the pages it
        // uncovers.
        if (!rect.intersects(event->rect()))
            continue;
        painter.fillRect(rect.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        // After the translate and scale, paintPage draws in unscaled page pixels, and the clip
        // keeps it inside the sheet.
        painter.scale(scale_, scale_);
        paintPage(painter, report_->pages[static_cast<std::size_t>(index)]);
        painter.restore();
    }
}

void PreviewCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = pageAt(event->position().toPoint());
    if (index >= 0)
        emit pageDoubleClicked(index, (event->position() - pageRect(index).topLeft()) / scale_);
}

}  // namespace rezori
