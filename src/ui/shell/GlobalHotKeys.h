#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

class QShortcut;
class QWidget;

namespace rezori {

// Hot keys without modifier, given as Windows virtual-key codes. On an X11
// display they are grabbed on the root window, so they work whichever
// window has the focus; elsewhere (Wayland, offscreen) they fall back to
// application shortcuts of the given window. Unregistered on destruction.
class GlobalHotKeys : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit GlobalHotKeys(QWidget* window);
    ~GlobalHotKeys() override;

    // Returns false when the code has no key on this system.
    bool registerHotKey(int id, int virtualKey);
    void unregisterAll();
    bool isSystemWide() const { return display_ != nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated(int id);

private:
    struct Grab {
        int id;
        unsigned keycode;
    };

    QWidget* window_;
    void* display_ = nullptr;  // Display* of the X11 connection, when there is one
    unsigned long rootWindow_ = 0;
    QList<Grab> grabs_;
    QList<QShortcut*> shortcuts_;
};

}  // namespace rezori
