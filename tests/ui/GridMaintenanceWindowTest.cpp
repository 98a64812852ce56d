/*
 * Tests the measurement-grid maintenance window over a fresh station folder: one window loads a
 * template, the test drags the frame's corner and then crops, and a second window opened
 * afterwards on the same config must start from the stored rectangle. The shared state between the
 * two windows is only the TSystemParams object and the measurement folder.
 */
#include "core/config/SystemParams.h"
#include "core/station/StationFolder.h"
#include "ui/report/measurement/GridMaintenanceWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

namespace rezori {

// "测量表格维护" over a new station's templates.
class GridMaintenanceWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Dragging the frame's corner resizes it, "裁剪" keeps its rectangle for
    // the template and shows the cut picture; the next window starts from it.
    void theCutRectangleIsKeptForTheTemplate()
    {
        QTemporaryDir folder;
        // Fills the temporary folder from the source data directory so that config.xml and the 测量
        // templates exist before any window reads them.
        ensureStationFolder(folder.path(), QStringLiteral(REZORI_SOURCE_DATA_DIR));
        TSystemParams params(QDir(folder.path()).filePath(QStringLiteral("config.xml")));
        const QString measurements = QDir(folder.path()).filePath(QStringLiteral("测量"));
        {
            // The inner scope destroys this window before the stored values are read and before
            // the second window is built from them.
            GridMaintenanceWindow window(params, measurements);
            window.show();
            QVERIFY(window.choose(QStringLiteral("心脏.tab")));
            QCOMPARE(window.frame(), QRect(0, 0, 20, 20));
            // The canvas is reached through the hint label: its parent holds the scroll area whose
            // widget receives the mouse events.
            auto* canvas = window.findChild<QLabel*>(QStringLiteral("CropHint"))->parentWidget()->findChild<QScrollArea*>()->widget();
            // A hover exactly on the bottom-right corner of the 20 × 20 frame, with no button
            // held, is what makes the resize hint appear.
            QMouseEvent hover(QEvent::MouseMove, QPointF(20, 20), canvas->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &hover);
            QCOMPARE(window.findChild<QLabel*>(QStringLiteral("CropHint"))->text(),
                QStringLiteral("向右下方拖动，可同时调节宽度和高度!"));
            QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
            QMouseEvent drag(QEvent::MouseMove, QPointF(300, 120), canvas->mapToGlobal(QPointF(300, 120)), Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &drag);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 120));
            // Pressing at (20, 20) and releasing at (300, 120) moves the bottom-right corner while
            // the top-left stays at the origin.
            QCOMPARE(window.frame(), QRect(0, 0, 300, 120));
            window.setFrame(QRect(10, 30, 200, 90));
            // Crops with the rectangle set just above, so the cut picture is 200 × 90 and the
            // on-screen frame returns to the origin.
            window.cut();
            QCOMPARE(window.cutPicture().size(), QSize(200, 90));
            QCOMPARE(window.frame().topLeft(), QPoint(0, 0));
            QVERIFY(QFile::exists(QDir(measurements).filePath(QStringLiteral("tmpCut.jpg"))));
        }
        // The rectangle (10, 30, 200, 90) is stored per template under its file name: top is 30
        // and width is 200.
        QCOMPARE(params.ReadInteger(QStringLiteral("/config/心脏.tab"), QStringLiteral("top"), 0), 30);
        QCOMPARE(params.ReadInteger(QStringLiteral("/config/心脏.tab"), QStringLiteral("width"), 0), 200);
        GridMaintenanceWindow again(params, measurements);
        QVERIFY(again.choose(QStringLiteral("心脏.tab")));
        // The second window restores the whole cut rectangle, not the reset frame the first window
        // was left with.
        QCOMPARE(again.frame(), QRect(10, 30, 200, 90));
    }
};

}  // namespace rezori

using rezori::GridMaintenanceWindowTest;
QTEST_MAIN(GridMaintenanceWindowTest)
#include "GridMaintenanceWindowTest.moc"
