#pragma once

#include "workflow/settings/SettingsControl.h"
#include "workflow/settings/SettingsGroupStore.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace rezori {

// One page of "系统设置" built from its table: a group box per group caption,
// one widget per control, the group's button or, without one, the control
// itself storing on every change. The page refills its controls each time
// it is shown. Pages with database tables add their own widgets below.
class SettingsPageView : public QWidget {
    Q_OBJECT

public:
    // The items of a drop-down that lists something of the station (serial
    // ports, rooms, image servers).
    using ChoiceSource = std::function<QStringList(const settings::Control&)>;

    SettingsPageView(const settings::Page& page, settings::SettingsGroupStore& store, ChoiceSource choices,
        QWidget* parent = nullptr);

    void fill();
    QWidget* control(const QString& objectName) const { return controls_.value(objectName); }
    void addSection(QWidget* widget);
    const settings::Page& page() const { return page_; }
    // Stores the group from its controls, as its button or change does.
    void store(const settings::Group& group,
        settings::SettingsGroupStore::EmptyCheck check = settings::SettingsGroupStore::EmptyCheck::AsTheGroupSays);

signals:
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeControl(const settings::Control& control);
    void connectChange(const settings::Control& control, const settings::Group& group);
    QVariant valueOf(const settings::Control& control) const;
    void display(const settings::Control& control, const QVariant& value);
    void fillGroup(const settings::Group& group);

    const settings::Page& page_;
    settings::SettingsGroupStore& store_;
    ChoiceSource choices_;
    QVBoxLayout* column_ = nullptr;
    QHash<QString, QWidget*> controls_;
};

}  // namespace rezori
