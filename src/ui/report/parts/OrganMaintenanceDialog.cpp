/*
 * Shows every row of the organ table in a read-only grid and copies the clicked row into the form
 * beside it. From the form the typed values can be inserted as a new row or written over the
 * clicked row, and the clicked row can be deleted. Each button first checks the shared-library
 * right, then goes through a fresh OrganTable on the template connection and reloads the grid,
 * which resets the clicked row to none. organs_ holds the rows in grid order, so a grid row index
 * is also an index into organs_ and supplies the zid for modify and remove.
 */
#include "ui/report/parts/OrganMaintenanceDialog.h"

#include "core/users/LoginRights.h"
#include "report/parts/LibraryRights.h"
#include "report/templates/TemplateLibrary.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rezori {

namespace {

// Header labels of the grid, in the same order reload fills each row's cells; the grid's column
// count is taken from this list.
const QStringList kColumns {QStringLiteral("zid"), QStringLiteral("脏器"), QStringLiteral("费用"),
    QStringLiteral("代码"), QStringLiteral("显示顺序"), QStringLiteral("分类名称")};

// Makes a line edit owned by parent and sets its object name from the UTF-8 name.
QLineEdit* field(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    return edit;
}

}  // namespace

// Both the connection and the user are held by reference, so they must outlive the dialog.
OrganMaintenanceDialog::OrganMaintenanceDialog(const Connection& templates, const TLoginQX& user, QWidget* parent)
    : QDialog(parent), templates_(templates), user_(user)
{
    setObjectName(QStringLiteral("OrganMaintenanceDialog"));
    setWindowTitle(QStringLiteral("修改检查部位"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("DBGrid_Parts"));
    grid_->setColumnCount(static_cast<int>(kColumns.size()));
    grid_->setHorizontalHeaderLabels(kColumns);
    // Cells are never edited in place; every change goes through the form and the buttons.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    // Only the clicked row is used; showRow ignores a row outside organs_.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row) { showRow(row); });

    auto* group = new QGroupBox(QStringLiteral("批量修改检查部位"), this);
    name_ = field("edt_PartName", group);
    fee_ = field("edt_Fee", group);
    code_ = field("edt_Code", group);
    order_ = field("edt_Order", group);
    className_ = new QComboBox(group);
    className_->setObjectName(QStringLiteral("cbx_ClassName"));
    // Editable so a class name not yet in the table can be typed.
    className_->setEditable(true);
    normalTemplate_ = new QLabel(group);
    normalTemplate_->setObjectName(QStringLiteral("lbl_NormalTemplate"));
    auto* fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("部位名称"), name_);
    fields->addRow(QStringLiteral("费用"), fee_);
    fields->addRow(QStringLiteral("代码"), code_);
    fields->addRow(QStringLiteral("顺序"), order_);
    fields->addRow(QStringLiteral("分类名称"), className_);
    fields->addRow(QStringLiteral("正常模板"), normalTemplate_);
    auto* buttons = new QHBoxLayout;
    // Caption, object name and handler for each button, connected in this order and laid out left
    // to right.
    const std::tuple<const char*, const char*, void (OrganMaintenanceDialog::*)()> actions[] = {
        {"增加", "btn_Add", &OrganMaintenanceDialog::add},
        {"修改", "btn_Modify", &OrganMaintenanceDialog::modify},
        {"删除", "btn_Delete", &OrganMaintenanceDialog::remove},
    };
    for (const auto& [caption, name, action] : actions) {
        auto* button = new QPushButton(QString::fromUtf8(caption), group);
        button->setObjectName(QString::fromUtf8(name));
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    fields->addRow(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 2);
    layout->addWidget(group, 1);
    // Fills the grid and the class list before the dialog is first shown.
    reload();
}

// Reads all organs afresh and rebuilds every grid cell. It refills the class names but keeps the
// text the combo box holds, so a newly typed class survives an insert. clickedRow_ goes back to -1
// because the old index may now point at a different organ, so modify and remove do nothing until
// a row is clicked again.
void OrganMaintenanceDialog::reload()
{
    const OrganTable table(templates_);
    organs_ = table.organs();
    // Setting the row count first drops rows left over when the table has shrunk.
    grid_->setRowCount(static_cast<int>(organs_.size()));
    for (int row = 0; row < organs_.size(); ++row) {
        const Organ& organ = organs_[row];
        const QStringList cells {QString::number(organ.zid), organ.name, organ.fee.toString(), organ.code,
            QString::number(organ.displayIndex), organ.className};
        for (int column = 0; column < cells.size(); ++column)
            grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Saved before clear() wipes the editable text.
    const QString typed = className_->currentText();
    className_->clear();
    className_->addItems(table.classNames());
    className_->setCurrentText(typed);
    clickedRow_ = -1;
}

// Fills the form from organs_[row] and sets clickedRow_, the row that modify and remove act on.
void OrganMaintenanceDialog::showRow(int row)
{
    if (row < 0 || row >= organs_.size())
        return;
    clickedRow_ = row;
    const Organ& organ = organs_[row];
    name_->setText(organ.name);
    fee_->setText(organ.fee.toString());
    code_->setText(organ.code);
    order_->setText(QString::number(organ.displayIndex));
    className_->setCurrentText(organ.className);
    // A normalTemplate of zero or below shows an empty label; otherwise its title is looked up in
    // the template library.
    normalTemplate_->setText(
        organ.normalTemplate > 0 ? TemplateLibrary(templates_).title(organ.normalTemplate) : QString());
}

// Builds an organ from the form without a zid. A fee that does not parse becomes a default Money,
// and a non-numeric order becomes 0, since QString::toInt returns 0 on failure.
Organ OrganMaintenanceDialog::typedOrgan() const
{
    Organ organ;
    organ.name = name_->text().trimmed();
    organ.fee = Money::parse(fee_->text()).value_or(Money());
    organ.code = code_->text().trimmed();
    organ.displayIndex = order_->text().trimmed().toInt();
    organ.className = className_->currentText().trimmed();
    return organ;
}

void OrganMaintenanceDialog::add()
{
    if (!mayEdit())
        return;
    // Inserts without a zid; the new row appears in the grid after reload.
    OrganTable(templates_).insert(typedOrgan());
    reload();
}

void OrganMaintenanceDialog::modify()
{
    // Without a clicked row there is no zid to update, so the button does nothing.
    if (clickedRow_ < 0 || !mayEdit())
        return;
    Organ organ = typedOrgan();
    // Keeps the clicked row's zid so the update hits that row, while every other field comes from
    // the form.
    organ.zid = organs_[clickedRow_].zid;
    OrganTable(templates_).update(organ);
    reload();
}

void OrganMaintenanceDialog::remove()
{
    if (clickedRow_ < 0 || !mayEdit())
        return;
    // Deletes by the clicked row's zid; the form's contents play no part.
    OrganTable(templates_).removeRow(organs_[clickedRow_].zid);
    reload();
}

// Returns true when the user holds the shared-library right. Otherwise it shows the refusal under
// the dialog's title and returns false, so callers simply return.
bool OrganMaintenanceDialog::mayEdit()
{
    if (mayEditSharedLibraries(user_))
        return true;
    QMessageBox::information(this, windowTitle(), sharedLibraryRefusal());
    return false;
}

}  // namespace rezori
