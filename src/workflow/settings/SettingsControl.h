#pragma once

#include "core/config/ConfigKey.h"

#include <span>

namespace rezori::settings {

// How a control shows and edits its value. The view builds one widget per
// kind; the values travel as QVariant: bool for check boxes, int for hot keys
// and choice indexes, text for everything else.
enum class ControlKind {
    CheckBox,
    TextField,
    PasswordField,  // masked; its value is never logged
    NumberField,  // text converted strictly to a decimal integer
    MultiLineText,  // stored as its lines, every line ended by CR LF
    HotKey,  // a virtual-key code, 0 for a key with a modifier
    ChoiceIndex,  // drop-down of fixed choices, stored as the index
    ChoiceText,  // drop-down whose text is stored (a number when the key's default is one)
    FileField,  // text field with a file picker
};

// Where a control's key lives: the station's config.xml, or an INI file of
// the program folder (then the key's section and attribute are the INI
// section and key). A config.xml key kept as RunningValue is not written by
// its control's own change, which only sets the running value; the group
// with the button writes it.
enum class Store { ConfigXml, ProgramIni, RunningValue };

struct Control {
    ControlKind kind;
    const char* caption;
    const char* objectName;
    ConfigKey key;
    Store store = Store::ConfigXml;
    const char* iniFile = nullptr;  // relative to the program folder
    const char* choices = nullptr;  // "|"-separated, for the choice kinds
    const char* filter = nullptr;  // the name filter of a file field's picker
};

// What else happens at once when a group is stored.
enum class Effect {
    None,
    RegisterHotKey,  // the group's identifier names the hot key
    ReopenFootSwitch,
    ApplyToolbar,
    MemoryTrim,
    RoomLabel,
    ShowBackgroundCaptureSwitch,
    ShowBufferToolbarItem,
    CopyDemoBitmap,
};

// Controls stored together: by the group's button, or, without a button, on
// every change of its one control. "running" says whether the program's
// running value follows at once.
struct Group {
    const char* caption;
    const char* buttonCaption;  // nullptr: the control acts on every change
    const char* buttonName;
    std::span<const Control> controls;
    bool running;
    const char* message = nullptr;  // shown after a store
    Effect effect = Effect::None;
    int identifier = 0;  // the hot key's identifier
    // When the first control is empty: nullptr stores it anyway, "" stores
    // nothing and says nothing, any other text is shown and nothing is stored.
    const char* emptyMessage = nullptr;
};

struct Page {
    const char* treeEntry;
    const char* caption;
    const char* objectName;
    std::span<const Group> groups;
};

}  // namespace rezori::settings
