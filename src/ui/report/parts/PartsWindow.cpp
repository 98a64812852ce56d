/*
 * Hosts the parts picker for a report record: the organ list with check marks, a class filter,
 * saved combinations, and tabs that maintain combinations, parts and the class, method and route
 * lists. A PartsSelection holds the checked parts, their order and the fee. Each action changes it
 * or the template database, then calls showEntries, or refresh, which also reloads the combination
 * and class lists, to redraw. open must come before showFor, since the handlers dereference the
 * connection it stores. After changes to the organ table the selection is reloaded from the new
 * organs, keeping its text and fee.
 */
#include "ui/report/parts/PartsWindow.h"

#include "core/config/SystemParams.h"
#include "core/database/Connection.h"
#include "core/users/LoginRights.h"
#include "report/parts/Combinations.h"
#include "report/parts/LibraryRights.h"
#include "report/parts/OrganTable.h"
#include "report/parts/PartsText.h"
#include "ui/common/MessageText.h"
#include "ui/report/parts/OrganMaintenanceDialog.h"
#include "ui/report/parts/PartsOrderDialog.h"
#include "ui/report/templates/StoredSetting.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace rezori {

namespace {

// Title of the window and of every message box shown through tell.
const QString kTitle = QStringLiteral("检查部位");
// Listed last in the class list; clicking it passes this text to namesOfClass like any class name.
const QString kAllClasses = QStringLiteral("所有");

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}

// Creates a widget of the given type owned by parent and gives it the object name.
template <typename Widget> Widget* named(const QString& name, QWidget* parent)
{
    auto* made = new Widget(parent);
    made->setObjectName(name);
    return made;
}

}  // namespace

