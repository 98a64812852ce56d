#pragma once

#include "core/database/NamedParameters.h"
#include "workflow/settings/SettingsGroupStore.h"

#include <QHash>
#include <QWidget>

class QStackedWidget;
class QTreeWidget;

namespace rezori {

class Connection;
class SettingsPageView;
class TSystemParams;
class UserDirectory;
struct TLoginQX;

struct SettingsWindowContext {
    TSystemParams& params;
    QString programDirectory;
    const Connection& main;
    const Connection* templates;  // nullptr without a template database
    UserDirectory& users;
    const TLoginQX& login;
    settings::SettingsEffects effects;
};

// "系统设置": a modeless window with the pages in a tree on the left and
// the chosen page on the right. Each page shows the current settings every
// time it is shown; every change is stored when its control or button acts.
class Tsyssetform : public QWidget {
    Q_OBJECT

public:
    explicit Tsyssetform(SettingsWindowContext context, QWidget* parent = nullptr);
    ~Tsyssetform() override;

    // Showing the window selects the first page; this then shows the page of
    // that tree entry ("用户管理", "临床科室" …).
    void showPage(const QString& treeEntry);
    SettingsPageView* page(const QString& objectName) const { return pages_.value(objectName); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The sections of the pages that show more than stored keys.
    void addTableSections(SettingsPageView& view);
    template <typename Section> Section* addSection(SettingsPageView& view, Section* section);
    void addDepartments(SettingsPageView& view);
    void addDictionaries(SettingsPageView& view);
    void addRooms(SettingsPageView& view);
    void addLogo(SettingsPageView& view);
    void addUsers(SettingsPageView& view);
    void addStorageRoots(SettingsPageView& view);
    void addShareTest(SettingsPageView& view);
    void addHisLinkTest(SettingsPageView& view);
    void addRecordPath(SettingsPageView& view);
    QStringList choicesFor(const settings::Control& control) const;

    SettingsWindowContext context_;
    settings::SettingsGroupStore store_;
    NamedParameters namedParameters_;
    QTreeWidget* tree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QHash<QString, SettingsPageView*> pages_;
};

}  // namespace rezori
