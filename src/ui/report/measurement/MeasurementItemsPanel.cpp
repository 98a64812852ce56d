/*
 * A panel that lists the measurement items of a category from the main database, takes a value for
 * each, and on confirm writes them as one line into the memo given by setMemo. The category box is
 * refilled on each show. showItems rebuilds the value table whenever the category text differs
 * from the one last shown. The context menu actions edit the table through change, which needs an
 * open connection, shows any refusal or error, and reloads the items. The rows of values_ match
 * items_ index for index.
 */
#include "ui/report/measurement/MeasurementItemsPanel.h"

#include "core/Error.h"
#include "report/measurement/MeasurementLine.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rezori {

namespace {

const QString kTitle = QStringLiteral("测量");
const QString kCandidatesPrompt = QStringLiteral("请输入候选词条,词条之间请用\" ; \" 来作为分隔符");

// A name typed into an input box, trimmed; nothing when cancelled or blank.
std::optional<QString> askName(QWidget* parent, const QString& title, const QString& label, const QString& preset)
{
    bool ok = false;
    // The text is trimmed before the check, so a name made only of spaces counts as blank.
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, preset, &ok).trimmed();
    if (!ok || text.isEmpty())
        return std::nullopt;
    return text;
}

// The candidates when the user wants to give them; nothing otherwise.
std::optional<QString> askCandidates(
    QWidget* parent, const QString& question, const QString& title, const QString& preset)
{
    // Any answer other than Yes, including closing the box, skips the candidate input.
    if (QMessageBox::question(parent, QStringLiteral("常用候选值"), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return std::nullopt;
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, kCandidatesPrompt, QLineEdit::Normal, preset, &ok);
    // The text is not trimmed here. An accepted empty text comes back as an empty string, while a
    // cancel returns nothing.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

}  // namespace

MeasurementItemsPanel::MeasurementItemsPanel(MainConnection mainConnection, QWidget* parent)
    : QWidget(parent), mainConnection_(std::move(mainConnection))
{
    setObjectName(QStringLiteral("MeasurementItemsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* categoryRow = new QHBoxLayout;
    column->addLayout(categoryRow);
    categoryRow->addWidget(new QLabel(QStringLiteral("测量项目"), this));
    categories_ = new QComboBox(this);
    categories_->setObjectName(QStringLiteral("cbx_clxm"));
    // Being editable with NoInsert means typed text is not added to the list but is still read by
    // category(). This is how a new category gets its first item.
    categories_->setEditable(true);
    categories_->setInsertPolicy(QComboBox::NoInsert);
    categoryRow->addWidget(categories_, 1);

    values_ = new QTableWidget(0, 2, this);
    values_->setObjectName(QStringLiteral("clVE"));
    values_->setHorizontalHeaderLabels({QStringLiteral("项目"), QStringLiteral("数值")});
    values_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    values_->horizontalHeader()->setStretchLastSection(true);
    values_->verticalHeader()->hide();
    values_->setSelectionMode(QAbstractItemView::SingleSelection);
    values_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    values_->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(values_, 1);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addStretch(1);
    auto* clear = new QPushButton(QStringLiteral("清除"), this);
    clear->setObjectName(QStringLiteral("Btn_ClearCeLiang"));
    buttons->addWidget(clear);
    auto* confirm = new QPushButton(QStringLiteral("确定"), this);
    confirm->setObjectName(QStringLiteral("Btn_OkCeLiang"));
    buttons->addWidget(confirm);

    connect(categories_, &QComboBox::currentIndexChanged, this, &MeasurementItemsPanel::categoryChosen);
    // editingFinished covers a typed category, which leaves the current index unchanged.
    connect(categories_->lineEdit(), &QLineEdit::editingFinished, this, &MeasurementItemsPanel::categoryChosen);
    connect(clear, &QPushButton::clicked, this, &MeasurementItemsPanel::clearValues);
    connect(confirm, &QPushButton::clicked, this, &MeasurementItemsPanel::confirm);
    connect(values_, &QWidget::customContextMenuRequested, this, &MeasurementItemsPanel::showMenu);
}

void MeasurementItemsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The categories are reloaded each time the panel is shown.
    showCategories();
}

QString MeasurementItemsPanel::category() const
{
    return categories_->currentText().trimmed();
}

void MeasurementItemsPanel::showCategories()
{
    const Connection* connection = mainConnection_();
    // Without an open connection, the box keeps whatever it held.
    if (!connection)
        return;
    const QString chosen = categories_->currentText();
    try {
        // Signals are blocked so that clearing and refilling do not call categoryChosen many
        // times. It is called once afterwards, with the final text.
        const QSignalBlocker blocker(categories_);
        categories_->clear();
        categories_->addItems(MeasurementItemTable(*connection).categories());
        // The first category at first; a category typed but not yet stored stays.
        const int index = chosen.isEmpty() && categories_->count() > 0 ? 0 : categories_->findText(chosen);
        categories_->setCurrentIndex(index);
        if (index < 0)
            categories_->setEditText(chosen);
    } catch (const Error& e) {
        tell(e.message());
    }
    // This runs even after a failure, so the items follow whatever the box shows.
    categoryChosen();
}

void MeasurementItemsPanel::categoryChosen()
{
    // Rebuilding only on a real change keeps typed values when the box signals again with the same
    // text, as editingFinished does on losing focus.
    if (category() != shownCategory_)
        showItems();
}

void MeasurementItemsPanel::showItems()
{
    const Connection* connection = mainConnection_();
    // The category is marked as shown before loading, so a failed load is not retried on every
    // signal until the category changes.
    shownCategory_ = category();
    items_.clear();
    try {
        // Without a connection, or with an empty category, the table ends up with no rows.
        if (connection && !category().isEmpty())
            items_ = MeasurementItemTable(*connection).items(category());
    } catch (const Error& e) {
        tell(e.message());
    }
    values_->clearContents();
    values_->setRowCount(int(items_.size()));
    for (int row = 0; row < values_->rowCount(); ++row) {
        const MeasurementItem& item = items_[size_t(row)];
        auto* name = new QTableWidgetItem(item.item);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        values_->setItem(row, 0, name);
        values_->setItem(row, 1, new QTableWidgetItem);
        // Candidates are split on ';' with empty parts dropped. For example, "正常; 增大;;" gives "正常"
        // and "增大" after trimming.
        const QStringList candidates = item.candidates.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (candidates.isEmpty())
            continue;
        // A row with candidates gets an editable combo over the value cell, which shows the first
        // candidate. confirm reads the combo rather than the item underneath it.
        auto* pick = new QComboBox(values_);
        pick->setEditable(true);
        for (const QString& candidate : candidates)
            pick->addItem(candidate.trimmed());
        values_->setCellWidget(row, 1, pick);
    }
}

void MeasurementItemsPanel::clearValues()
{
    for (int row = 0; row < values_->rowCount(); ++row) {
        if (auto* pick = qobject_cast<QComboBox*>(values_->cellWidget(row, 1))) {
            // Index -1 together with an empty edit text leaves the combo blank instead of showing
            // the first candidate.
            pick->setCurrentIndex(-1);
            pick->setEditText(QString());
        } else if (QTableWidgetItem* value = values_->item(row, 1)) {
            value->setText(QString());
        }
    }
}

void MeasurementItemsPanel::confirm()
{
    // Without a memo setter, confirm does nothing and the values stay.
    if (!memo_.setText)
        return;
    std::vector<MeasuredValue> values;
    for (int row = 0; row < values_->rowCount(); ++row) {
        const auto* pick = qobject_cast<QComboBox*>(values_->cellWidget(row, 1));
        const QTableWidgetItem* value = values_->item(row, 1);
        // Each row is paired with items_ at the same index. The value is the combo text, else the
        // cell text, else empty.
        values.push_back({items_[size_t(row)].item, pick ? pick->currentText() : value ? value->text() : QString()});
    }
    memo_.setText(measurementLine(memo_.currentText ? memo_.currentText() : QString(), values));
    // Clearing after writing means the next confirm starts from empty values.
    clearValues();
}

QString MeasurementItemsPanel::currentItem() const
{
    const int row = values_->currentRow();
    // currentRow is -1 with no current row. That case, and any row past items_, gives an empty
    // name.
    return row >= 0 && row < int(items_.size()) ? items_[size_t(row)].item : QString();
}

void MeasurementItemsPanel::showMenu(const QPoint& position)
{
    const bool hasCategory = !category().isEmpty();
    const bool hasItem = !currentItem().isEmpty();
    QMenu menu(this);
    // Each entry holds a label, an enabled flag and an action. Disabled entries are still listed.
    const struct {
        const char* text;
        bool enabled;
        std::function<void()> run;
    } entries[] = {
        {"增加", hasCategory, [this] { addItem(); }},
        {"修改", hasItem, [this] { renameItem(); }},
        {"删除", hasItem, [this] { removeItem(); }},
        {"上移", hasItem, [this] { moveItem(MeasurementItemTable::Move::Up); }},
        {"下移", hasItem, [this] { moveItem(MeasurementItemTable::Move::Down); }},
        {"重新自动设定顺序", hasCategory && !items_.empty(), [this] { renumber(); }},
    };
    for (const auto& entry : entries) {
        QAction* action = menu.addAction(QString::fromUtf8(entry.text));
        action->setEnabled(entry.enabled);
        // The actions belong to the local menu, so these connections end when the menu is
        // destroyed after exec.
        connect(action, &QAction::triggered, this, entry.run);
    }
    // For a table, the requested position is in viewport coordinates, so it is mapped from the
    // viewport.
    menu.exec(values_->viewport()->mapToGlobal(position));
}

void MeasurementItemsPanel::addItem()
{
    const std::optional<QString> name
        = askName(this, QStringLiteral("增加     "), QStringLiteral("请输入测量项目名称      "), QString());
    if (!name)
        return;
    const std::optional<QString> candidates = askCandidates(
        this, QStringLiteral("是否增加候选常用词条?"), QStringLiteral("增加候选词条      "), QString());
    // The category is read once, after both dialogs have closed.
    const QString chosen = category();
    // A declined or cancelled candidate input adds the item with an empty candidate text.
    change([&](const MeasurementItemTable& table) { return table.add(chosen, *name, candidates.value_or(QString())); });
    // The categories are refilled so a newly typed category appears in the box. change has already
    // reloaded the items.
    showCategories();
}

void MeasurementItemsPanel::renameItem()
{
    const int row = values_->currentRow();
    // The item is copied before the dialogs, because change replaces items_. The menu offers this
    // action only when there is a current item.
    const MeasurementItem item = items_[size_t(row)];
    const std::optional<QString> name
        = askName(this, QStringLiteral("修改     "), QStringLiteral("请输入新的测量项目名称      "), item.item);
    if (!name)
        return;
    const std::optional<QString> candidates = askCandidates(
        this, QStringLiteral("是修改候选常用词条?"), QStringLiteral("修改候选词条      "), item.candidates);
    // The candidates are passed as optional. Nothing is passed when the user declined or
    // cancelled.
    change([&](const MeasurementItemTable& table) { return table.rename(category(), item.item, *name, candidates); });
}

void MeasurementItemsPanel::removeItem()
{
    const QString item = currentItem();
    if (QMessageBox::question(this, QStringLiteral("删除"), QStringLiteral("  真的要删除测量项目吗?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    change([&](const MeasurementItemTable& table) {
        table.remove(category(), item);
        return std::optional<QString>();
    });
}

void MeasurementItemsPanel::moveItem(MeasurementItemTable::Move direction)
{
    const QString item = currentItem();
    change([&](const MeasurementItemTable& table) {
        table.move(category(), item, direction);
        return std::optional<QString>();
    });
    // After a move, the moved item's row is found by name and made current again, so repeated up
    // or down keeps working on it.
    for (int row = 0; row < int(items_.size()); ++row) {
        if (items_[size_t(row)].item == item)
            values_->setCurrentCell(row, 0);
    }
}

void MeasurementItemsPanel::renumber()
{
    change([this](const MeasurementItemTable& table) {
        table.renumber(category());
        return std::optional<QString>();
    });
}

template <typename Change> void MeasurementItemsPanel::change(Change change)
{
    const Connection* connection = mainConnection_();
    if (!connection) {
        tell(QStringLiteral("数据库没有连接!"));
        return;
    }
    try {
        // The table is a temporary built on the connection. A returned text is a refusal and is
        // shown as a message.
        if (const std::optional<QString> refused = change(MeasurementItemTable(*connection)))
            tell(*refused);
    } catch (const Error& e) {
        tell(e.message());
    }
    // The items are reloaded even after a refusal or an error, so the list matches what the
    // database holds.
    showItems();
}

void MeasurementItemsPanel::tell(const QString& message)
{
    QMessageBox::information(this, kTitle, message);
}

}  // namespace rezori