// Builds widgets and layouts only; nothing is read from the database until open and showFor are
// called.
PartsWindow::PartsWindow(TSystemParams& params, QWidget* parent) : QWidget(parent, Qt::Window), params_(params)
{
    setObjectName(QStringLiteral("PartsWindow"));
    setWindowTitle(kTitle);
    parts_ = named<QListWidget>(QStringLiteral("bwlist"), this);
    classes_ = named<QListWidget>(QStringLiteral("lst_BWCkass"), this);
    combinations_ = named<QListWidget>(QStringLiteral("lst_ZuHe"), this);
    selectionBox_ = named<QLineEdit>(QStringLiteral("bwedit"), this);
    // Read-only: the order of the selection is changed only through the context menu and
    // PartsOrderDialog.
    selectionBox_->setReadOnly(true);
    selectionBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(selectionBox_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu menu(this);
        const QAction* order = menu.addAction(QStringLiteral("修改顺序"));
        // Closing the menu without a choice returns null, which never equals the action, so
        // nothing opens.
        if (menu.exec(selectionBox_->mapToGlobal(position)) == order)
            orderParts();
    });
    fee_ = named<QLineEdit>(QStringLiteral("edt_money"), this);
    fee_->setReadOnly(true);
    itemName_ = named<QComboBox>(QStringLiteral("exam_ItemName"), this);
    itemName_->setEditable(true);
    // The click goes through the selection; showEntries then rebuilds the items from it, so the
    // drawn check marks come from the selection.
    connect(parts_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { toggle(parts_->row(item)); });
    parts_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(parts_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu menu(this);
        const QAction* maintain = menu.addAction(QStringLiteral("修改检查部位"));
        // The point is mapped from the viewport because a list view reports context-menu positions
        // in viewport coordinates.
        if (menu.exec(parts_->viewport()->mapToGlobal(position)) == maintain)
            maintainOrgans();
    });
    connect(classes_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { showClass(item->text()); });
    connect(combinations_, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { showCombination(item->text()); });

    auto* tabs = new QTabWidget(this);
    auto* combinationTab = new QWidget(tabs);
    combinationName_ = named<QLineEdit>(QStringLiteral("edt_ZuHeName"), combinationTab);
    combinationFee_ = named<QLineEdit>(QStringLiteral("edt_ZuHeMoney"), combinationTab);
    auto* combinationLayout = new QGridLayout(combinationTab);
    combinationLayout->addWidget(new QLabel(QStringLiteral("组合名称"), combinationTab), 0, 0);
    combinationLayout->addWidget(combinationName_, 0, 1, 1, 3);
    combinationLayout->addWidget(new QLabel(QStringLiteral("组合费用"), combinationTab), 1, 0);
    combinationLayout->addWidget(combinationFee_, 1, 1, 1, 3);
    // Each button paired with its handler; the loop connects them and places them in columns 1 to
    // 3 of row 2, under the two fields.
    const std::pair<QPushButton*, void (PartsWindow::*)()> combinationButtons[] = {
        {button(QStringLiteral("增加"), QStringLiteral("btn_AddZuHe"), combinationTab), &PartsWindow::addCombination},
        {button(QStringLiteral("修改"), QStringLiteral("btn_EditZuHe"), combinationTab), &PartsWindow::editCombination},
        {button(QStringLiteral("删除"), QStringLiteral("btn_DelZuHe"), combinationTab),
            &PartsWindow::removeCombination},
    };
    int column = 1;
    for (const auto& [made, action] : combinationButtons) {
        connect(made, &QPushButton::clicked, this, action);
        combinationLayout->addWidget(made, 2, column++);
    }
    tabs->addTab(combinationTab, QStringLiteral("修改部位组合"));

    auto* partTab = new QWidget(tabs);
    partName_ = named<QLineEdit>(QStringLiteral("edt_PartName"), partTab);
    auto* partLayout = new QGridLayout(partTab);
    partLayout->addWidget(new QLabel(QStringLiteral("部位名称"), partTab), 0, 0);
    partLayout->addWidget(partName_, 0, 1, 1, 3);
    const std::pair<QPushButton*, void (PartsWindow::*)()> partButtons[] = {
        {button(QStringLiteral("增加"), QStringLiteral("btn_AddPart"), partTab), &PartsWindow::addPart},
        {button(QStringLiteral("修改"), QStringLiteral("btn_EditPart"), partTab), &PartsWindow::renamePart},
        {button(QStringLiteral("删除"), QStringLiteral("btn_DelPart"), partTab), &PartsWindow::removePart},
    };
    // Restarts the column count for the part buttons, which go in row 1.
    column = 1;
    for (const auto& [made, action] : partButtons) {
        connect(made, &QPushButton::clicked, this, action);
        partLayout->addWidget(made, 1, column++);
    }
    tabs->addTab(partTab, QStringLiteral("修改部位"));

    auto* classTab = new QWidget(tabs);
    auto* classLayout = new QFormLayout(classTab);
    // Holding the address of each member lets one loop create the three combo boxes and store them
    // into className_, method_ and route_.
    const std::tuple<QComboBox**, const char*, const char*, ExaminationList> boxes[] = {
        {&className_, "exam_dalei", "检查类别", ExaminationList::Class},
        {&method_, "exam_Method", "检查方法", ExaminationList::Method},
        {&route_, "exam_tujing", "检查途径", ExaminationList::Route},
    };
    for (const auto& [box, name, caption, list] : boxes) {
        *box = named<QComboBox>(QString::fromUtf8(name), classTab);
        (*box)->setEditable(true);
        (*box)->setContextMenuPolicy(Qt::CustomContextMenu);
        // A plain pointer for the lambda, which passes the box and its list kind to listMenu when
        // the menu is requested.
        QComboBox* shown = *box;
        connect(shown, &QWidget::customContextMenuRequested, this,
            [this, shown, list](const QPoint& position) { listMenu(shown, list, position); });
        classLayout->addRow(QString::fromUtf8(caption), shown);
    }
    classLayout->addRow(QStringLiteral("检查项目"), itemName_);
    tabs->addTab(classTab, QStringLiteral("检查大类"));

    auto* confirmButton = button(QStringLiteral("确认"), QStringLiteral("btn_Confirm"), this);
    connect(confirmButton, &QPushButton::clicked, this, &PartsWindow::confirm);
    auto* reselectButton = button(QStringLiteral("重选"), QStringLiteral("btn_Reselect"), this);
    connect(reselectButton, &QPushButton::clicked, this, &PartsWindow::reselect);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("检查部位"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("分类"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("部位组合"), this), 0, 2);
    layout->addWidget(parts_, 1, 0);
    layout->addWidget(classes_, 1, 1);
    layout->addWidget(combinations_, 1, 2);
    auto* boxesLayout = new QFormLayout;
    boxesLayout->addRow(QStringLiteral("已选部位"), selectionBox_);
    boxesLayout->addRow(QStringLiteral("费用"), fee_);
    layout->addLayout(boxesLayout, 2, 0, 1, 3);
    layout->addWidget(tabs, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reselectButton);
    buttons->addWidget(confirmButton);
    layout->addLayout(buttons, 4, 0, 1, 3);
}

PartsWindow::~PartsWindow() = default;

// Stores pointers to both objects, which must outlive the window, and builds the list procedures
// for this connection.
void PartsWindow::open(const Connection& templates, const TLoginQX& user)
{
    templates_ = &templates;
    user_ = &user;
    lists_ = ExaminationListProcedures::forConnection(templates);
}

