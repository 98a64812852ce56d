/*
 * Turns the bytes of a ".fr3" layout into the Layout model. readFr3 inflates gzip input, parses
 * the XML with pugixml and walks the page, band and object elements. Each element is read through
 * an Attributes wrapper, which converts attribute text with the Fr3Values parsers and falls back
 * to a default when an attribute is absent or unreadable. Elements whose class is not in the band
 * or object tables are skipped. loadLayout wraps readFr3 and switches to a fallback layout,
 * logging why, when the file is missing, oversized, cannot be opened or is malformed.
 */
#include "output/layout/Fr3Reader.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/text/VclFontStyle.h"
#include "output/layout/Fr3Values.h"
#include "output/layout/Gzip.h"

#include <QFile>
#include <pugixml.hpp>

#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace rezori {

namespace {

// Layouts are a few hundred kilobytes at most, pictures included.
constexpr qsizetype kMaxLayoutBytes = 64 * 1024 * 1024;
// Lengths beyond this are damage, not design; they are clamped.
constexpr double kMaxLength = 100000;

// Element names are matched exactly and case-sensitively by classOf; a band of any other class is
// not read, and neither are its objects.
constexpr std::array<std::pair<const char*, BandKind>, 8> kBandClasses{{
    {"TfrxReportTitle", BandKind::ReportTitle},
    {"TfrxPageHeader", BandKind::PageHeader},
    {"TfrxHeader", BandKind::DataHeader},
    {"TfrxMasterData", BandKind::MasterData},
    {"TfrxFooter", BandKind::DataFooter},
    {"TfrxReportSummary", BandKind::ReportSummary},
    {"TfrxPageFooter", BandKind::PageFooter},
    {"TfrxChild", BandKind::Child},
}};

// Two memo classes share one kind; object elements of any other class are not read.
constexpr std::array<std::pair<const char*, LayoutObjectKind>, 6> kObjectClasses{{
    {"TfrxMemoView", LayoutObjectKind::Memo},
    {"TfrxSysMemoView", LayoutObjectKind::Memo},
    {"TfrxPictureView", LayoutObjectKind::Picture},
    {"TfrxLineView", LayoutObjectKind::Line},
    {"TfrxRichView", LayoutObjectKind::RichText},
    {"TfrxShapeView", LayoutObjectKind::Shape},
}};

template <typename T, std::size_t N>
std::optional<T> classOf(const pugi::xml_node& node, const std::array<std::pair<const char*, T>, N>& table)
{
    for (const auto& [name, kind] : table)
        if (std::strcmp(node.name(), name) == 0)
            return kind;
    return std::nullopt;
}

// The attributes of one element, read as the ".fr3" value types.
class Attributes {
public:
    explicit Attributes(const pugi::xml_node& node) : node_(node) {}

    // The view points into the pugixml document, so it is valid only while that document lives. A
    // present but empty attribute gives an empty view, not nullopt, so the callers below use their
    // fallback only for absent attributes or for values their parser rejects.
    std::optional<QByteArrayView> raw(const char* name) const
    {
        const pugi::xml_attribute attribute = node_.attribute(name);
        if (!attribute)
            return std::nullopt;
        return QByteArrayView(attribute.value(), static_cast<qsizetype>(std::strlen(attribute.value())));
    }

    QString text(const char* name, const QString& fallback = {}) const
    {
        const auto value = raw(name);
        return value ? fr3Text(*value) : fallback;
    }

    double length(const char* name, double fallback = 0) const
    {
        const auto value = raw(name);
        const auto number = value ? fr3Number(*value) : std::nullopt;
        // An unreadable number falls back; a readable one is clamped, so "1e9" gives 100000.
        return number ? qBound(-kMaxLength, *number, kMaxLength) : fallback;
    }

    bool flag(const char* name, bool fallback) const
    {
        const auto value = raw(name);
        const auto result = value ? fr3Bool(*value) : std::nullopt;
        // Values other than True or False, such as "1", count as absent.
        return result.value_or(fallback);
    }

    QColor color(const char* name, const QColor& fallback) const
    {
        const auto value = raw(name);
        const auto result = value ? fr3Color(*value) : std::nullopt;
        return result.value_or(fallback);
    }

