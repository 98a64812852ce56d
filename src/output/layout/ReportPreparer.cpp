/*
 * Lays a layout's bands out onto prepared pages for one row (a report) or many rows (a list). For
 * each layout page, a Preparer opens a page with its header and prints the title chain. Next come
 * the data headers, the master data (once per row) and the data footers, in their designed
 * top-to-bottom order, then the summary and the closing footer. Each band is first placed, with
 * its texts resolved, stretched objects grown and the objects below them pushed down. It is then
 * put at the running y, and split across pages when it does not fit. Texts that use the page count
 * cause a second run with the count from the first.
 */
#include "output/layout/ReportPreparer.h"

#include "core/log/DailyLog.h"
#include "output/layout/BandHandlers.h"
#include "output/layout/LayoutExpression.h"
#include "output/layout/TextContent.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>

namespace rezori {

namespace {

// A damaged layout must not print without end.
constexpr std::size_t kMaxPages = 500;
// A list prints its rows on at most this many pages (some 30 000 rows on A4).
constexpr std::size_t kMaxListPages = 1000;
// Bounds the walk along child names, so a chain that leads back to itself prints at most 32 bands.
constexpr int kMaxChildChain = 32;
// Slack in pixels for position comparisons, so floating-point rounding cannot turn an exact fit or
// touching edges into an overflow.
constexpr double kTolerance = 0.01;

bool isText(const LayoutObject& object)
{
    return object.kind == LayoutObjectKind::Memo || object.kind == LayoutObjectKind::RichText;
}

bool overlapHorizontally(const QRectF& a, const QRectF& b)
{
    // The comparisons are strict, so objects that only touch edge to edge in x do not push each
    // other.
    return a.left() < b.right() && b.left() < a.right();
}

// A band ready to be put on a page: its height and its objects, placed
// relative to the band's top-left corner.
struct PlacedBand {
    double height = 0;
    std::vector<PreparedItem> items;
};

// The rows the master data prints: one for a report, many for a list.
struct DataRows {
    int count = 1;
    // Gives the values of a 0-based row.
    std::function<ReportFields(int row)> fields;
    // Stops both row iteration and the starting of new pages.
    std::size_t maxPages = kMaxPages;
};

class Preparer {
public:
    // Keeps a reference to rows, so rows must outlive the preparer. totalPages is the page count
    // that texts see.
    Preparer(const DataRows& rows, const QDateTime& now, int totalPages)
        : rows_(rows), now_(now), totalPages_(totalPages)
    {
    }

    void prepare(const LayoutPage& page);
    PreparedReport take() { return std::move(report_); }
    bool refersToTotalPages() const { return refersToTotalPages_; }
    int rowsPrinted() const { return rowsPrinted_; }

private:
    const LayoutBand* firstOf(BandKind kind) const;
    const LayoutBand* named(const QString& name) const;

    PreparedItem resolve(const LayoutObject& object);
    PlacedBand place(const LayoutBand& band);
    std::pair<PlacedBand, PlacedBand> split(const PlacedBand& band, double cut) const;

    void print(const LayoutBand* band);
    void printChain(const LayoutBand* band);
    void printRows(const LayoutBand* band);
    void moveTo(int row);
    void put(const PlacedBand& band);
    void startPage(bool withHeader);
    void finishPage(bool last);

    const DataRows& rows_;
    const QDateTime now_;
    const int totalPages_;
    bool refersToTotalPages_ = false;
    // Starts at the int maximum so that the smallest count across master data bands and layout
    // pages wins; with no master data it stays there.
    int rowsPrinted_ = std::numeric_limits<int>::max();
    // The row texts see: the first before the master data, the one printed
    // while it prints, the last after it.
    ReportFields fields_;
    // 1-based number of the current row, handed to expressions.
    int line_ = 1;
    // Full row count of each visible master data band, keyed by lower-case name, for expressions.
    QHash<QString, int> bandRows_;
    // Handler names already logged, so each handler that is not run is logged only once per
    // preparation.
    QSet<QString> loggedHandlers_;
    PreparedReport report_;

