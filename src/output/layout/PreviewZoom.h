#pragma once

#include <QSize>
#include <QSizeF>

namespace rezori {

// How the preview sizes its pages: a zoom factor (1.0 = 100 %, a layout
// pixel a screen pixel), the whole page, the page width, or several pages
// side by side, each fitted to the viewport.
class PreviewZoom {
public:
    enum class Mode { Factor, WholePage, PageWidth, SeveralPages };

    static constexpr double kMinFactor = 0.1;
    static constexpr double kMaxFactor = 10;
    static constexpr double kStep = 0.1;
    static constexpr int kSpacing = 10;  // around and between pages, in screen pixels

    Mode mode() const { return mode_; }
    int columns() const { return mode_ == Mode::SeveralPages ? columns_ : 1; }

    // Zooming in or out starts from the scale shown now, whatever the mode.
    void zoomIn(double shownScale) { setFactor(shownScale + kStep); }
    void zoomOut(double shownScale) { setFactor(shownScale - kStep); }
    void setFactor(double factor);
    void setWholePage() { mode_ = Mode::WholePage; }
    void setPageWidth() { mode_ = Mode::PageWidth; }
    void setSeveralPages(int columns);

    // Screen pixels per layout pixel for pages of `page` layout pixels in a
    // viewport of `viewport` screen pixels.
    double scale(const QSizeF& page, const QSize& viewport) const;

private:
    Mode mode_ = Mode::Factor;
    double factor_ = 1;
    int columns_ = 2;
};

}  // namespace rezori
