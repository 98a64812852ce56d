/*
 * Builds the settings window: a tree of page entries on the left and a stack of SettingsPageView
 * pages on the right, one per entry of settings::settingsPages, all sharing one
 * SettingsGroupStore. After a page is built, addTableSections matches its object name and runs the
 * matching add method. That method places extra sections below the stored keys and wires them to
 * the page's controls, found by object name. choicesFor fills drop-downs from serial ports or the
 * main database. Selecting a tree item switches the stack to the page whose object name the item
 * stores.
 */
#include "ui/settings/Tsyssetform.h"

#include "ui/settings/DepartmentsBox.h"
#include "ui/settings/DictionaryBox.h"
#include "ui/settings/LabelToggle.h"
#include "ui/settings/LogoBox.h"
#include "ui/settings/PatientSourcesBox.h"
#include "ui/settings/Reported.h"
#include "ui/settings/RoomsBox.h"
#include "ui/settings/SettingsPageView.h"
#include "ui/settings/StorageRootsBox.h"
#include "ui/users/UserManagementPage.h"
#include "workflow/settings/SettingsPages.h"
#include "workflow/settings/StationRooms.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace rezori {

namespace {

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace

// context_ is declared before store_ and namedParameters_, so both are built from the moved-in
// copy and not from the moved-from argument.
Tsyssetform::Tsyssetform(SettingsWindowContext context, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(std::move(context)),
      store_(context_.params, context_.programDirectory, context_.effects),
      namedParameters_(context_.main)
{
    setObjectName(QStringLiteral("syssetform"));
    setWindowTitle(QStringLiteral("系统设置"));
    resize(900, 640);
    auto* row = new QHBoxLayout(this);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TV_Pages"));
    tree_->setHeaderHidden(true);
    tree_->setFixedWidth(180);
    row->addWidget(tree_);
    auto* right = new QVBoxLayout;
    auto* hint = new QLabel(QStringLiteral("进入高入级系统设置,设置错误有可能导致软件不能正常工作请小心操作!"), this);
    hint->setStyleSheet(QStringLiteral("color: red"));
    right->addWidget(hint);
    stack_ = new QStackedWidget(this);
    right->addWidget(stack_);
    row->addLayout(right, 1);

    for (const settings::Page& page : settings::settingsPages()) {
        auto* view = new SettingsPageView(
            page, store_, [this](const settings::Control& control) { return choicesFor(control); }, stack_);
        // Sections are added while the page's controls already exist, so the add methods can look
        // them up by name.
        addTableSections(*view);
        stack_->addWidget(view);
        pages_.insert(utf8(page.objectName), view);
        auto* item = new QTreeWidgetItem(tree_, {utf8(page.treeEntry)});
        // The item keeps the page's object name in UserRole, and the tree connection below uses it
        // to find the page in pages_.
        item->setData(0, Qt::UserRole, utf8(page.objectName));
    }
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A null item, as when the current item is cleared, leaves the current page shown.
        if (item)
            stack_->setCurrentWidget(pages_.value(item->data(0, Qt::UserRole).toString()));
    });
}

Tsyssetform::~Tsyssetform() = default;

void Tsyssetform::showPage(const QString& treeEntry)
{
    // Only exact matches among the top-level entries count. An unknown entry leaves the current
    // page shown.
    const QList<QTreeWidgetItem*> found = tree_->findItems(treeEntry, Qt::MatchExactly);
    if (!found.isEmpty())
        tree_->setCurrentItem(found.front());
}

void Tsyssetform::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for resets to the first page. A spontaneous show from the
    // window system, such as restoring a minimized window, keeps the current page.
    if (!event->spontaneous())
        tree_->setCurrentItem(tree_->topLevelItem(0));
}

QStringList Tsyssetform::choicesFor(const settings::Control& control) const
{
    const QString name = utf8(control.objectName);
    QStringList choices;
    // The foot switch port lists the system's serial ports by their location and needs no
    // database.
    if (name == QLatin1String("CB_FootSwitchPort")) {
        for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
            choices << port.systemLocation();
        return choices;
    }
    // reported needs a parent widget, hence the const_cast in this const method. A failed read
    // gives an empty list and a warning.
    reported(const_cast<Tsyssetform*>(this), windowTitle(), [&] {
        const settings::StationRooms rooms(context_.main);
        // The record path server box lists image servers. Any other drop-down without its own list
        // gets the rooms.
        if (name == QLatin1String("CB_OtherRecordPathTag"))
            choices = rooms.imageServers();
        else
            choices = rooms.rooms();
    });
    return choices;
}

template <typename Section> Section* Tsyssetform::addSection(SettingsPageView& view, Section* section)
{
    view.addSection(section);
    // Through shown, the section reloads each time its page is shown, after the page's own fill.
    connect(&view, &SettingsPageView::shown, section, &Section::reload);
    return section;
}

void Tsyssetform::addDepartments(SettingsPageView& view)
{
    addSection(view, new DepartmentsBox(context_.main, &view));
}