    const LayoutPage* page_ = nullptr;
    double left_ = 0;
    double top_ = 0;
    double bottom_ = 0;  // of the printable area
    double limit_ = 0;  // where the page footer starts
    double y_ = 0;
    double bodyTop_ = 0;  // below the page header
    double pageCapacity_ = 0;  // between page header and footer of a later page
    bool firstPage_ = true;
    const LayoutBand* reprintedHeader_ = nullptr;  // the data header of the master data printing now
};

const LayoutBand* Preparer::firstOf(BandKind kind) const
{
    for (const LayoutBand& band : page_->bands)
        if (band.kind == kind && band.visible)
            return &band;
    return nullptr;
}

const LayoutBand* Preparer::named(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const LayoutBand& band : page_->bands)
        if (band.name.compare(name, Qt::CaseInsensitive) == 0 && band.visible)
            return &band;
    return nullptr;
}

// A bound text takes its field's value as it is, even when expressions are allowed. Only an
// unbound memo with expressions is expanded. Rich text is always rebuilt from the object and the
// value. A missing field is logged and shows as empty.
PreparedItem Preparer::resolve(const LayoutObject& object)
{
    PreparedItem item{object, 0, nullptr};
    if (!isText(object))
        return item;
    // The current page number is the number of pages so far. It includes the page being filled,
    // because startPage pushes that page first, and it counts on across layout pages.
    const ExpressionContext context{
        fields_, now_, static_cast<int>(report_.pages.size()), totalPages_, line_, &bandRows_};
    const bool bound = !object.dataField.isEmpty();
    QString value;
    if (bound) {
        // An object without a dataset name reads the preparer's own dataset.
        const QString dataSet = object.dataSet.isEmpty() ? fields_.dataSetName() : object.dataSet;
        const std::optional<QString> field = fields_.value(dataSet, object.dataField);
        if (!field)
            WriteLog(QStringLiteral("报告格式"),
                QStringLiteral("%1 的数据字段不存在: %2.\"%3\"").arg(object.name, dataSet, object.dataField));
        value = field.value_or(QString());
    }
    if (object.kind == LayoutObjectKind::RichText) {
        item.richDocument = richDocument(object, value, bound);
    } else if (bound) {
        item.object.text = value;
    } else if (object.allowExpressions) {
        // The check uses the unexpanded text, so the flag is raised on every pass, including the
        // one that already knows the total.
        refersToTotalPages_ = refersToTotalPages_ || rezori::refersToTotalPages(object.text);
        item.object.text = expandExpressions(object.text, context);
    }
    return item;
}

PlacedBand Preparer::place(const LayoutBand& designed)
{
    // The handler works on this copy, so the designed band is never the one changed.
    LayoutBand band = designed;
    // When the handler returns false, the band prints as designed and the handler's name is logged
    // once.
    if (!band.onBeforePrint.isEmpty() && !runBeforePrintHandler(band, page_->bandWidth())
        && !loggedHandlers_.contains(band.onBeforePrint)) {
        loggedHandlers_.insert(band.onBeforePrint);
        WriteLog(QStringLiteral("报告格式"), QStringLiteral("不执行报告脚本: ") + band.onBeforePrint);
    }

    PlacedBand placed;
    std::vector<QRectF> designedRects;
    for (const LayoutObject& object : band.objects) {
        if (!object.visible)
            continue;
        PreparedItem item = resolve(object);
        // ActualHeight texts grow to fit their content but never shrink below their designed
        // height.
        if (isText(object) && object.stretch == StretchMode::ActualHeight) {
            const TextContent content(item);
            item.object.rect.setHeight(qMax(object.rect.height(), content.height()));
        }
        // Designed rectangles are kept beside the grown ones, because shifts compare the design
        // with the result.
        designedRects.push_back(object.rect);
        placed.items.push_back(std::move(item));
    }

    // Objects move down by the growth of the objects above them, in order
    // from the top, so that moves add up down the band.
    std::vector<std::size_t> order(placed.items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return designedRects[a].top() < designedRects[b].top(); });
    // An object moves down by the largest growth among objects whose designed bottom is at or
    // above its designed top and that overlap it in x. Earlier objects are already shifted, so
    // growth adds up down the band. For example, A at 0–20 growing to 0–50 moves B from 30–40 to
    // 60–70. C at 45–55 then moves 30 as well.
    for (std::size_t n = 0; n < order.size(); ++n) {
        PreparedItem& item = placed.items[order[n]];
        // A DontShift object stays where it is. Having perhaps grown, it can still push the
        // objects below it.
        if (item.object.shift == ShiftMode::DontShift)
            continue;
        double shift = 0;
        for (std::size_t m = 0; m < n; ++m) {
            const QRectF& above = designedRects[order[m]];
            const QRectF& now = placed.items[order[m]].object.rect;
            if (above.bottom() <= designedRects[order[n]].top() + kTolerance
                && overlapHorizontally(above, designedRects[order[n]]))
                shift = qMax(shift, now.bottom() - above.bottom());
        }
        item.object.rect.translate(0, shift);
    }

