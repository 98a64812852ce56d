/*
 * Turns the chosen mode into screen pixels per layout pixel: a fixed factor rounded to hundredths,
 * or a fit of one page or several side by side into the viewport, always kept within 0.1 to 10.
 */
#include "output/layout/PreviewZoom.h"

#include <QtGlobal>

namespace rezori {

void PreviewZoom::setFactor(double factor)
{
    mode_ = Mode::Factor;
    factor_ = qBound(kMinFactor, qRound(factor * 100) / 100.0, kMaxFactor);
}

void PreviewZoom::setSeveralPages(int columns)
{
    mode_ = Mode::SeveralPages;
    columns_ = qMax(1, columns);
}

double PreviewZoom::scale(const QSizeF& page, const QSize& viewport) const
{
    if (mode_ == Mode::Factor || page.isEmpty())
        return factor_;
    const int n = columns();
    // Spacing goes before, between and after the n pages; for example two pages in a 1000-pixel
    // viewport share 970 pixels of width.
    const double width = (viewport.width() - (n + 1) * kSpacing) / (n * page.width());
    const double height = (viewport.height() - 2 * kSpacing) / page.height();
    const double fitted = mode_ == Mode::PageWidth ? width : qMin(width, height);
    return qBound(kMinFactor, fitted, kMaxFactor);
}

}  // namespace rezori