void Tsyssetform::addDictionaries(SettingsPageView& view)
{
    using Kind = settings::DictionaryTable::Kind;
    // The clinical diagnosis dictionary lives in the template database and is left out when there
    // is none.
    if (context_.templates)
        addSection(view, new DictionaryBox(*context_.templates, Kind::ClinicalDiagnosis, &view));
    addSection(view, new DictionaryBox(context_.main, Kind::AuxiliaryDiagnosis, &view));
    DictionaryBox* devices = addSection(view, new DictionaryBox(context_.main, Kind::DeviceModel, &view));
    addSection(view, new PatientSourcesBox(namedParameters_, &view));
    auto* defaultDevice = qobject_cast<QLineEdit*>(view.control(QStringLiteral("E_DeviceModel")));
    // A row chosen in the device model dictionary puts its text into the page's default device
    // model field.
    connect(devices, &DictionaryBox::rowChosen, defaultDevice, &QLineEdit::setText);

    // The grid's menu item "默认" stores the field as the button does, an
    // empty one included.
    const settings::Group* defaultGroup = nullptr;
    for (const settings::Group& group : view.page().groups)
        if (group.buttonName && QLatin1String(group.buttonName) == QLatin1String("B_DefaultDeviceModel"))
            defaultGroup = &group;
    auto* setDefault = new QAction(QStringLiteral("默认"), devices);
    setDefault->setObjectName(QStringLiteral("A_DefaultDeviceModel"));
    devices->addRowsAction(setDefault);
    connect(setDefault, &QAction::triggered, &view,
        [&view, defaultGroup] { view.store(*defaultGroup, settings::SettingsGroupStore::EmptyCheck::None); });
}

void Tsyssetform::addRooms(SettingsPageView& view)
{
    // The room box writes into the page's E_RoomFilter field by reference, so that field must
    // exist on this page.
    addSection(view,
        new RoomsBox(context_.main, *qobject_cast<QLineEdit*>(view.control(QStringLiteral("E_RoomFilter"))), &view));
}

void Tsyssetform::addLogo(SettingsPageView& view)
{
    addSection(view, new LogoBox(context_.params, &view));
}

void Tsyssetform::addUsers(SettingsPageView& view)
{
    auto* users = new UserManagementPage(context_.users, context_.login, &view);
    view.addSection(users);
    // User management is refreshed through refresh rather than reload, so it is connected here and
    // not through addSection.
    connect(&view, &SettingsPageView::shown, users, &UserManagementPage::refresh);
}

void Tsyssetform::addStorageRoots(SettingsPageView& view)
{
    addSection(view, new StorageRootsBox(context_.main, &view));
}

// The share is mounted by the system; "测试" checks that its folder is reachable.
void Tsyssetform::addShareTest(SettingsPageView& view)
{
    auto* test = new QPushButton(QStringLiteral("测试共享路径"), &view);
    test->setObjectName(QStringLiteral("B_TestServerShare"));
    test->setToolTip(QStringLiteral(
        "共享路径由系统挂载(fstab 或 autofs),用户名和密码不保存在本机配置中;此处检查挂载的目录能否访问"));
    view.addSection(test);
    connect(test, &QPushButton::clicked, this,
        [this] { QMessageBox::information(this, windowTitle(), store_.checkShare()); });
}

// "测试" opens the HIS connection file with the desktop's program for it.
void Tsyssetform::addHisLinkTest(SettingsPageView& view)
{
    auto* test = new QPushButton(QStringLiteral("测试"), &view);
    test->setObjectName(QStringLiteral("B_TestHisDBLink"));
    view.addSection(test);
    auto* link = qobject_cast<QLineEdit*>(view.control(QStringLiteral("E_HisDBLink")));
    connect(
        test, &QPushButton::clicked, this, [link] { QDesktopServices::openUrl(QUrl::fromLocalFile(link->text())); });
}

// The recording path field and its button start disabled; a double click on
// the field's label unlocks them. Choosing an image server puts its image
// path into the field.
void Tsyssetform::addRecordPath(SettingsPageView& view)
{
    auto* server = qobject_cast<QComboBox*>(view.control(QStringLiteral("CB_OtherRecordPathTag")));
    auto* path = qobject_cast<QLineEdit*>(view.control(QStringLiteral("E_OtherRecordPath")));
    auto* label
        = qobject_cast<QLabel*>(qobject_cast<QFormLayout*>(path->parentWidget()->layout())->labelForField(path));
    label->setObjectName(QStringLiteral("L_OtherRecordPath"));
    // LabelToggle gets the field and the group's save button, which is found by name anywhere
    // under the page.
    new LabelToggle(*label, {path, view.findChild<QPushButton*>(QStringLiteral("B_SaveOtherRecordPath"))});
    connect(server, &QComboBox::textActivated, this, [this, path](const QString& chosen) {
        QString imagePath;
        // The field keeps its text if the lookup fails or the chosen server has no image path.
        if (reported(
                this, windowTitle(), [&] { imagePath = settings::StationRooms(context_.main).imagePathOf(chosen); })
            && !imagePath.isEmpty())
            path->setText(imagePath);
    });
}

void Tsyssetform::addTableSections(SettingsPageView& view)
{
    static const struct {
        const char* page;
        void (Tsyssetform::*add)(SettingsPageView&);
    } kSections[] = {
        {"TS_Departments", &Tsyssetform::addDepartments},
        {"TS_ClinicalInfo", &Tsyssetform::addDictionaries},
        {"TS_Capture", &Tsyssetform::addRecordPath},
        {"TS_Rooms", &Tsyssetform::addRooms},
        {"TS_His", &Tsyssetform::addHisLinkTest},
        {"TS_System", &Tsyssetform::addShareTest},
        {"TS_Hospital", &Tsyssetform::addLogo},
        {"TS_Users", &Tsyssetform::addUsers},
        {"TS_StorageRoots", &Tsyssetform::addStorageRoots},
    };
    // Each page is matched by object name against the table. Pages not listed show only their
    // stored keys.
    for (const auto& section : kSections)
        if (view.objectName() == QLatin1String(section.page))
            (this->*section.add)(view);
}

}  // namespace rezori