    // The fallback's type is whatever convert returns, so each Fr3Values converter plugs in with
    // its own enum default.
    template <typename F>
    auto mapped(const char* name, F&& convert, decltype(convert(QByteArrayView())) fallback) const
    {
        const auto value = raw(name);
        return value ? convert(*value) : fallback;
    }

private:
    pugi::xml_node node_;
};

QFont readFont(const Attributes& attributes)
{
    QFont font(attributes.text("Font.Name", QStringLiteral("Arial")));
    font.setHintingPreference(QFont::PreferNoHinting);
    // A negative height is the character height in pixels, a positive one
    // the cell height; both are close enough to the pixel size.
    double pixels = std::abs(attributes.length("Font.Height", 0));
    // A zero or missing height uses Font.Size in points at 96 dpi: 10 pt gives 13.33, which rounds
    // to 13 px.
    if (pixels < 1)
        pixels = attributes.length("Font.Size", 10) * 96.0 / 72.0;
    font.setPixelSize(qBound(1, qRound(pixels), 2000));
    if (const auto style = attributes.raw("Font.Style")) {
        const auto bits = fr3Set(*style, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
        // The set names give bold 1, italic 2, underline 4 and strike-out 8, so
        // "[fsBold,fsUnderline]" becomes 5; a numeric value is masked to these four bits.
        applyVclFontStyles(font, VclFontStyles::fromInt(static_cast<int>(bits.value_or(0) & 0xF)));
    }
    return font;
}

LayoutFrame readFrame(const Attributes& attributes)
{
    LayoutFrame frame;
    if (const auto typ = attributes.raw("Frame.Typ"))
        frame.lines = fr3Set(*typ, {"ftLeft", "ftRight", "ftTop", "ftBottom"}).value_or(0) & 0xF;
    frame.width = qBound(0.0, attributes.length("Frame.Width", 1), 100.0);
    frame.color = attributes.color("Frame.Color", Qt::black);
    frame.style = attributes.mapped("Frame.Style", fr3PenStyle, Qt::SolidLine);
    return frame;
}

QString memoText(const Attributes& attributes)
{
    // The first attribute that is present wins even when it is empty, so an empty "Text" hides a
    // later "Memo.UTF8W".
    for (const char* name : {"Text", "Memo.UTF8W", "Memo.UTF8", "Memo.Text"})
        if (attributes.raw(name))
            return attributes.text(name);
    return {};
}

LayoutObject readObject(const pugi::xml_node& node, LayoutObjectKind kind)
{
    const Attributes attributes(node);
    LayoutObject object;
    object.kind = kind;
    object.name = attributes.text("Name");
    object.rect = QRectF(attributes.length("Left"), attributes.length("Top"), attributes.length("Width"),
        attributes.length("Height"));
    object.visible = attributes.flag("Visible", true);
    object.fill = attributes.color("Color", QColor());
    object.frame = readFrame(attributes);
    object.stretch = attributes.mapped("StretchMode", fr3StretchMode, StretchMode::DontStretch);
    object.shift = attributes.mapped("ShiftMode", fr3ShiftMode, ShiftMode::Always);

    // DataSetName is preferred; DataSet is used only when DataSetName is absent.
    object.dataSet = attributes.text("DataSetName", attributes.text("DataSet"));
    object.dataField = attributes.text("DataField");
    object.allowExpressions = attributes.flag("AllowExpressions", true);
    object.font = readFont(attributes);
    object.textColor = attributes.color("Font.Color", Qt::black);
    // The horizontal and vertical flags are combined, so missing attributes give AlignLeft |
    // AlignTop.
    object.alignment = attributes.mapped("HAlign", fr3HorizontalAlignment, Qt::AlignLeft)
        | attributes.mapped("VAlign", fr3VerticalAlignment, Qt::AlignTop);
    object.wordWrap = attributes.flag("WordWrap", true);
    object.gapX = qBound(0.0, attributes.length("GapX", 2), 1000.0);
    object.gapY = qBound(0.0, attributes.length("GapY", 1), 1000.0);
    object.lineSpacing = qBound(-100.0, attributes.length("LineSpacing", 2), 1000.0);

    switch (kind) {
    case LayoutObjectKind::Memo:
        object.text = memoText(attributes);
        break;
    case LayoutObjectKind::Picture:
        // Without PropData, or when no picture can be found in it, the object keeps a null image.
        if (const auto data = attributes.raw("Picture.PropData"))
            object.picture = fr3Picture(*data);
        object.stretched = attributes.flag("Stretched", true);
        object.keepAspectRatio = attributes.flag("KeepAspectRatio", true);
        object.center = attributes.flag("Center", false);
        break;
    case LayoutObjectKind::Line:
        object.diagonal = attributes.flag("Diagonal", false);
        break;
    case LayoutObjectKind::RichText:
        // Without PropData the rich text stays empty; fr3RichText also gives empty when the data
        // holds no "{\rtf".
        if (const auto data = attributes.raw("RichEdit.PropData"))
            object.richText = fr3RichText(*data);
        break;
    case LayoutObjectKind::Shape:
        object.shape = attributes.mapped("Shape", fr3ShapeKind, ShapeKind::Rectangle);
        break;
    }
    return object;
}

LayoutBand readBand(const pugi::xml_node& node, BandKind kind)
{
    const Attributes attributes(node);
    LayoutBand band;
    band.kind = kind;
    band.name = attributes.text("Name");
    band.top = attributes.length("Top");
    // A negative height becomes 0.
    band.height = qBound(0.0, attributes.length("Height"), kMaxLength);
    // Tag goes through length, so "3.7" becomes 3 and any value is clamped to ±100000 before the
    // cast; an unreadable tag is 0.
    band.tag = static_cast<int>(attributes.length("Tag"));
    band.visible = attributes.flag("Visible", true);
    band.stretched = attributes.flag("Stretched", false);
    band.allowSplit = attributes.flag("AllowSplit", false);
    band.printOnFirstPage = attributes.flag("PrintOnFirstPage", true);
    band.printOnLastPage = attributes.flag("PrintOnLastPage", true);
    band.reprintOnNewPage = attributes.flag("ReprintOnNewPage", false);
    band.child = attributes.text("Child");
    band.onBeforePrint = attributes.text("OnBeforePrint");
    // Only direct children are read, in document order, so objects keep the order of the file.
    for (const pugi::xml_node& child : node.children())
        if (const auto objectKind = classOf(child, kObjectClasses))
            band.objects.push_back(readObject(child, *objectKind));
    return band;
}

LayoutPage readPage(const pugi::xml_node& node)
{
    const Attributes attributes(node);
    LayoutPage page;
    page.name = attributes.text("Name");
    double width = qBound(10.0, attributes.length("PaperWidth", 210), 5000.0);
    double height = qBound(10.0, attributes.length("PaperHeight", 297), 5000.0);
    // Landscape swaps only when the paper is still taller than wide, so a file that already stores
    // landscape sizes keeps them: 297 × 210 stays as it is.
    if (attributes.text("Orientation") == QLatin1String("poLandscape") && width < height)
        std::swap(width, height);
    page.paperMm = QSizeF(width, height);
    // Margins never take more than the paper.
    const double left = qBound(0.0, attributes.length("LeftMargin", 10), width / 2 - 1);
    const double right = qBound(0.0, attributes.length("RightMargin", 10), width / 2 - 1);
    const double top = qBound(0.0, attributes.length("TopMargin", 10), height / 2 - 1);
    const double bottom = qBound(0.0, attributes.length("BottomMargin", 10), height / 2 - 1);
    page.marginsMm = QMarginsF(left, top, right, bottom);
    page.titleBeforeHeader = attributes.flag("TitleBeforeHeader", true);
    for (const pugi::xml_node& child : node.children())
        if (const auto bandKind = classOf(child, kBandClasses))
            page.bands.push_back(readBand(child, *bandKind));
    return page;
}

}  // namespace

Layout readFr3(const QByteArray& bytes)
{
    QByteArray xml = bytes;
    // Only input starting with the gzip signature is inflated, and inflation gives up past
    // kMaxLayoutBytes, so a small compressed file cannot expand without bound.
    if (isGzip(bytes)) {
        std::optional<QByteArray> inflated = gunzip(bytes, kMaxLayoutBytes);
        if (!inflated)
            throw Error(ErrorCode::MalformedFile, QStringLiteral("报告格式文件的压缩数据已损坏"));
        xml = std::move(*inflated);
    }
    // Attribute values keep their bytes: each is decoded on its own, as UTF-8
    // or, in older layouts, GBK.
    pugi::xml_document document;
    // Clearing parse_wconv_attribute keeps tabs and line breaks inside attribute values instead of
    // turning them into spaces. encoding_utf8 skips encoding detection, so GBK bytes reach fr3Text
    // as they are.
    const unsigned options = pugi::parse_default & ~pugi::parse_wconv_attribute;
    const pugi::xml_parse_result result = document.load_buffer(xml.constData(), static_cast<size_t>(xml.size()),
        options, pugi::encoding_utf8);
    if (!result)
        throw Error(ErrorCode::MalformedFile,
            QStringLiteral("报告格式文件无法解析: %1 (位置 %2)")
                .arg(QString::fromUtf8(result.description()))
                .arg(static_cast<qlonglong>(result.offset)));
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "TfrxReport") != 0)
        throw Error(ErrorCode::MalformedFile, QStringLiteral("不是报告格式文件: 根元素为 %1").arg(
            QString::fromUtf8(root.name())));

    Layout layout;
    // Only the root's direct TfrxReportPage children are pages; a file without any of them throws.
    for (const pugi::xml_node& child : root.children("TfrxReportPage"))
        layout.pages.push_back(readPage(child));
    if (layout.pages.empty())
        throw Error(ErrorCode::MalformedFile, QStringLiteral("报告格式文件中没有报告页"));
    return layout;
}

Layout loadLayout(const QString& path, Layout (*fallback)())
{
    QFile file(path);
    // Each fallback is logged with the path; an Error from readFr3 is caught, while any other
    // exception leaves loadLayout.
    if (!file.exists()) {
        WriteLog(QStringLiteral("报告格式"), QStringLiteral("报告格式文件不存在，使用内置格式: ") + path);
        return fallback();
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > kMaxLayoutBytes || !file.open(QIODevice::ReadOnly)) {
        WriteLog(QStringLiteral("报告格式"), QStringLiteral("报告格式文件无法读取，使用内置格式: ") + path);
        return fallback();
    }
    try {
        return readFr3(file.readAll());
    } catch (const Error& error) {
        WriteLog(QStringLiteral("报告格式"), error.message() + QStringLiteral("，使用内置格式: ") + path);
        return fallback();
    }
}

}  // namespace rezori
