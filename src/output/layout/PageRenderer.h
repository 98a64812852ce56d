#pragma once

#include "output/layout/PreparedReport.h"

#include <QImage>

class QPainter;

namespace rezori {

// Paints a prepared page with the painter's coordinates in layout pixels
// (96 dpi) from the paper's top-left corner; the caller scales the painter to
// its device (a widget, a printer, a PDF writer or an image). Paints no
// background.
void paintPage(QPainter& painter, const PreparedPage& page);

// The page's size in device pixels at `dpi` (A4 at 200 dpi: 1654 x 2339).
QSize pagePixelSize(const PreparedPage& page, double dpi);

// The page on white at `dpi`, with that resolution recorded in the image.
QImage renderPage(const PreparedPage& page, double dpi);

}  // namespace rezori
