/*
 * Shows the billed items that a HisItemStore loads for a request id as rows of a tree, each with a
 * check box; row n of the tree always draws items_[n]. show(row) writes a row's texts, its colour
 * for the item's binding and its optional hint tooltip. A signal blocker and filling_ keep these
 * writes from reaching checkChanged, so only user clicks do. Checking or unchecking can bind or
 * free an item in the store at once; a failed bind warns the user and reloads the list through a
 * queued call. Check changes are reported as itemFields through fieldsChanged. open must come
 * before load, because enabled() needs store_.
 */
#include "ui/report/parts/HisItemList.h"

#include "core/config/ConfigKey.h"
#include "core/config/SystemParams.h"
#include "record/PatientTable.h"
#include "report/parts/PartKeys.h"
#include "ui/common/MessageText.h"
#include "ui/report/templates/StoredSetting.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace rezori {

namespace {

// ColumnCount sizes kHeaders and must equal the number of texts that columnTexts returns; the
// Caption column also holds the check box.
enum Column { Caption, ItemId, Fee, StudyId, FeeState, BoundNumber, ColumnCount };

// Column captions, and the hint line of each column.
constexpr const char* kHeaders[ColumnCount] = {"项目名称", "项目编号", "费用", "申请单号", "已收费", "超声号"};

// An unlisted enum value also ends in black.
QColor bindingColour(ItemBinding binding)
{
    switch (binding) {
    case ItemBinding::ThisExamination:
        return QColor(0x00, 0x80, 0x00);
    case ItemBinding::OtherExamination:
        return QColor(0xFF, 0x00, 0x00);
    case ItemBinding::Free:
        break;
    }
    return QColor(0x00, 0x00, 0x00);
}

// The entries are in Column order, with feePaid shown as "是" or "否".
QStringList columnTexts(const HisItem& item)
{
    return {item.itemName, item.itemId, item.fee.toString(), item.studyId,
        item.feePaid ? QStringLiteral("是") : QStringLiteral("否"), item.boundNumber};
}

}  // namespace

HisItemList::HisItemList(TSystemParams& params, QWidget* parent) : QWidget(parent), params_(params)
{
    setObjectName(QStringLiteral("HisItemList"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lv_part"));
    list_->setRootIsDecorated(false);
    list_->setColumnCount(ColumnCount);
    QStringList headers;
    for (const char* header : kHeaders)
        headers << QString::fromUtf8(header);
    list_->setHeaderLabels(headers);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Only Caption changes are passed on, since that column holds the check box, and none are
    // passed while show is writing the row.
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* entry, int column) {
        if (column == Caption && !filling_)
            checkChanged(entry);
    });

    autoSelect_ = new QCheckBox(QStringLiteral("自动"), this);
    autoSelect_->setObjectName(QStringLiteral("chk_AutoSelect"));
    autoSelect_->setToolTip(QStringLiteral("自动选择没有检查过的项目"));
    // The state of "自动" comes from the settings, and every toggle is stored at once.
    autoSelect_->setChecked(readBool(params_, keys::AutoSelectNotExamPart));
    connect(autoSelect_, &QCheckBox::toggled, this,
        [this](bool on) { storeSetting(params_, keys::AutoSelectNotExamPart, on); });
    hints_ = new QCheckBox(QStringLiteral("提示"), this);
    hints_->setObjectName(QStringLiteral("chk_Hint"));
    // Every row is redrawn so that the tooltips appear or disappear.
    connect(hints_, &QCheckBox::toggled, this, [this] {
        for (int row = 0; row < items_.size(); ++row)
            show(row);
    });

    auto* options = new QHBoxLayout;
    options->addWidget(autoSelect_);
    options->addWidget(hints_);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(options);
    layout->addWidget(list_);
}

HisItemList::~HisItemList() = default;

void HisItemList::open(const Connection& main)
{
    // Each open replaces the store. Until the first open, enabled() is false, so load leaves the
    // list empty.
    main_ = &main;
    store_ = std::make_unique<HisItemStore>(main);
}

std::optional<OtherExamination> HisItemList::boundExamination(const QString& number) const
{
    // An unknown examination number gives nullopt, and that is what decideCheck receives as the
    // other examination.
    const std::optional<QSqlRecord> row = PatientTable(*main_).loadByNumber(number);
    if (!row)
        return std::nullopt;
    return OtherExamination{number, row->value(QStringLiteral("name")).toString(),
        row->value(QStringLiteral("WorkRoomName")).toString()};
}

void HisItemList::bindingLost()
{
    QMessageBox::warning(this, QStringLiteral("检查项目"), QStringLiteral("该项目已被其它病例使用，列表将重新读取。"));
    // Listed anew once the list's own signal has returned.
    QMetaObject::invokeMethod(
        this, [this, request = requestId_, number = number_] { load(request, number); }, Qt::QueuedConnection);
}

