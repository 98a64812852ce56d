/*
 * Turns key codes into system-wide hot keys when Qt runs on X11 with a display, and into
 * application shortcuts of the owning window otherwise. Both kinds report through the same
 * activated signal, carrying the caller's id. The constructor picks the mode once, by keeping the
 * X display and root window and installing itself as a native event filter. registerHotKey grabs
 * the key on the root window under each ignored modifier mask and records the grab, and
 * nativeEventFilter matches incoming key presses against those records. unregisterAll undoes grabs
 * and shortcuts, and the destructor calls it.
 */
#include "ui/shell/GlobalHotKeys.h"

#include "core/log/DailyLog.h"
#include "core/text/VirtualKeys.h"

#include <QGuiApplication>
#include <QShortcut>
#include <QWidget>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace rezori {

namespace {

// NumLock (Mod2) and CapsLock must not stop a hot key: grab each combination.
constexpr unsigned kIgnoredModifiers[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// Shared by registerHotKey and the temporary error handler; it is reset before each set of grabs
// and read after XSync.
bool grabFailed = false;

// Installed only around the grabs. Every X error is swallowed while it is installed, and only
// BadAccess, meaning another client already holds the key, marks the grab as failed.
int recordGrabError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        grabFailed = true;
    return 0;
}

}  // namespace

GlobalHotKeys::GlobalHotKeys(QWidget* window) : QObject(window), window_(window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->display()) {
        display_ = x11->display();
        rootWindow_ = DefaultRootWindow(static_cast<Display*>(display_));
        // Without the filter the grabbed presses would reach the process but never become
        // activated signals.
        qGuiApp->installNativeEventFilter(this);
    }
}

GlobalHotKeys::~GlobalHotKeys()
{
    unregisterAll();
    // The filter was installed only in X11 mode, so it is removed only then.
    if (display_)
        qGuiApp->removeNativeEventFilter(this);
}

bool GlobalHotKeys::registerHotKey(int id, int virtualKey)
{
    if (display_) {
        const std::optional<unsigned> keysym = keysymForVirtualKey(virtualKey);
        auto* display = static_cast<Display*>(display_);
        // A keycode of 0 means either no keysym for the code or no key for it in the current
        // keyboard map; both fall through to the shortcut path.
        const unsigned keycode = keysym ? XKeysymToKeycode(display, *keysym) : 0;
        if (keycode != 0) {
            grabFailed = false;
            // XGrabKey errors come back asynchronously. The handler must be in place before the
            // grabs, and XSync waits for the server so that any BadAccess is seen before the
            // previous handler returns.
            XErrorHandler previous = XSetErrorHandler(recordGrabError);
            // Four grabs per key make it fire with neither CapsLock nor NumLock on, with either
            // one on, or with both on.
            for (unsigned modifiers : kIgnoredModifiers)
                XGrabKey(display, int(keycode), modifiers, rootWindow_, True, GrabModeAsync, GrabModeAsync);
            XSync(display, False);
            XSetErrorHandler(previous);
            // A failed grab is not recorded, and the code goes on to register an in-program
            // shortcut instead.
            if (!grabFailed) {
                grabs_.append({id, keycode});
                return true;
            }
            WriteLog(
                QStringLiteral("热键"), QStringLiteral("热键 %1 已被其他程序占用，改为程序内快捷键").arg(virtualKey));
        }
    }
    // Reached without X11, without a keycode, or after a failed grab.
    const std::optional<Qt::Key> key = qtKeyForVirtualKey(virtualKey);
    if (!key) {
        WriteLog(QStringLiteral("热键"), QStringLiteral("无法识别的热键代码 %1").arg(virtualKey));
        return false;
    }
    auto* shortcut = new QShortcut(QKeySequence(*key), window_);
    // An application shortcut fires while any window of this application is active, not only
    // window_.
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, id] { emit activated(id); });
    shortcuts_.append(shortcut);
    return true;
}

void GlobalHotKeys::unregisterAll()
{
    if (display_) {
        auto* display = static_cast<Display*>(display_);
        for (const Grab& grab : grabs_) {
            for (unsigned modifiers : kIgnoredModifiers)
                XUngrabKey(display, int(grab.keycode), modifiers, rootWindow_);
        }
        XFlush(display);
    }
    grabs_.clear();
    // Deleting the shortcuts here, rather than leaving them to window_, keeps a later
    // re-registration from leaving old ones active.
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
}

bool GlobalHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking the high bit lets key presses sent by other clients match as well.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // Only CapsLock and NumLock may be held. Any other modifier in the low eight state bits
    // rejects the press, and mouse-button bits above them are ignored.
    if ((press->state & ~(LockMask | Mod2Mask) & 0xff) != 0)
        return false;
    for (const Grab& grab : grabs_) {
        if (grab.keycode == press->detail) {
            emit activated(grab.id);
            // Returning true consumes the event, so Qt does not deliver it further.
            return true;
        }
    }
    return false;
}

}  // namespace rezori
