/*
 * Builds the report preview: a toolbar of zoom, page-turning, export and print commands above a
 * scroll area holding a PreviewCanvas that draws the shared report's pages. Every zoom change or
 * resize goes through relayout, which arranges the canvas again at the current scale and scrolls
 * back to the current page. Scrolling by hand moves the current page through followScroll.
 * updateState then refreshes the page label and which commands are enabled. Print and export only
 * emit signals for the owner to act on.
 */
#include "ui/output/ReportPreview.h"

#include "output/layout/PageRenderer.h"
#include "ui/output/PreviewCanvas.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rezori {

ReportPreview::ReportPreview(QWidget* parent)
    : QWidget(parent),
      toolBar_(new QToolBar(this)),
      scrollArea_(new QScrollArea(this)),
      canvas_(new PreviewCanvas),
      pageLabel_(new QLabel(this))
{
    setObjectName(QStringLiteral("ReportPreview"));
    toolBar_->setObjectName(QStringLiteral("PreviewToolBar"));
    // Each toolbar action is named by its caption so that action() can find it; updateState looks
    // up the page-turning and print captions, so those actions must exist before its first call at
    // the end of the constructor.
    addAction(QStringLiteral("缩小"), &ReportPreview::zoomOut);
    addAction(QStringLiteral("放大"), &ReportPreview::zoomIn);
    addAction(QStringLiteral("100%"), &ReportPreview::actualSize);
    addAction(QStringLiteral("整页显示"), &ReportPreview::wholePage);
    addAction(QStringLiteral("页面宽度"), &ReportPreview::pageWidth);
    addAction(QStringLiteral("多页显示"), &ReportPreview::severalPages);
    toolBar_->addSeparator();
    addAction(QStringLiteral("首页"), &ReportPreview::firstPage);
    addAction(QStringLiteral("上一页"), &ReportPreview::previousPage);
    pageLabel_->setObjectName(QStringLiteral("PageNumber"));
    toolBar_->addWidget(pageLabel_);
    addAction(QStringLiteral("下一页"), &ReportPreview::nextPage);
    addAction(QStringLiteral("末页"), &ReportPreview::lastPage);
    toolBar_->addSeparator();
    exportMenu_ = new QMenu(QStringLiteral("导出"), this);
    for (const ReportExportEntry& entry : reportExportFormats()) {
        QAction* action = exportMenu_->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(action->text());
        // Each export entry is named by its text and emits the format it was built with.
        connect(action, &QAction::triggered, this, [this, format = entry.format] { emit exportRequested(format); });
    }
    auto* exportButton = new QToolButton(this);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    exportButton->setText(QStringLiteral("导出"));
    exportButton->setMenu(exportMenu_);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    toolBar_->addWidget(exportButton);
    addAction(QStringLiteral("打印"), &ReportPreview::requestPrint);

    scrollArea_->setObjectName(QStringLiteral("PreviewScrollArea"));
    scrollArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the canvas, which was created without a parent.
    scrollArea_->setWidget(canvas_);
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::followScroll);
    // The canvas counts pages from 0; the signal goes out 1-based.
    connect(canvas_, &PreviewCanvas::pageDoubleClicked, this, [this](int index, QPointF point) {
        emit pageDoubleClicked(index + 1, point);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(scrollArea_, 1);
    updateState();
}

QAction* ReportPreview::addAction(const QString& caption, void (ReportPreview::*slot)())
{
    QAction* action = toolBar_->addAction(caption);
    action->setObjectName(caption);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

QAction* ReportPreview::action(const QString& caption) const
{
    if (QAction* action = toolBar_->findChild<QAction*>(caption))
        return action;
    return exportMenu_->findChild<QAction*>(caption);
}

void ReportPreview::setReport(PreparedReport report)
{
    // The report is shared with the canvas, so both draw the same pages; the preview starts on
    // page 1, or on 0 when the report has no pages.
    report_ = std::make_shared<const PreparedReport>(std::move(report));
    canvas_->setReport(report_);
    currentPage_ = pageCount() > 0 ? 1 : 0;
    relayout();
    scrollArea_->verticalScrollBar()->setValue(0);
    updateState();
}

int ReportPreview::pageCount() const
{
    return report_ ? static_cast<int>(report_->pages.size()) : 0;
}

double ReportPreview::scale() const
{
    // Without pages there is no page size, so PreviewZoom gets empty sizes; otherwise the first
    // page, taken at 96 pixels per inch, is measured against the viewport.
    if (pageCount() == 0)
        return zoom_.scale({}, {});
    return zoom_.scale(pagePixelSize(report_->pages.front(), 96), scrollArea_->viewport()->size());
}

void ReportPreview::showPage(int page)
{
    if (pageCount() == 0)
        return;
    // Out-of-range pages are clamped: with 5 pages, showPage(7) shows page 5 and showPage(0) shows
    // page 1.
    currentPage_ = qBound(1, page, pageCount());
    // The last pages may not scroll to the top; they stay current all the same.
    const QRect rect = canvas_->pageRect(currentPage_ - 1);
    // Setting the scroll bar fires followScroll at once; turning_ stops it from replacing the page
    // just chosen.
    turning_ = true;
    scrollArea_->verticalScrollBar()->setValue(rect.top() - PreviewZoom::kSpacing);
    scrollArea_->horizontalScrollBar()->setValue(rect.left() - PreviewZoom::kSpacing);
    turning_ = false;
    updateState();
}

void ReportPreview::zoomOut()
{
    // The step starts from the scale now shown, which in a fit mode depends on the viewport.
    zoom_.zoomOut(scale());
    relayout();
}

void ReportPreview::zoomIn()
{
    zoom_.zoomIn(scale());
    relayout();
}

void ReportPreview::actualSize()
{
    zoom_.setFactor(1);
    relayout();
}

void ReportPreview::wholePage()
{
    zoom_.setWholePage();
    relayout();
}

void ReportPreview::pageWidth()
{
    zoom_.setPageWidth();
    relayout();
}

void ReportPreview::severalPages()
{
    zoom_.setSeveralPages(2);
    relayout();
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fit modes depend on the viewport size, so a resize arranges the pages again.
    relayout();
}

void ReportPreview::relayout()
{
    // The page is kept before arranging, because the canvas changing size can move the scroll bar
    // and let followScroll change currentPage_.
    const int page = currentPage_;
    canvas_->arrange(scale(), zoom_.columns());
    if (page > 0)
        showPage(page);
}

// The page at the top of the view is the current one.
void ReportPreview::followScroll()
{
    if (pageCount() == 0 || turning_)
        return;
    // The current page is the last one whose top lies within two spacings below the view's top.
    // With a spacing of 10 and page tops at 10 and 1100, a scroll value of 1085 gives 1105, so
    // page 2 is current.
    const int top = scrollArea_->verticalScrollBar()->value() + 2 * PreviewZoom::kSpacing;
    for (int index = pageCount() - 1; index >= 0; --index)
        if (canvas_->pageRect(index).top() <= top) {
            currentPage_ = index + 1;
            break;
        }
    updateState();
}

void ReportPreview::addToolBarRow(QToolBar* row)
{
    // Relies on the layout set in the constructor; each row goes straight under the preview's
    // toolbar, so a later row sits above an earlier one.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(toolBar_) + 1, row);
}

void ReportPreview::setPrintAllowed(bool allowed)
{
    printAllowed_ = allowed;
    updateState();
}

void ReportPreview::updateState()
{
    const int count = pageCount();
    // The label reads, for example, " 3 / 5 ". Without pages currentPage_ is 0, so page turning,
    // print and export are all disabled.
    pageLabel_->setText(count ? QStringLiteral(" %1 / %2 ").arg(currentPage_).arg(count) : QString());
    for (const char* caption : {"首页", "上一页"})
        action(QString::fromUtf8(caption))->setEnabled(currentPage_ > 1);
    for (const char* caption : {"下一页", "末页"})
        action(QString::fromUtf8(caption))->setEnabled(currentPage_ < count);
    action(QStringLiteral("打印"))->setEnabled(count > 0 && printAllowed_);
    exportMenu_->setEnabled(count > 0);
}

}  // namespace rezori
