#pragma once

#include "output/layout/LayoutModel.h"

#include <QSizeF>

#include <memory>
#include <vector>

class QTextDocument;

namespace rezori {

// One object placed on a prepared page: the layout's object with its place on
// the page (pixels at 96 dpi from the paper's top-left corner) and its text
// resolved. A text that continues from the previous page starts
// `contentOffset` pixels into its content.
struct PreparedItem {
    LayoutObject object;
    double contentOffset = 0;
    std::shared_ptr<const QTextDocument> richDocument;  // rich text, shared by the pieces of a split object
};

struct PreparedPage {
    QSizeF paperMm;
    std::vector<PreparedItem> items;
};

struct PreparedReport {
    std::vector<PreparedPage> pages;
};

}  // namespace rezori
