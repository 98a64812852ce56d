#pragma once

#include "output/layout/PreparedReport.h"
#include "output/layout/PreviewZoom.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace rezori {

class PreviewCanvas;

// The preview of a prepared report: its pages with a toolbar to zoom ("缩小",
// "放大", "100%", "整页显示", "页面宽度", "多页显示"), turn pages ("首页",
// "上一页", "下一页", "末页"), print ("打印") and export ("导出到JPG",
// "导出到PDF文档"). Printing and exporting are the owner's: the preview only
// asks for them, so the owner can check rights and count the print.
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

signals:
    void printRequested();
    void exportJpegRequested();
    void exportPdfRequested();
    void pageDoubleClicked(int page);  // 1-based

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
    void requestJpeg() { emit exportJpegRequested(); }
    void requestPdf() { emit exportPdfRequested(); }

    void relayout();
    void followScroll();
    void updateState();

    QToolBar* toolBar_;
    QScrollArea* scrollArea_;
    PreviewCanvas* canvas_;
    QLabel* pageLabel_;
    PreviewZoom zoom_;
    std::shared_ptr<const PreparedReport> report_;
    int currentPage_ = 0;
    bool turning_ = false;  // while showPage scrolls
};

}  // namespace rezori