void PartsWindow::showFor(const QString& recordParts, const QString& recordFee)
{
    recordParts_ = recordParts;
    // Loads the selection from the table's organs and the record's parts text and fee; a fee that
    // does not parse gives a default Money.
    selection_.load(OrganTable(*templates_).organs(), recordParts, Money::parse(recordFee).value_or(Money()));
    // After markNewRecord the selection is cleared once; the flag is reset first, so later
    // showings keep the record's parts.
    if (newRecord_) {
        newRecord_ = false;
        reselect();
    }
    // Each list is refilled and set to its stored default on every showing.
    fillList(className_, ExaminationList::Class);
    fillList(method_, ExaminationList::Method);
    fillList(route_, ExaminationList::Route);
    refresh();
    show();
    raise();
}

// Puts the combination names into both the combination list and the item-name box. It then lists
// the class names followed by kAllClasses and redraws the entries.
void PartsWindow::refresh()
{
    combinations_->clear();
    itemName_->clear();
    const QStringList names = Combinations(*templates_).names();
    combinations_->addItems(names);
    itemName_->addItems(names);
    // Adding items to an empty box makes the first one current, so the item name is blanked again.
    itemName_->setCurrentText(QString());
    classes_->clear();
    classes_->addItems(OrganTable(*templates_).classNames() << kAllClasses);
    showEntries();
}