    placed.height = band.height;
    // A stretched band grows to its lowest object's bottom but never below its designed height.
    if (band.stretched)
        for (const PreparedItem& item : placed.items)
            placed.height = qMax(placed.height, item.object.rect.bottom());
    // MaxHeight objects reach down to the band's final height. The top is used as a floor, so an
    // object starting below that height keeps zero height instead of going negative.
    for (PreparedItem& item : placed.items)
        if (item.object.stretch == StretchMode::MaxHeight)
            item.object.rect.setBottom(qMax(item.object.rect.top(), placed.height));
    return placed;
}

// Cuts a placed band at `cut` pixels from its top. Objects wholly above the cut stay in the first
// part. A text crossing the cut is broken between lines and carries on at the top of the rest with
// its contentOffset advanced. Every other object is moved up by the cut.
std::pair<PlacedBand, PlacedBand> Preparer::split(const PlacedBand& band, double cut) const
{
    PlacedBand part{cut, {}};
    PlacedBand rest{band.height - cut, {}};
    // Objects that continue on the next page can be taller there than what
    // was left of them; the objects below them move down by the difference.
    std::vector<std::pair<QRectF, double>> grown;
    std::vector<QRectF> restDesigned;
    for (const PreparedItem& item : band.items) {
        const QRectF rect = item.object.rect;
        if (rect.bottom() <= cut + kTolerance) {
            part.items.push_back(item);
            continue;
        }
        PreparedItem next = item;
        // An object straddling the cut starts at 0 in the rest.
        next.object.rect.moveTop(qMax(0.0, rect.top() - cut));
        if (rect.top() < cut - kTolerance && isText(item.object)) {
            const TextContent content(item);
            // With the text at top 100, offset 0 and a cut at 130, breakAt is asked about content
            // position 30. The position it returns ends the part and starts the rest.
            const double end = content.breakAt(item.contentOffset + cut - rect.top());
            // When no line fits above the cut, the whole text goes to the rest.
            if (end > item.contentOffset) {
                PreparedItem shown = item;
                shown.object.rect.setHeight(end - item.contentOffset);
                part.items.push_back(shown);
                next.contentOffset = end;
                // A text 80 high with 20 shown continues 60 high.
                next.object.rect.setHeight(qMax(0.0, rect.height() - (end - item.contentOffset)));
            }
        }
        if (rect.top() < cut - kTolerance)
            grown.emplace_back(rect, next.object.rect.bottom() - (rect.bottom() - cut));
        restDesigned.push_back(rect);
        rest.items.push_back(std::move(next));
    }
    // Objects at or below a straddling object's designed bottom that overlap it in x move down by
    // its growth, the largest when there are several. The rest then grows to hold every object.
    for (std::size_t i = 0; i < rest.items.size(); ++i) {
        double shift = 0;
        for (const auto& [rect, growth] : grown)
            if (restDesigned[i].top() >= rect.bottom() - kTolerance && overlapHorizontally(rect, restDesigned[i]))
                shift = qMax(shift, growth);
        rest.items[i].object.rect.translate(0, shift);
        rest.height = qMax(rest.height, rest.items[i].object.rect.bottom());
    }
    return {part, rest};
}

// Moves band coordinates to page coordinates at the left margin and the current y, then advances y
// by the band's height.
void Preparer::put(const PlacedBand& band)
{
    PreparedPage& page = report_.pages.back();
    for (PreparedItem item : band.items) {
        item.object.rect.translate(left_, y_);
        page.items.push_back(std::move(item));
    }
    y_ += band.height;
}

