#pragma once

#include "capture/VideoDevice.h"

#include <map>

namespace rezori::test {

// An analog card in memory: three inputs, PAL and NTSC, the common sizes and
// the picture controls of a typical card. Frames arrive when the test calls
// deliver(); unplug() fails it as a lost device would.
class FakeVideoDevice : public VideoDevice {
    Q_OBJECT

public:
    FakeVideoDevice();

    bool open(const SourceRequest& request) override;
    bool start() override;
    void stop() override { streaming_ = false; }
    void close() override;
    bool isOpen() const override { return open_; }
    bool isStreaming() const override { return streaming_; }

    QStringList inputs() const override { return inputNames; }
    int currentInput() const override { return input; }
    bool selectInput(int index) override;

    QList<DeviceStandard> standards() const override { return deviceStandards; }
    std::optional<V4l2StandardId> currentStandard() const override { return standard; }
    bool selectStandard(V4l2StandardId id) override;

    QList<QSize> frameSizes() const override { return sizes; }
    void setFrameSize(QSize size) override { request_.frameSize = size; }

    std::optional<ControlRange> control(PictureProperty property) const override;
    std::optional<int> setControl(PictureProperty property, int value) override;
    std::optional<bool> isAutomatic(PictureProperty) const override { return std::nullopt; }
    bool setAutomatic(PictureProperty, bool) override { return false; }

    // A frame of one colour, as the streaming thread would hand it over.
    void deliver(QColor color, QSize size = {64, 48});
    void unplug();

    // What the test sets up and reads back.
    QStringList inputNames {QStringLiteral("Composite1"), QStringLiteral("S-Video"), QStringLiteral("Composite3")};
    QList<DeviceStandard> deviceStandards;
    QList<QSize> sizes {{768, 576}, {720, 576}, {640, 480}};
    std::map<PictureProperty, ControlRange> controls;
    QString missingDevice;  // opening this device fails as a missing one
    bool failStart = false;
    int input = 0;
    std::optional<V4l2StandardId> standard;
    int opens = 0;

private:
    bool open_ = false;
    bool streaming_ = false;
    quint64 sequence_ = 0;
};

}  // namespace rezori::test
