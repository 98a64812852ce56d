/*
 * Tests the image strip and the six report slots that share one StripAndSlots content. init writes
 * a station folder with a black deletion picture and an examination folder with a red and a blue
 * JPEG, then builds the strip box and the slot area on the same content. It waits for the
 * asynchronous thumbnail load before any test runs. The tests drive drops, context menus and
 * clicks, and read the results back from the content, the widgets' pixmaps and the config.
 */
#include "capture/strip/StripAndSlots.h"
#include "capture/strip/StripKeys.h"
#include "core/config/SystemParams.h"
#include "ui/capture/ReportSlotArea.h"
#include "ui/capture/strip/ImageSourceMime.h"
#include "ui/capture/strip/ImageStripBox.h"
#include "ui/capture/strip/ReportSlotView.h"
#include "ui/capture/strip/Tmyimage.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rezori;

namespace {

// 320 × 240 in one colour, so any pixel of the image, even after scaling, shows that colour.
QImage filled(QColor colour)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// JPEG compression shifts colours slightly, so each channel may differ by up to 9.
bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 10 && std::abs(qGreen(pixel) - colour.green()) < 10
           && std::abs(qBlue(pixel) - colour.blue()) < 10;
}

QRgb centreOf(const QLabel* label)
{
    // For a 120 × 90 pixmap this samples (60, 45), away from any border the widget draws.
    const QImage image = label->pixmap().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

QStringList textsOf(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    // nullptr when no action has exactly this text, and the tests then dereference it.
    return nullptr;
}

// A drag entering the target and dropped there, as the drag manager delivers it.
void drop(QWidget* target, const ImageSource& source)
{
    // The mime data is owned here; both events only borrow it and finish before it is freed.
    std::unique_ptr<QMimeData> mime(imageSourceMime(source));
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(10, 10), actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(QPointF(10, 10), actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

}  // namespace

class ImageStripTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        station_ = std::make_unique<QTemporaryDir>();
        examination_ = std::make_unique<QTemporaryDir>();
        QDir(station_->path()).mkdir(QStringLiteral("backimage"));
        // The black picture in backimage becomes the thumbnail of a file marked for deletion, as
        // the deletion test shows.
        filled(Qt::black).save(QDir(station_->path()).filePath(QStringLiteral("backimage/RESYLE.JPG")), "JPG");
        QFile config(QDir(station_->path()).filePath(QStringLiteral("config.xml")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?>\n<config/>\n");
        config.close();
        params_ = std::make_unique<TSystemParams>(config.fileName());
        filled(Qt::red).save(QDir(examination_->path()).filePath(QStringLiteral("c1.jpg")), "JPG", 90);
        // The upper-case C2.JPG is still loaded: the box ends up with two thumbnails.
        filled(Qt::blue).save(QDir(examination_->path()).filePath(QStringLiteral("C2.JPG")), "JPG", 90);

        content_ = std::make_unique<StripAndSlots>(*params_);
        box_ = std::make_unique<ImageStripBox>(*content_, *params_, station_->path());
        box_->resize(520, 400);
        slotArea_ = std::make_unique<ReportSlotArea>();
        slotArea_->attach(*content_, station_->path());
        for (int slot = 1; slot <= 6; ++slot)
            slotArea_->slotView(slot)->setGeometry((slot - 1) * 130, 30, 120, 90);
        QSignalSpy ready(&content_->strip(), &ImageStrip::thumbnailsReady);
        content_->load(examination_->path());
        // Thumbnails arrive asynchronously, so the tests would otherwise see an empty strip.
        QVERIFY(ready.wait(5000));
    }

    void cleanup()
    {
        // The slot area and the box are attached to the content, so they go before it.
        slotArea_.reset();
        box_.reset();
        content_.reset();
    }

    void thumbnailsShowTheirPicturesAndHints()
    {
        QCOMPARE(box_->findChildren<Tmyimage*>().size(), 2);
        QVERIFY(near(centreOf(box_->thumbnail(0)), Qt::red));
        QCOMPARE(box_->thumbnail(1)->toolTip(), QStringLiteral("第 2 幅,未打印"));
        // The second thumbnail sits right of the first, at 120 pixels plus a 2-pixel gap, giving x
        // = 122.
        QCOMPARE(box_->thumbnail(1)->geometry(), QRect(122, 0, 120, 90));
    }

    void draggingIntoSlotsCopiesFromTheStripAndMovesBetweenSlots()
    {
        QSignalSpy changed(content_.get(), &StripAndSlots::changed);
        // Thumbnail indices count from 0, so index 1 is the blue C2.JPG; slot views count from 1,
        // so view 3 is reportSlots()[2].
        drop(slotArea_->slotView(3), {ImageSource::Kind::Thumbnail, 1});
        QVERIFY(near(content_->reportSlots()[2].pixel(5, 5), Qt::blue));
        QVERIFY(near(centreOf(slotArea_->slotView(3)), Qt::blue));
        QCOMPARE(changed.size(), 1);

        // A drop from one slot into another moves the picture: slot 3 empties and shows its
        // placeholder caption again.
        drop(slotArea_->slotView(1), {ImageSource::Kind::Slot, 3});
        QVERIFY(content_->reportSlots()[2].isNull());
        QCOMPARE(slotArea_->slotView(3)->text(), QStringLiteral("图[ 3 ]"));
        QVERIFY(near(centreOf(slotArea_->slotView(1)), Qt::blue));
        QCOMPARE(changed.size(), 2);
    }

    void deletionMarkShowsTheDeletionPictureAndRestoreBringsTheFileBack()
    {
        QMenu* menu = box_->contextMenuFor(0);
        entry(menu, QStringLiteral("删除图片"))->trigger();
        QCOMPARE(content_->filesMarkedForDeletion(), QStringList({QDir(examination_->path()).filePath("c1.jpg")}));
        // The thumbnail now shows the black deletion picture and no longer the red file.
        QVERIFY(near(centreOf(box_->thumbnail(0)), Qt::black));

        QSignalSpy restored(&content_->strip(), &ImageStrip::thumbnailChanged);
        entry(box_->contextMenuFor(0), QStringLiteral("还原图片"))->trigger();
        // Restoring reloads the thumbnail asynchronously, so the test waits for the change signal.
        QVERIFY(restored.wait(5000));
        QVERIFY(content_->filesMarkedForDeletion().isEmpty());
        QVERIFY(near(centreOf(box_->thumbnail(0)), Qt::red));
    }

    void thumbnailMenuSendsToSlotsAndStoresTheShowAfterCaptureChoice()
    {
        QMenu* menu = box_->contextMenuFor(1);
        QCOMPARE(textsOf(menu), QStringList({"放大查看图片", "另存到缓冲区", "图像处理", "删除图片", "还原图片",
                                    "发送到打印图片盒", "采集图像后自动显示图像"}));
        const QMenu* send = entry(menu, QStringLiteral("发送到打印图片盒"))->menu();
        QCOMPARE(textsOf(send), QStringList({"打印图片盒[&1]", "打印图片盒[&2]", "打印图片盒[&3]", "打印图片盒[&4]",
                                    "打印图片盒[&5]", "打印图片盒[&6]"}));
        // The second entry sends the thumbnail to slot 2, and the tooltip then names that slot.
        send->actions()[1]->trigger();
        QCOMPARE(box_->thumbnail(1)->toolTip(), QStringLiteral("第 2 幅,打印[2]"));
        QVERIFY(near(centreOf(slotArea_->slotView(2)), Qt::blue));

        QAction* showAfterCapture = entry(menu, QStringLiteral("采集图像后自动显示图像"));
        QVERIFY(!showAfterCapture->isChecked());
        showAfterCapture->trigger();
        // A fresh TSystemParams over the same file proves the choice was written out and not just
        // kept in memory.
        TSystemParams stored(params_->FileName());
        QVERIFY(readBool(stored, keys::ShowStripAfterCapture));
        // The check mark is shared: another thumbnail's menu shows the stored choice.
        QVERIFY(entry(box_->contextMenuFor(0), QStringLiteral("采集图像后自动显示图像"))->isChecked());
    }

    void slotMenuAndSelection()
    {
        QMenu* menu = slotArea_->contextMenuFor(2);
        QCOMPARE(textsOf(menu), QStringList({"清除", "裁剪", "拖入时自动裁剪", "直接裁剪图像"}));
        entry(menu, QStringLiteral("拖入时自动裁剪"))->trigger();
        // Triggering the entry toggles the stored flag from its default to true.
        QVERIFY(readBool(*params_, keys::PrintCropAuto));
        QVERIFY(entry(slotArea_->contextMenuFor(2), QStringLiteral("拖入时自动裁剪"))->isChecked());

        QSignalSpy stripPage(slotArea_.get(), &ReportSlotArea::stripPageRequested);
        // Clicking slot 2 selects it, highlights its border red while the others stay navy, and
        // asks once for the strip page.
        QTest::mouseClick(slotArea_->slotView(2), Qt::LeftButton);
        QCOMPARE(content_->slotPictures().selected(), 2);
        QVERIFY(slotArea_->slotView(2)->styleSheet().contains(QStringLiteral("#FF0000")));
        QVERIFY(slotArea_->slotView(5)->styleSheet().contains(QStringLiteral("#000080")));
        QCOMPARE(stripPage.size(), 1);

        content_->slotPictures().put(2, filled(Qt::green));
        slotArea_->clearSelected();
        // Slot 2 maps to index 1 of reportSlots, and clearSelected empties only the selected slot.
        QVERIFY(content_->reportSlots()[1].isNull());
    }

private:
    std::unique_ptr<QTemporaryDir> station_;
    std::unique_ptr<QTemporaryDir> examination_;
    std::unique_ptr<TSystemParams> params_;
    std::unique_ptr<StripAndSlots> content_;
    std::unique_ptr<ImageStripBox> box_;
    std::unique_ptr<ReportSlotArea> slotArea_;
};

QTEST_MAIN(ImageStripTest)
#include "ImageStripTest.moc"