void Preparer::startPage(bool withHeader)
{
    report_.pages.push_back(PreparedPage{page_->paperMm, {}});
    y_ = top_;
    const LayoutBand* footer = firstOf(BandKind::PageFooter);
    // The footer's room is reserved only where it prints; on the first page, only if
    // printOnFirstPage is set.
    limit_ = footer && (!firstPage_ || footer->printOnFirstPage) ? bottom_ - footer->height : bottom_;
    const LayoutBand* header = firstOf(BandKind::PageHeader);
    if (withHeader && header && (!firstPage_ || header->printOnFirstPage))
        put(place(*header));
    // While its master data prints, the reprinted data header follows the page header on every
    // page started.
    if (reprintedHeader_)
        put(place(*reprintedHeader_));
    // print compares y with bodyTop_ to tell whether a page is still fresh.
    bodyTop_ = y_;
}

void Preparer::finishPage(bool last)
{
    const LayoutBand* footer = firstOf(BandKind::PageFooter);
    if (footer && (!firstPage_ || footer->printOnFirstPage) && (!last || footer->printOnLastPage)) {
        const PlacedBand placed = place(*footer);
        // The footer sits at the bottom of the printable area wherever the content ended, at its
        // placed and possibly stretched height.
        y_ = bottom_ - placed.height;
        put(placed);
    }
    // First-page rules stop once the first page closes; prepare turns them back on for the next
    // layout page.
    firstPage_ = false;
}

void Preparer::print(const LayoutBand* band)
{
    if (!band)
        return;
    PlacedBand placed = place(*band);
    for (;;) {
        const double free = limit_ - y_;
        // Once maxPages pages exist no new page is started, and the band goes on the current page
        // whatever its height.
        if (placed.height <= free + kTolerance || report_.pages.size() >= rows_.maxPages) {
            put(placed);
            return;
        }
        // A band that fits a page of its own goes there, unless it may split;
        // a taller one is split between lines of its texts, starting here.
        const bool freshPage = y_ <= bodyTop_ + kTolerance;
        // A new page is started when 1 pixel or less is left, or when an unsplittable band would
        // fit a page of its own. On a fresh page the band is split instead, since moving it would
        // gain nothing.
        if (!freshPage && (free <= 1 || (!band->allowSplit && placed.height <= pageCapacity_))) {
            finishPage(false);
            startPage(true);
            continue;
        }
        auto [part, rest] = split(placed, qMax(0.0, free));
        if (part.items.empty()) {
            if (freshPage) {
                put(placed);  // not even a line fits on a page: print it cut off rather than loop
                return;
            }
            finishPage(false);
            startPage(true);
            continue;
        }
        put(part);
        finishPage(false);
        startPage(true);
        // The rest is placed below the new page's headers, and the loop goes on until it fits.
        placed = std::move(rest);
    }
}

void Preparer::printChain(const LayoutBand* band)
{
    // After each band comes the visible band its child names, matched without regard to case; an
    // empty child name ends the chain.
    for (int depth = 0; band && depth < kMaxChildChain; ++depth) {
        print(band);
        band = named(band->child);
    }
}

void Preparer::moveTo(int row)
{
    fields_ = rows_.fields(row);
    line_ = row + 1;
}

// The master data and its children once for each row, as long as the pages
// last; the rows that did not fit are logged.
void Preparer::printRows(const LayoutBand* band)
{
    int row = 0;
    // Rows stop once the page count reaches maxPages, even when the last row finished without
    // filling its page.
    for (; row < rows_.count && report_.pages.size() < rows_.maxPages; ++row) {
        moveTo(row);
        printChain(band);
    }
    if (row < rows_.count)
        WriteLog(QStringLiteral("报告格式"),
            QStringLiteral("超过 %1 页，只打印了 %2 行数据，共 %3 行").arg(rows_.maxPages).arg(row).arg(rows_.count));
    // The smallest count wins over several master data bands or layout pages.
    rowsPrinted_ = qMin(rowsPrinted_, row);
}

