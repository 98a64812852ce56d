/*
 * Checks the report preview widget against a report prepared from the small FR3 fixture, with
 * enough finding lines for at least three pages. Before each test, init builds a fresh 900 by 700
 * preview, shows it and gives it that report; cleanup deletes it. Tests drive the preview through
 * its actions, looked up by their visible captions, and through the scroll area and canvas, found
 * by object name. They cover turning pages, the current page following the scroll position, the
 * zoom modes, the drawn ink, the signals that ask the owner to print, export or handle a double
 * click, and a preview that has no report.
 */
#include "ui/output/ReportPreview.h"
#include "output/layout/Fr3Reader.h"
#include "output/layout/ReportPreparer.h"
#include "ui/output/PreviewCanvas.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

using namespace rezori;

namespace {

// The small fixture layout with findings long enough for several pages.
PreparedReport threePageReport()
{
    // REZORI_TEST_FIXTURES is a string macro joined to the literal at compile time. A missing file
    // aborts the whole run through qFatal instead of failing one test.
    QFile file(QStringLiteral(REZORI_TEST_FIXTURES "/fr3/small.fr3"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    const Layout layout = readFr3(file.readAll());
    ReportFields fields;
    QStringList lines;
    // Forty numbered lines, 所见1 to 所见40, joined by newlines into the findings field, make the text
    // run over several pages; init then requires at least three.
    for (int i = 1; i <= 40; ++i)
        lines.append(QStringLiteral("所见%1").arg(i));
    fields.set("findings", lines.join("\n"));
    return prepareReport(layout, fields);
}

}  // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with a new preview that is shown and exposed on screen before the report is
    // set, so page rectangles and viewport sizes come from a real on-screen layout.
    void init()
    {
        preview = new ReportPreview;
        preview->resize(900, 700);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        preview->setReport(threePageReport());
        QVERIFY(preview->pageCount() >= 3);
    }

    // Deleting the preview after each test means no page or zoom state carries over to the next
    // test.
    void cleanup() { delete preview; }

    void startsOnTheFirstPageAndTurnsPages()
    {
        // The page label shows the current page over the page count, for example "1 / 3" for a
        // three-page report; contains() allows other text around it.
        auto* label = preview->findChild<QLabel*>("PageNumber");
        QCOMPARE(preview->currentPage(), 1);
        // On the first page the previous-page action is disabled; on the last page the next-page
        // action is.
        QVERIFY(!preview->action("上一页")->isEnabled());
        QVERIFY(label->text().contains(QStringLiteral("1 / %1").arg(preview->pageCount())));
        preview->action("下一页")->trigger();
        QCOMPARE(preview->currentPage(), 2);
        QVERIFY(preview->action("上一页")->isEnabled());
        preview->action("末页")->trigger();
        QCOMPARE(preview->currentPage(), preview->pageCount());
        QVERIFY(!preview->action("下一页")->isEnabled());
        preview->action("首页")->trigger();
        QCOMPARE(preview->currentPage(), 1);
        // A new report replaces the old one and starts at its first page.
        preview->action("末页")->trigger();
        preview->setReport(threePageReport());
        QCOMPARE(preview->currentPage(), 1);
    }

    void scrollingMakesThePageInViewCurrent()
    {
        auto* area = preview->findChild<QScrollArea*>("PreviewScrollArea");
        auto* canvas = preview->findChild<PreviewCanvas*>("PreviewCanvas");
        // pageRect counts pages from zero while currentPage counts from one. Scrolling 20 pixels
        // past the top of the second page makes that page current, so currentPage becomes 2.
        area->verticalScrollBar()->setValue(canvas->pageRect(1).top() + 20);
        QCOMPARE(preview->currentPage(), 2);
    }

    void zoomsToTheViewport()
    {
        auto* area = preview->findChild<QScrollArea*>("PreviewScrollArea");
        auto* canvas = preview->findChild<PreviewCanvas*>("PreviewCanvas");
        const QSize viewport = area->viewport()->size();
        // A new preview starts at scale 1.0.
        QCOMPARE(preview->scale(), 1.0);

        preview->action("整页显示")->trigger();
        // Whole-page fit: the first page's height must fit the viewport less the spacing above and
        // below it, with one pixel allowed for rounding.
        QVERIFY(canvas->pageRect(0).height() <= viewport.height() - 2 * PreviewZoom::kSpacing + 1);
        QVERIFY(canvas->pageRect(0).width() <= viewport.width());

        preview->action("页面宽度")->trigger();
        // Page-width fit: the page width equals the viewport width less the spacing on both sides,
        // within one pixel. The width is read after the zoom has been applied.
        QVERIFY(qAbs(canvas->pageRect(0).width() - (area->viewport()->width() - 2 * PreviewZoom::kSpacing)) <= 1);

        preview->action("多页显示")->trigger();
        QCOMPARE(canvas->pageRect(1).top(), canvas->pageRect(0).top());  // side by side
        // In multi-page mode the second page begins to the right of the first page's right edge.
        QVERIFY(canvas->pageRect(1).left() > canvas->pageRect(0).right());

        // From 100%, each zoom step changes the scale by 0.1. For example 1.0 becomes 1.1 after
        // zooming in, then 0.9 after two steps out. QCOMPARE on doubles uses a fuzzy comparison,
        // so the sums need not be exact.
        preview->action("100%")->trigger();
        const double actual = preview->scale();
        preview->action("放大")->trigger();
        QCOMPARE(preview->scale(), actual + 0.1);
        preview->action("缩小")->trigger();
        preview->action("缩小")->trigger();
        QCOMPARE(preview->scale(), actual - 0.1);
    }

    void drawsThePages()
    {
        auto* canvas = preview->findChild<PreviewCanvas*>("PreviewCanvas");
        // Only the first page's rectangle is grabbed, and every second pixel in both directions is
        // sampled until a dark one is found (lightness below 100 on Qt's 0 to 255 scale). The
        // corner pixel must still be white.
        const QImage shot = canvas->grab(canvas->pageRect(0)).toImage();
        bool inked = false;
        for (int y = 0; y < shot.height() && !inked; y += 2)
            for (int x = 0; x < shot.width() && !inked; x += 2)
                inked = shot.pixelColor(x, y).lightness() < 100;
        QVERIFY(inked);
        QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::white));  // the paper's margin
    }

    void asksItsOwnerToPrintAndExport()
    {
        // The preview does not print or export by itself; it emits signals for its owner. Print
        // emits printRequested once, and each export emits exportRequested with the format as its
        // first argument, in the order the actions were triggered.
        QSignalSpy print(preview, &ReportPreview::printRequested);
        QSignalSpy exported(preview, &ReportPreview::exportRequested);
        preview->action("打印")->trigger();
        preview->action("导出到JPG")->trigger();
        preview->action("导出到PDF文档")->trigger();
        QCOMPARE(print.count(), 1);
        QCOMPARE(exported.count(), 2);
        QCOMPARE(exported[0][0].value<ReportExportFormat>(), ReportExportFormat::Jpeg);
        QCOMPARE(exported[1][0].value<ReportExportFormat>(), ReportExportFormat::Pdf);

        QSignalSpy doubleClicked(preview, &ReportPreview::pageDoubleClicked);
        auto* canvas = preview->findChild<PreviewCanvas*>("PreviewCanvas");
        // Double-clicking the centre of the first page emits pageDoubleClicked with the one-based
        // page number 1.
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, canvas->pageRect(0).center());
        QCOMPARE(doubleClicked.count(), 1);
        QCOMPARE(doubleClicked.first().first().toInt(), 1);
    }

    void withoutAReportNothingCanBePrinted()
    {
        // A preview that never got a report, and is never shown, has no pages, so printing and
        // turning pages are disabled.
        ReportPreview empty;
        QCOMPARE(empty.pageCount(), 0);
        QVERIFY(!empty.action("打印")->isEnabled());
        QVERIFY(!empty.action("下一页")->isEnabled());
    }

private:
    // Owned by the test: created in init and deleted in cleanup for each test function.
    ReportPreview* preview = nullptr;
};

// QTEST_MAIN supplies a main() that creates a QApplication, which widget tests need. The moc
// include is needed because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(ReportPreviewTest)
#include "ReportPreviewTest.moc"
