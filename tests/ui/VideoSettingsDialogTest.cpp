/*
 * Tests the video settings dialogs against a FakeVideoDevice behind a CaptureDeviceLayer; each
 * test writes a fresh config.xml in a temporary directory. start chooses the card kind and builds
 * the layer with a factory that hands out the fake, keeping a raw pointer to it in device_. It
 * then starts live video, so the dialogs read and move the fake's picture controls. Modal windows
 * are examined through inspectNextModal, which must be armed before the call that opens the modal.
 * The cases cover the settings right, saving, a device that fails to open, the window chosen for
 * each card kind and the message shown when there is no device.
 */
#include "ui/capture/settings/VideoSettingsDialog.h"
#include "FakeVideoDevice.h"
#include "capture/CaptureDeviceLayer.h"
#include "capture/VideoKeys.h"
#include "core/config/CoreKeys.h"
#include "ui/capture/settings/VtSettingsDialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace rezori;
using test::FakeVideoDevice;

namespace {

// Runs `look` on the modal window that opens next, then closes it.
void inspectNextModal(std::function<void(QWidget*)> look)
{
    // A zero timeout fires only once an event loop runs, which here is the modal's own loop, so
    // activeModalWidget is the new window. Rejecting a dialog lets the call that opened it return.
    QTimer::singleShot(0, [look = std::move(look)] {
        QWidget* modal = QApplication::activeModalWidget();
        look(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
}

}  // namespace

class VideoSettingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        station_ = std::make_unique<QTemporaryDir>();
        QFile config(configPath());
        // The file starts as an empty config element, and the write must report all 9 bytes.
        QVERIFY(config.open(QIODevice::WriteOnly) && config.write("<config/>") == 9);
        config.close();
        params_ = std::make_unique<TSystemParams>(configPath());
        // An ordinary device path; aClosedDeviceShowsStoredValuesWithANote replaces it with the
        // path start marks as the fake's missing device.
        writeString(*params_, keys::VideoDevice, QStringLiteral("/dev/video0"));
    }

    void cleanup()
    {
        // The layer holds the parameters and was given the directory path, so it goes first, then
        // the parameters, then the directory.
        layer_.reset();
        params_.reset();
        station_.reset();
    }

    void withoutTheRightThePageAndItsThreeButtonsAreDisabled()
    {
        start(CardKind::Vt);
        // The second argument is the settings right; without it, only Btn_Return stays enabled.
        VtSettingsDialog refused(*layer_, false);
        QVERIFY(!refused.findChild<QWidget*>(QStringLiteral("VideoPage"))->isEnabled());
        for (const char* name : {"Btn_Default", "Btn_Save", "Btn_DxSetup"})
            QVERIFY2(!refused.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(refused.findChild<QPushButton*>(QStringLiteral("Btn_Return"))->isEnabled());

        VtSettingsDialog allowed(*layer_, true);
        QVERIFY(allowed.findChild<QWidget*>(QStringLiteral("VideoPage"))->isEnabled());
        QVERIFY(allowed.findChild<QPushButton*>(QStringLiteral("Btn_DxSetup"))->isEnabled());
        // isVisibleTo judges visibility relative to the dialog, which is never shown. With the
        // device open, the closed-device note stays hidden.
        QVERIFY(!allowed.findChild<QLabel*>(QStringLiteral("Lbl_DeviceClosed"))->isVisibleTo(&allowed));
    }

    void aSliderMovesTheDevicesValueAndSaveKeepsIt()
    {
        start(CardKind::Vt);
        VtSettingsDialog window(*layer_, true);
        auto* brightness = window.findChild<QSlider*>(QStringLiteral("TB_Brightness"));
        QCOMPARE(brightness->maximum(), 255);
        // The 255 and 128 come from the fake's brightness control. Moving the slider writes
        // through to the device at once, before any save.
        QCOMPARE(brightness->value(), 128);
        brightness->setValue(200);
        QCOMPARE(device_->controls[PictureProperty::Brightness].current, 200);

        window.findChild<QPushButton*>(QStringLiteral("Btn_Save"))->click();
        // A fresh TSystemParams reads the file back, so this checks what Save put on disk rather
        // than values held in memory.
        TSystemParams onDisk(configPath());
        QCOMPARE(readInteger(onDisk, keys::VtBrightness), 200);
    }

    void aSaveThatFailsIsShown()
    {
        start(CardKind::Vt);
        VtSettingsDialog window(*layer_, true);
        // Deleting the temporary directory leaves Save nowhere to write, and the failure is
        // reported in a message box; cleanup's reset of the now-null pointer does nothing.
        station_.reset();
        QString shown;
        inspectNextModal([&shown](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown = box->text();
        });
        window.findChild<QPushButton*>(QStringLiteral("Btn_Save"))->click();
        QVERIFY2(shown.startsWith(QStringLiteral("无法保存配置文件")), qPrintable(shown));
    }

    void aClosedDeviceShowsStoredValuesWithANote()
    {
        // This must be written before start, since the layer opens the configured device when it
        // starts live video; /dev/video9 is the path the fake is told is missing.
        writeString(*params_, keys::VideoDevice, QStringLiteral("/dev/video9"));
        start(CardKind::Vt);
        VtSettingsDialog window(*layer_, true);
        // The closed-device note is shown, and the port group and the sliders are disabled, while
        // Save stays enabled.
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("Lbl_DeviceClosed"))->isVisibleTo(&window));
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("GB_Port"))->isEnabled());
        QVERIFY(!window.findChild<QSlider*>(QStringLiteral("TB_Brightness"))->isEnabled());
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("Btn_Save"))->isEnabled());
    }

    void eachKindOpensItsOwnWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        // Kinds 0 to 5 are passed as plain ints, each with the window title its dialog is expected
        // to show.
        QTest::newRow("VT") << 0 << QStringLiteral("视频设置");
        QTest::newRow("OK") << 1 << QStringLiteral("视频质量");
        QTest::newRow("SDK3000") << 2 << QStringLiteral("视频设置(SDK3000)");
        QTest::newRow("DirectShow") << 3 << QStringLiteral("DS视频设置");
        QTest::newRow("DGC133") << 4 << QStringLiteral("视频设置_DGC133");
        QTest::newRow("VT-133") << 5 << QStringLiteral("视频设置vt133");
    }

    void eachKindOpensItsOwnWindow()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        // The int column is cast back to CardKind before the layer is built.
        start(CardKind(kind));
        QString shown;
        inspectNextModal([&shown](QWidget* modal) { shown = modal->windowTitle(); });
        showVideoSettings(*layer_, true, nullptr);
        QCOMPARE(shown, title);
    }

    void theOkCardGetsTheQualityWindowWithMissingValuesDisabled()
    {
        start(CardKind::Ok);
        bool inspected = false;
        inspectNextModal([&inspected](QWidget* modal) {
            // A failing QCOMPARE or QVERIFY returns from the lambda before inspected is set, so
            // the QVERIFY after the call still reports the failure.
            QCOMPARE(modal->windowTitle(), QStringLiteral("视频质量"));
            QVERIFY(modal->findChild<QSlider*>(QStringLiteral("TB_Saturation"))->isEnabled());
            // On this card, gamma and automatic brightness are disabled while saturation is not.
            QVERIFY(!modal->findChild<QSlider*>(QStringLiteral("TB_Gamma"))->isEnabled());
            QVERIFY(!modal->findChild<QWidget*>(QStringLiteral("CB_Auto_Brightness"))->isEnabled());
            inspected = true;
        });
        showVideoSettings(*layer_, true, nullptr);
        QVERIFY(inspected);
    }

    void withoutADeviceAMessageSaysWhy_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        // The card kind is written as text here; in the second row, 9 is outside the six kinds
        // listed above.
        QTest::newRow("demo") << true << QStringLiteral("0") << QStringLiteral("演示模式下没有视频采集设备");
        QTest::newRow("unknown kind") << false << QStringLiteral("9") << QStringLiteral("没有可用的视频采集卡");
    }

    void withoutADeviceAMessageSaysWhy()
    {
        QFETCH(bool, demo);
        QFETCH(QString, kind);
        QFETCH(QString, said);
        writeBool(*params_, keys::Demo, demo);
        writeString(*params_, keys::CardKind, kind);
        // No factories are passed, unlike in start, so the fake is not used, and no device of any
        // kind is expected to open.
        CaptureDeviceLayer layer(*params_, station_->path());
        QString shown;
        inspectNextModal([&shown](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown = box->text();
        });
        showVideoSettings(layer, true, nullptr);
        QVERIFY2(shown.startsWith(said), qPrintable(shown));
    }

private:
    QString configPath() const { return station_->filePath(QStringLiteral("config.xml")); }

    void start(CardKind kind)
    {
        // The kind must be stored before the layer is built from the parameters.
        writeInteger(*params_, keys::CardKind, int(kind));
        layer_ = std::make_unique<CaptureDeviceLayer>(
            *params_, station_->path() + QLatin1Char('/'),
            [this] {
                // The layer owns the device; device_ only points at it for checks and stays valid
                // while layer_ lives.
                auto device = std::make_unique<FakeVideoDevice>();
                device_ = device.get();
                device_->missingDevice = QStringLiteral("/dev/video9");
                return device;
            },
            [] { return QList<CaptureDeviceEntry>(); });
        layer_->startLive();
    }

    std::unique_ptr<QTemporaryDir> station_;
    std::unique_ptr<TSystemParams> params_;
    std::unique_ptr<CaptureDeviceLayer> layer_;
    // Not owning, and null until start runs.
    FakeVideoDevice* device_ = nullptr;
};

QTEST_MAIN(VideoSettingsDialogTest)
#include "VideoSettingsDialogTest.moc"
