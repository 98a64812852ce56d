#include "output/layout/TextContent.h"

#include "report/rtf/RtfDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

#include <algorithm>

namespace rezori {

namespace {

constexpr double kNoWrapWidth = 1e6;
constexpr double kTolerance = 0.01;

double textWidth(const LayoutObject& object)
{
    return qMax(1.0, object.rect.width() - 2 * object.gapX);
}

// Reports are laid out and drawn with the glyphs of the font's character map,
// without OpenType substitutions: a PDF's text layer maps glyphs back to
// characters through that map only, and the CJK fonts swap digits and "…"
// after Latin letters for variants the map does not reach ("65mm×28mm" would
// read "65mm×  mm"). Complex scripts are still shaped.
QFont unshaped(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

}  // namespace

TextContent::TextContent(const PreparedItem& item) : item_(item)
{
    const LayoutObject& object = item.object;
    double y = object.gapY;
    if (item.richDocument) {
        const QTextDocument& document = *item.richDocument;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const double top = document.documentLayout()->blockBoundingRect(block).top();
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                lineEnds_.push_back(y + top + line.y() + line.height());
            }
        }
        std::sort(lineEnds_.begin(), lineEnds_.end());
        height_ = document.size().height() + 2 * object.gapY;
        return;
    }

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // Without wrapping, lines are aligned within the object when drawn, not
    // within the unbounded layout width.
    QTextOption option(object.wordWrap ? (object.alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft);
    option.setWrapMode(object.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    const double width = object.wordWrap ? textWidth(object) : kNoWrapWidth;
    bool first = true;
    for (const QString& paragraph : object.text.split(lineBreak)) {
        auto layout = std::make_unique<QTextLayout>(paragraph, unshaped(object.font));
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            if (!first)
                y += object.lineSpacing;
            first = false;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            lineEnds_.push_back(y);
        }
        layout->endLayout();
        paragraphs_.push_back(std::move(layout));
    }
    height_ = y + object.gapY;
}

TextContent::~TextContent() = default;

double TextContent::breakAt(double limit) const
{
    const auto after = std::upper_bound(lineEnds_.begin(), lineEnds_.end(), limit);
    return after == lineEnds_.begin() ? 0 : *std::prev(after);
}

void TextContent::draw(QPainter& painter, const QRectF& rect, double offset) const
{
    const LayoutObject& object = item_.object;
    double shift = 0;  // vertical alignment, for an object shown whole
    if (offset == 0 && height_ < rect.height()) {
        if (object.alignment & Qt::AlignVCenter)
            shift = (rect.height() - height_) / 2;
        else if (object.alignment & Qt::AlignBottom)
            shift = rect.height() - height_;
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.translate(rect.left() + object.gapX, rect.top() + shift - offset);
    if (item_.richDocument) {
        painter.translate(0, object.gapY);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, object.textColor);
        context.clip = QRectF(-object.gapX, offset - object.gapY - shift, rect.width(), rect.height());
        item_.richDocument->documentLayout()->draw(&painter, context);
    } else {
        // Only the lines in the rectangle are drawn: the clip hides the others
        // on paper, but a PDF would still carry their text.
        painter.setPen(object.textColor);
        const double visibleTop = offset - shift;
        const double visibleBottom = visibleTop + rect.height();
        for (const auto& layout : paragraphs_) {
            double x = 0;
            if (!object.wordWrap && layout->lineCount() > 0) {
                const double natural = layout->lineAt(0).naturalTextWidth();
                if (object.alignment & Qt::AlignHCenter)
                    x = (textWidth(object) - natural) / 2;
                else if (object.alignment & Qt::AlignRight)
                    x = textWidth(object) - natural;
            }
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                if (line.y() + line.height() > visibleTop + kTolerance && line.y() < visibleBottom - kTolerance)
                    line.draw(&painter, QPointF(x, 0));
            }
        }
    }
    painter.restore();
}

std::shared_ptr<const QTextDocument> richDocument(const LayoutObject& object, const QString& boundValue, bool bound)
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(unshaped(object.font));
    document->setDocumentMargin(0);
    if (bound)
        loadRichText(boundValue, *document);
    else
        readRtf(object.richText, *document);
    document->setTextWidth(textWidth(object));
    return document;
}

}  // namespace rezori
