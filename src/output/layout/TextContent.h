#pragma once

#include "output/layout/PreparedReport.h"

#include <QRectF>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

namespace rezori {

// A memo's or rich-text object's content laid out in the object's width:
// what preparation measures to stretch and split objects and what the
// renderer draws, so both agree line for line. Lengths in pixels at 96 dpi;
// content coordinates start at the object's top (the gap included).
class TextContent {
public:
    explicit TextContent(const PreparedItem& item);
    ~TextContent();
    TextContent(const TextContent&) = delete;
    TextContent& operator=(const TextContent&) = delete;

    double height() const { return height_; }

    // The last line end at or above `limit`: where a page may cut the
    // content. 0 when not even the first line fits.
    double breakAt(double limit) const;

    // Draws the content from `offset` on into the rectangle, clipped to it.
    void draw(QPainter& painter, const QRectF& rect, double offset) const;

private:
    const PreparedItem& item_;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;  // memos
    std::vector<double> lineEnds_;
    double height_ = 0;
};

// The document of a rich-text object: its stored RTF, or the value of the
// field it is bound to (RTF or plain text), in the object's font.
std::shared_ptr<const QTextDocument> richDocument(const LayoutObject& object, const QString& boundValue,
    bool bound);

}  // namespace rezori