bool HisItemList::enabled() const
{
    return store_ && !readBool(params_, keys::UseEasyHisPort);
}

void HisItemList::load(const QString& requestId, const QString& examinationNumber)
{
    // clear runs first so a disabled list or a blank request leaves an empty list, while the new
    // request id and number are still kept.
    clear();
    requestId_ = requestId;
    number_ = examinationNumber;
    if (!enabled() || requestId.trimmed().isEmpty())
        return;
    items_ = store_->load(requestId);
    checkBoundItems(items_, number_, autoSelect_->isChecked());
    showAll();
    // A checked item that is not bound here can only have been checked by "自动". For example, with
    // three free items and "自动" on, the record is told; with items already bound here, it is not
    // told.
    const bool selectedAutomatically = std::any_of(items_.begin(), items_.end(), [this](const HisItem& item) {
        return item.checked && bindingOf(item, number_) != ItemBinding::ThisExamination;
    });
    if (selectedAutomatically)
        emit fieldsChanged(itemFields(items_));
}

void HisItemList::clear()
{
    items_.clear();
    requestId_.clear();
    number_.clear();
    list_->clear();
}

void HisItemList::storeBindings()
{
    if (!enabled() || items_.isEmpty())
        return;
    // The count is compared before and after, so fieldsChanged is emitted only when storing
    // changed which items are checked.
    const int checkedBefore = itemFields(items_).count;
    store_->storeBindings(items_, number_);
    showAll();
    // A checked placeholder item is gone once a real item is bound.
    if (itemFields(items_).count != checkedBefore)
        emit fieldsChanged(itemFields(items_));
}

void HisItemList::showAll()
{
    // The blocker keeps itemChanged silent while the rows are created.
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (int row = 0; row < items_.size(); ++row) {
        new QTreeWidgetItem(list_);
        show(row);
    }
}

void HisItemList::show(int row)
{
    const HisItem& item = items_.at(row);
    QTreeWidgetItem* entry = list_->topLevelItem(row);
    // show is also called outside showAll, from the hint toggle and from checkChanged, where
    // signals are not blocked; filling_ covers those calls too.
    filling_ = true;
    const QStringList texts = columnTexts(item);
    const QColor colour = bindingColour(bindingOf(item, number_));
    for (int column = 0; column < ColumnCount; ++column) {
        entry->setText(column, texts.at(column));
        entry->setForeground(column, colour);
        entry->setToolTip(column, hints_->isChecked() ? hint(item) : QString());
    }
    entry->setCheckState(Caption, item.checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

QString HisItemList::hint(const HisItem& item) const
{
    const QStringList texts = columnTexts(item);
    QStringList lines;
    // The hint has one line per column, in the form "【header】：text".
    for (int column = 0; column < ColumnCount; ++column)
        lines << QStringLiteral("【") + QString::fromUtf8(kHeaders[column]) + QStringLiteral("】：") + texts.at(column);
    return lines.join(QLatin1Char('\n'));
}

void HisItemList::checkChanged(QTreeWidgetItem* entry)
{
    const int row = list_->indexOfTopLevelItem(entry);
    if (row < 0 || row >= items_.size())
        return;
    HisItem& item = items_[row];
    const bool checked = entry->checkState(Caption) == Qt::Checked;
    // itemChanged fires for every change to the caption; one whose check state matches the item is
    // ignored.
    if (checked == item.checked)
        return;
    // When the item is not taken, show(row) puts the check box back to unchecked.
    if (checked && !takeItem(item)) {
        show(row);
        return;
    }
    // An item bound here is freed in the store at once, with an empty number. If that fails, the
    // item keeps its check and the list is reloaded.
    if (!checked && bindingOf(item, number_) == ItemBinding::ThisExamination) {
        if (!store_->bind(item, requestId_, QString())) {
            bindingLost();
            return;
        }
        item.boundNumber.clear();
    }
    item.checked = checked;
    show(row);
    emit fieldsChanged(itemFields(items_));
}

// An item bound to another examination that still exists is moved here only
// when the user agrees.
bool HisItemList::takeItem(HisItem& item)
{
    // Only an item bound to another examination looks up that examination; decideCheck judges
    // every case with what was found.
    const std::optional<OtherExamination> other = bindingOf(item, number_) == ItemBinding::OtherExamination
        ? boundExamination(item.boundNumber)
        : std::nullopt;
    if (decideCheck(item, number_, other) == CheckDecision::Allow)
        return true;
    // No is the default, and any answer other than Yes leaves the item unchecked.
    if (QMessageBox::warning(this, rebindTitle(), displayedMessage(rebindQuestion(*other)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // A failed bind leaves boundNumber unchanged and reloads the list.
    if (!store_->bind(item, requestId_, number_)) {
        bindingLost();
        return false;
    }
    item.boundNumber = number_;
    return true;
}

}  // namespace rezori