void Preparer::prepare(const LayoutPage& page)
{
    page_ = &page;
    firstPage_ = true;
    // Each layout page starts again at row 0, so its title reads the first row.
    moveTo(0);
    bandRows_.clear();
    // Expressions see each band's full row count, not only the rows that fitted.
    for (const LayoutBand& band : page.bands)
        if (band.kind == BandKind::MasterData && band.visible)
            bandRows_.insert(band.name.toLower(), rows_.count);
    left_ = millimetresToPixels(page.marginsMm.left());
    top_ = millimetresToPixels(page.marginsMm.top());
    bottom_ = millimetresToPixels(page.paperMm.height() - page.marginsMm.bottom());
    const LayoutBand* footer = firstOf(BandKind::PageFooter);
    const LayoutBand* pageHeader = firstOf(BandKind::PageHeader);
    // Room is reserved for both header and footer, whatever their first-page flags. A band no
    // taller than this moves to a new page instead of splitting.
    pageCapacity_ = bottom_ - top_ - (footer ? footer->height : 0) - (pageHeader ? pageHeader->height : 0);

    // With titleBeforeHeader the first page opens without its header, which is then put after the
    // title.
    startPage(!page.titleBeforeHeader);
    const std::size_t firstPage = report_.pages.size();
    printChain(firstOf(BandKind::ReportTitle));
    // The header follows the title, unless a title longer than the page has
    // gone on to the next page, which has its header.
    if (page.titleBeforeHeader && pageHeader && pageHeader->printOnFirstPage && report_.pages.size() == firstPage) {
        put(place(*pageHeader));
        bodyTop_ = y_;
    }

    std::vector<const LayoutBand*> data;
    for (const LayoutBand& band : page.bands)
        if (band.visible
            && (band.kind == BandKind::DataHeader || band.kind == BandKind::MasterData
                || band.kind == BandKind::DataFooter))
            data.push_back(&band);
    // Printing order follows the designed top. The stable sort keeps bands that share a top in
    // layout order.
    std::stable_sort(data.begin(), data.end(), [](const LayoutBand* a, const LayoutBand* b) { return a->top < b->top; });
    // A data header belongs to the master data below it.
    const LayoutBand* header = nullptr;
    for (const LayoutBand* band : data) {
        if (band->kind != BandKind::MasterData) {
            printChain(band);
            // A data footer clears the pending header, so a header only reprints for the master
            // data that directly follows it.
            header = band->kind == BandKind::DataHeader ? band : nullptr;
            continue;
        }
        reprintedHeader_ = header && header->reprintOnNewPage ? header : nullptr;
        printRows(band);
        reprintedHeader_ = nullptr;
        header = nullptr;
    }

    printChain(firstOf(BandKind::ReportSummary));
    finishPage(true);
}

PreparedList prepareWith(const Layout& layout, const DataRows& rows, const QDateTime& now, int totalPages,
    bool* refersToTotalPages)
{
    Preparer preparer(rows, now, totalPages);
    for (const LayoutPage& page : layout.pages)
        preparer.prepare(page);
    *refersToTotalPages = preparer.refersToTotalPages();
    // rowsPrinted_ stays at the int maximum without master data, and clamping turns it into the
    // full row count.
    const int rowsPrinted = qMin(rows.count, preparer.rowsPrinted());
    return {preparer.take(), rowsPrinted};
}

// Texts referring to the page count are prepared again once it is known.
PreparedList prepareRows(const Layout& layout, const DataRows& rows, const QDateTime& now)
{
    bool refersToTotalPages = false;
    // A first pass with total 1 is already right when it yields a single page, so only multi-page
    // output is prepared again.
    PreparedList prepared = prepareWith(layout, rows, now, 1, &refersToTotalPages);
    if (refersToTotalPages && prepared.report.pages.size() != 1)
        prepared = prepareWith(layout, rows, now, static_cast<int>(prepared.report.pages.size()), &refersToTotalPages);
    return prepared;
}

}  // namespace

PreparedReport prepareReport(const Layout& layout, const ReportFields& fields, const QDateTime& now)
{
    // A report is a one-row list under the ordinary page limit. The lambda holds fields by
    // reference, which is valid because preparation ends within this call.
    const DataRows row{1, [&fields](int) { return fields; }, kMaxPages};
    return prepareRows(layout, row, now).report;
}

PreparedList prepareListReport(const Layout& layout, const ListRows& rows, const QDateTime& now)
{
    // Lists may run to kMaxListPages pages. The lambda reads rows by reference, only during this
    // call.
    const DataRows list{rows.count(), [&rows](int row) { return rows.fields(row); }, kMaxListPages};
    return prepareRows(layout, list, now);
}

}  // namespace rezori
