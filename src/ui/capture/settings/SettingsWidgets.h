#pragma once

#include "capture/PictureControl.h"

#include <QGroupBox>
#include <QList>
#include <QWidget>
#include <functional>
#include <span>

class QButtonGroup;
class QCheckBox;
class QDialog;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QSlider;

namespace rezori {

class PictureSettings;

// One picture value of the capture device: its name, a slider whose range
// and position come from the device, and the value. Moving the slider sets
// the device's value, clamped to its range. Disabled while the device lacks
// the value. The slider is named "TB_" and the property ("TB_Brightness").
class PictureSlider : public QWidget {
    Q_OBJECT

public:
    enum class Mode {
        Adjustable,
        ShowOnly,  // the device's value, not to be changed here
        WithAutoAndDefault,  // "自动" and "默认" beside the slider
    };

    PictureSlider(PictureSettings& picture, PictureProperty property, Mode mode, QWidget* parent = nullptr);

    // Reads range and position from the device again.
    void refill();

private:
    void move(int value);
    void showValue(int value);

    PictureSettings& picture_;
    const PictureProperty property_;
    const Mode mode_;
    QSlider* slider_ = nullptr;
    QLabel* value_ = nullptr;
    QCheckBox* automatic_ = nullptr;
    QPushButton* default_ = nullptr;
};

// The group "图像调节" ("GB_Picture") of a card's settings window: one
// slider for each picture value the card kind adjusts, in the order and mode
// of its table; a window adds its own rows (a default button, a sharpness
// box) below them.
class PictureAdjustGroup : public QGroupBox {
public:
    struct Row {
        PictureProperty property;
        PictureSlider::Mode mode = PictureSlider::Mode::Adjustable;
    };

    PictureAdjustGroup(PictureSettings& picture, std::span<const Row> rows, QWidget* parent);

    QVBoxLayout* rows() const { return rows_; }
    // Every slider reads range and position from the device again.
    void refill();

private:
    QVBoxLayout* rows_ = nullptr;
    QList<PictureSlider*> sliders_;
};

// Runs a command of a settings window and shows the Error it throws (a
// config.xml that cannot be written, a value refused) in a message box.
// Returns whether the command went through.
bool runReported(QWidget* window, const std::function<void()>& command);

// The controls of a window that act on the capture device: enabled while
// the device is open; otherwise a note says why they are not.
class DeviceControls {
public:
    DeviceControls(const PictureSettings& picture, QWidget* window);

    // The note, for the window's layout.
    QLabel* note() const { return note_; }
    void add(std::initializer_list<QWidget*> controls);
    // Follows the device after it was opened or closed.
    void update();

private:
    const PictureSettings& picture_;
    QLabel* note_ = nullptr;
    QList<QWidget*> controls_;
};
// The note a window shows when the station's "Device" key names the source,
// so that the window's own device choice does not take effect.
QLabel* namedSourceNote(const QString& source, QWidget* parent);

// Radio buttons "4:3", "16:9", "16:10" (or "4/3" … with '/' as separator),
// ids 0..2, the `checked` one checked; `chosen` runs when one is clicked.
QGroupBox* aspectRatioBox(
    const QString& title, QChar separator, int checked, const std::function<void(int)>& chosen, QWidget* parent);

QPushButton* namedButton(const QString& text, const char* objectName, QWidget* parent);

// Lays out a settings window that confirms with one button: the device note,
// the named-source note when `namedSource` is set, the page, and the
// confirm and cancel buttons ("Btn_OK", "Btn_Cancel") under it. Confirming
// needs `maySetUp`; cancel rejects the dialog.
void layOutConfirmedPage(QDialog* dialog, const DeviceControls& deviceControls, const QString& namedSource,
    QWidget* page, bool maySetUp, const QString& confirmText, const QString& cancelText,
    const std::function<void()>& confirm);
QCheckBox* namedCheckBox(const QString& text, const char* objectName, bool checked, QWidget* parent);

// A disabled field of the recording settings, which come with the
// recording windows; it says so.
QLineEdit* recordingField(QWidget* parent);

// A group of radio buttons named by `names`, ids 0.. in order.
QButtonGroup* radioButtons(const QStringList& names, const QString& objectNamePrefix, QWidget* parent);

}  // namespace rezori
