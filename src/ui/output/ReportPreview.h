#pragma once

#include "output/layout/PreparedReport.h"
#include "output/layout/ReportExportFormats.h"
#include "output/layout/PreviewZoom.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;

namespace rezori {

class PreviewCanvas;

// The preview of a prepared report: its pages with a toolbar to zoom ("缩小",
// "放大", "100%", "整页显示", "页面宽度", "多页显示"), turn pages ("首页",
// "上一页", "下一页", "末页"), print ("打印") and the export menu "导出".
// Printing and exporting are the owner's: the preview only asks for them, so
// the owner can check rights and count the print.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);

    // Replaces what is shown; the first page is shown.
    void setReport(PreparedReport report);
    const PreparedReport* report() const { return report_.get(); }

    int pageCount() const;
    int currentPage() const { return currentPage_; }  // 1-based; 0 without pages
    void showPage(int page);

    const PreviewZoom& zoom() const { return zoom_; }
    double scale() const;  // screen pixels per layout pixel as shown now
    QAction* action(const QString& caption) const;
    QToolBar* toolBar() const { return toolBar_; }
    // Adds a row of the owner's controls under the preview's toolbar.
    void addToolBarRow(QToolBar* row);
    // Whether "打印" may be used (a report to print is needed as well).
    void setPrintAllowed(bool allowed);

signals:
    void printRequested();
    void exportRequested(rezori::ReportExportFormat format);
    void pageDoubleClicked(int page, QPointF point);  // 1-based; the point in layout pixels

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* addAction(const QString& caption, void (ReportPreview::*slot)());
    void zoomOut();
    void zoomIn();
    void actualSize();
    void wholePage();
    void pageWidth();
    void severalPages();
    void firstPage() { showPage(1); }
    void previousPage() { showPage(currentPage_ - 1); }
    void nextPage() { showPage(currentPage_ + 1); }
    void lastPage() { showPage(pageCount()); }
    void requestPrint() { emit printRequested(); }

    void relayout();
    void followScroll();
    void updateState();

    QToolBar* toolBar_;
    QScrollArea* scrollArea_;
    PreviewCanvas* canvas_;
    QLabel* pageLabel_;
    QMenu* exportMenu_ = nullptr;
    PreviewZoom zoom_;
    std::shared_ptr<const PreparedReport> report_;
    int currentPage_ = 0;
    bool turning_ = false;  // while showPage scrolls
    bool printAllowed_ = true;
};

}  // namespace rezori
