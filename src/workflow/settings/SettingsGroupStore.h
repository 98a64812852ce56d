#pragma once

#include "workflow/settings/SettingsControl.h"
#include "workflow/settings/SettingsEffects.h"

#include <QString>
#include <QVariantList>

namespace rezori {
class TSystemParams;
}

namespace rezori::settings {

// The one handling of every group of the settings pages: fills its controls
// from the stored values and stores what the user entered. A store checks
// every value first and writes nothing when one is refused; then it writes
// the group's keys in the table's order, saves config.xml, tells the
// running readers and performs the group's effect.
class SettingsGroupStore {
public:
    struct Outcome {
        bool stored = false;
        QString message;  // shown to the user; empty when nothing is to be said
    };

    // Whether an empty first control is treated as the group says; the device
    // grid's menu item "默认" stores an empty device model as well.
    enum class EmptyCheck { AsTheGroupSays, None };

    SettingsGroupStore(TSystemParams& params, QString programDirectory, SettingsEffects effects);

    // One value per control: bool for check boxes, int for hot keys and
    // choice indexes, text otherwise. A control shows the stored value, or
    // the value in use where its reader keeps its own.
    QVariantList fill(const Group& group) const;
    Outcome store(const Group& group, const QVariantList& values, EmptyCheck check = EmptyCheck::AsTheGroupSays);

    // "测试" of the share group: whether the mounted share's folder is reachable.
    QString checkShare() const;

private:
    QString defaultText(const Control& control) const;
    QString iniPath(const Control& control) const;
    void perform(const Group& group, const QVariantList& values);

    TSystemParams& params_;
    QString programDirectory_;
    SettingsEffects effects_;
};

// The text of a multi-line field as stored: every line ended by CR LF.
QString storedLines(const QString& text);
// The stored text back as the field's lines.
QString shownLines(const QString& stored);

}  // namespace rezori::settings
