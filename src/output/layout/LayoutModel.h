#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace rezori {

// A report layout as the ".fr3" file describes it. Lengths are pixels at
// 96 dpi (1 cm = 37.7953), except the paper size and margins, which are in
// millimetres. Object positions are relative to their band.

enum class LayoutObjectKind { Memo, Picture, Line, RichText, Shape };

// How a text object's height follows its content.
enum class StretchMode {
    DontStretch,
    ActualHeight,  // grows to the height of its text
    MaxHeight,  // grows to the bottom of its band
};

// Whether an object moves down when an object above it grows.
enum class ShiftMode { DontShift, Always, WhenOverlapped };

enum class ShapeKind { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond, Diagonal1, Diagonal2 };

// The frame's sides, as the bits of "Frame.Typ".
enum FrameLine : unsigned { FrameLeft = 0x1, FrameRight = 0x2, FrameTop = 0x4, FrameBottom = 0x8 };

struct LayoutFrame {
    unsigned lines = 0;  // FrameLine bits
    double width = 1;
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

struct LayoutObject {
    LayoutObjectKind kind = LayoutObjectKind::Memo;
    QString name;
    QRectF rect;
    bool visible = true;
    QColor fill;  // invalid: not filled
    LayoutFrame frame;
    StretchMode stretch = StretchMode::DontStretch;
    ShiftMode shift = ShiftMode::Always;

    // Memos and rich text. A memo's text may hold expressions in brackets; an
    // object bound to a field ("DataField") shows that field instead.
    QString text;
    QString dataSet;
    QString dataField;
    bool allowExpressions = true;
    QFont font;  // sized in pixels
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    double gapX = 2;
    double gapY = 1;
    double lineSpacing = 2;

    // Pictures.
    QImage picture;
    bool stretched = true;  // scaled into the object; otherwise drawn at its own size
    bool keepAspectRatio = true;
    bool center = false;

    // Lines: horizontal when the height is 0, vertical when the width is 0.
    bool diagonal = false;

    ShapeKind shape = ShapeKind::Rectangle;

    // Rich text: the RTF the layout stores (a bound field replaces it).
    QByteArray richText;
};

enum class BandKind {
    ReportTitle,
    PageHeader,
    DataHeader,
    MasterData,
    DataFooter,
    ReportSummary,
    PageFooter,
    Child,
};

struct LayoutBand {
    BandKind kind = BandKind::MasterData;
    QString name;
    double top = 0;  // position in the designer, which orders the data bands
    double height = 0;
    int tag = 0;
    bool visible = true;
    bool stretched = false;  // grows with its objects
    bool allowSplit = false;  // may start on a page it does not fit and continue on the next
    bool printOnFirstPage = true;  // page header and footer
    bool printOnLastPage = true;
    bool reprintOnNewPage = false;  // a data header: again on each page its master data continues on
    QString child;  // name of the child band printed right after this one
    QString onBeforePrint;  // the script handler the layout names; see BandHandlers
    std::vector<LayoutObject> objects;
};

struct LayoutPage {
    QString name;
    QSizeF paperMm{210, 297};
    QMarginsF marginsMm{10, 10, 10, 10};
    bool titleBeforeHeader = true;
    std::vector<LayoutBand> bands;

    // Width of the printable area in pixels: the width of the bands.
    double bandWidth() const;
};

class Layout {
public:
    std::vector<LayoutPage> pages;
    bool builtIn = false;  // the compiled-in layout, used when a file could not be loaded

    // Objects and bands by name, compared without regard to letter case as
    // the layout designer does; nullptr when the layout has none.
    LayoutObject* find(const QString& name);
    const LayoutObject* find(const QString& name) const;
    LayoutBand* findBand(const QString& name);

    // Each returns false and changes nothing when the layout has no such
    // object (or the object is of another kind).
    bool setText(const QString& name, const QString& text);
    bool setPicture(const QString& name, const QImage& picture);
    bool loadPicture(const QString& name, const QString& path);  // false also when the file is no picture
    bool setFont(const QString& name, const QFont& font);
    bool setFontSize(const QString& name, double points);  // as the font settings give it, in points
    bool setBandTag(const QString& name, int tag);
    // Shows the band holding the object (a band the designer hid until it
    // has something to show); false when no band holds it.
    bool showBandOf(const QString& objectName);

    // Every memo and rich-text object, for settings that apply to all of them.
    template <typename F>
    void forEachTextObject(F&& f)
    {
        for (LayoutPage& page : pages)
            for (LayoutBand& band : page.bands)
                for (LayoutObject& object : band.objects)
                    if (object.kind == LayoutObjectKind::Memo || object.kind == LayoutObjectKind::RichText)
                        f(object);
    }
};

// Pixels at 96 dpi for millimetres.
double millimetresToPixels(double mm);

}  // namespace rezori
