#pragma once

#include "core/config/ConfigKey.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace rezori::settings {

// What the main window does at once when a setting changes. Each hook may be
// left empty where its consumer is not part of the running program.
struct SettingsEffects {
    // Called once the key is stored, so the window may register all its keys again.
    std::function<bool(int identifier, int virtualKey)> registerHotKey;
    std::function<void(const QString& port)> reopenFootSwitch;
    std::function<void()> applyToolbar;
    std::function<void(bool on)> memoryTrim;
    std::function<void(const QString& room)> roomLabel;
    std::function<void(bool shown)> showBackgroundCaptureSwitch;
    std::function<void(bool shown)> showBufferToolbarItem;
    std::function<bool()> checkShare;  // whether the share's folder is reachable
    // A setting whose running value follows at once; readers that keep a
    // copy of the value take the new one.
    std::function<void(const ConfigKey& key, const QVariant& value)> runningValueChanged;
    // The value in use now of a setting whose reader keeps its own copy, or
    // nothing where the stored value is the one in use. A page shows it in
    // place of the stored value.
    std::function<std::optional<QVariant>(const ConfigKey& key)> runningValue;
};

}  // namespace rezori::settings