// Rebuilds the check list in the selection's order and writes the selection text and fee; every
// selection change ends here.
void PartsWindow::showEntries()
{
    parts_->clear();
    for (const PartsSelection::Entry& entry : selection_.entries()) {
        auto* item = new QListWidgetItem(entry.name, parts_);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    selectionBox_->setText(selection_.selectionText());
    fee_->setText(selection_.fee().toString());
}

void PartsWindow::toggle(int row)
{
    selection_.toggle(row);
    showEntries();
}

void PartsWindow::showClass(const QString& className)
{
    // Hands the organ names of that class to the selection and redraws.
    selection_.showClass(OrganTable(*templates_).namesOfClass(className));
    showEntries();
}

void PartsWindow::showCombination(const QString& name)
{
    // A name that is no longer stored does nothing.
    const std::optional<Combination> combination = Combinations(*templates_).find(name);
    if (!combination)
        return;
    itemName_->setCurrentText(name);
    combinationName_->setText(name);
    combinationFee_->setText(combination->fee.toString());
    // Applies the combination's parts, turned from zids into names, together with its stored fee.
    selection_.applyCombination(OrganTable(*templates_).namesOf(combination->partZids), combination->fee);
    showEntries();
}

void PartsWindow::orderParts()
{
    // Starts from the displayed selection text; a rejected dialog leaves the selection unchanged.
    PartsOrderDialog dialog(selectionBox_->text(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    selection_.reorder(splitParts(dialog.partsText()));
    showEntries();
}

void PartsWindow::confirm()
{
    // An empty result means there is nothing to confirm, which is reported with the selection's
    // own message.
    const std::optional<ConfirmedParts> parts = selection_.confirm(recordParts_);
    if (!parts) {
        tell(PartsSelection::noPartsMessage());
        return;
    }
    // Stores the confirmed parts' zids as the last combination; reselect clears it.
    Combinations(*templates_).storeLast(parts->partZids);
    // Becomes the baseline passed to the next confirm while this window lives.
    recordParts_ = parts->parts;
    hide();
    // Emitted after hiding, with the texts of the four combo boxes as typed.
    emit confirmed(
        *parts, {className_->currentText(), method_->currentText(), route_->currentText(), itemName_->currentText()});
}

// Clears the stored last combination and the selection, and blanks the class, method and item-name
// texts; route_ keeps its text.
void PartsWindow::reselect()
{
    Combinations(*templates_).clearLast();
    selection_.clear();
    for (QComboBox* box : {className_, method_, itemName_})
        box->setCurrentText(QString());
    showEntries();
}

// Takes the name from the combination tab, the parts as the zids of the selected names, and a fee
// that falls back to a default Money if it does not parse.
Combination PartsWindow::typedCombination() const
{
    return {combinationName_->text().trimmed(), OrganTable(*templates_).zidsOf(selection_.selected()),
        Money::parse(combinationFee_->text()).value_or(Money())};
}

void PartsWindow::addCombination()
{
    if (!mayEdit())
        return;
    // Any result other than Done is shown as its message; the lists are refreshed either way.
    const CombinationChange change = Combinations(*templates_).add(typedCombination());
    if (change != CombinationChange::Done)
        tell(combinationMessage(change));
    refresh();
}

void PartsWindow::editCombination()
{
    if (!mayEdit())
        return;
    const QListWidgetItem* selected = combinations_->currentItem();
    // With no combination selected, an empty name is passed, and the returned change decides the
    // message.
    const CombinationChange change
        = Combinations(*templates_).edit(selected ? selected->text() : QString(), typedCombination());
    if (change != CombinationChange::Done)
        tell(combinationMessage(change));
    refresh();
}

void PartsWindow::removeCombination()
{
    if (!mayEdit())
        return;
    const QString name = combinationName_->text().trimmed();
    // The delete goes by the typed name rather than the list selection, so an empty name is
    // refused before asking.
    if (name.isEmpty()) {
        tell(QStringLiteral("组合名称为空"));
        return;
    }
    if (QMessageBox::question(this, QStringLiteral("删除部位组合"), QStringLiteral("确实要删除该组合吗?"))
        != QMessageBox::Yes)
        return;
    Combinations(*templates_).remove(name);
    refresh();
}

void PartsWindow::addPart()
{
    if (!mayEdit())
        return;
    // A false result is reported as an organ that already exists; the selection is reloaded either
    // way.
    if (!OrganTable(*templates_).add(partName_->text().trimmed()))
        tell(QStringLiteral("该脏器已经存在!"));
    // Reloads the selection from the changed table while keeping its text and fee, so checked
    // parts carry over to the new organ list.
    selection_.load(OrganTable(*templates_).organs(), selection_.selectionText(), selection_.fee());
    refresh();
}

void PartsWindow::renamePart()
{
    const QListWidgetItem* selected = parts_->currentItem();
    // Renames the organ under the list's current item to the typed name. Without a current item
    // nothing happens and no rights message appears.
    if (!selected || !mayEdit())
        return;
    if (!OrganTable(*templates_).rename(selected->text(), partName_->text().trimmed()))
        tell(QStringLiteral("该脏器已经存在!"));
    selection_.load(OrganTable(*templates_).organs(), selection_.selectionText(), selection_.fee());
    refresh();
}

void PartsWindow::removePart()
{
    if (!mayEdit())
        return;
    // Removes by the typed name, not by the clicked list item.
    OrganTable(*templates_).remove(partName_->text().trimmed());
    selection_.load(OrganTable(*templates_).organs(), selection_.selectionText(), selection_.fee());
    refresh();
}

void PartsWindow::maintainOrgans()
{
    // Runs the dialog modally, then reloads the selection and lists, since the table may have
    // changed there.
    OrganMaintenanceDialog(*templates_, *user_, this).exec();
    selection_.load(OrganTable(*templates_).organs(), selection_.selectionText(), selection_.fee());
    refresh();
}

// Fills the box from the stored list and shows the default saved in the system parameters, which
// may be a text that is not in the list.
void PartsWindow::fillList(QComboBox* box, ExaminationList list)
{
    box->clear();
    box->addItems(lists_->selectAll(list));
    box->setCurrentText(readString(params_, examinationListNames(list).defaultValue));
}

// Acts on the box's current text. Setting the default needs no right and stores even an empty
// text. Add, edit and remove need a chosen action, a non-empty text and the right, and then refill
// the box.
void PartsWindow::listMenu(QComboBox* box, ExaminationList list, const QPoint& position)
{
    QMenu menu(this);
    QAction* add = menu.addAction(QStringLiteral("增加"));
    QAction* edit = menu.addAction(QStringLiteral("修改"));
    QAction* remove = menu.addAction(QStringLiteral("删除"));
    QAction* setDefault = menu.addAction(QStringLiteral("设为默认值"));
    const QAction* chosen = menu.exec(box->mapToGlobal(position));
    const QString text = box->currentText().trimmed();
    if (chosen == setDefault) {
        storeSetting(params_, examinationListNames(list).defaultValue, text);
        return;
    }
    if (!chosen || text.isEmpty() || !mayEdit())
        return;
    if (chosen == add) {
        lists_->add(list, text);
        tell(QStringLiteral("增加成功！"));
    } else if (chosen == edit) {
        // Asks for the new name; a cancelled or blank answer changes nothing. edit is given the
        // new name first and the current text second.
        const QString renamed
            = QInputDialog::getText(this, QStringLiteral("修改     "), QStringLiteral("请输入新的类目名称:    "))
                  .trimmed();
        if (renamed.isEmpty())
            return;
        lists_->edit(list, renamed, text);
        tell(QStringLiteral("修改成功！"));
    } else if (chosen == remove) {
        lists_->remove(list, text);
        tell(QStringLiteral("删除成功！"));
    }
    fillList(box, list);
}

bool PartsWindow::mayEdit()
{
    // Also refuses while open has not supplied a user.
    if (user_ && mayEditSharedLibraries(*user_))
        return true;
    tell(sharedLibraryRefusal());
    return false;
}

// Every message passes through displayedMessage under the window title.
void PartsWindow::tell(const QString& message)
{
    QMessageBox::information(this, kTitle, displayedMessage(message));
}

}  // namespace rezori
