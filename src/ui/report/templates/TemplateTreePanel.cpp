/*
 * Builds the template tab's panel. It shows a tree of template nodes read through TemplateLibrary
 * on the connection given to open. The tree starts with the roots and gains one level each time an
 * item becomes current. A double click hands the node's texts to the TemplateWindow, and also
 * writes them into the report at once when the ShowModTreeFrom setting is off. The normal-parts
 * panel lists organs taken from the parts callback and sends their combined template to the
 * window. Every library call catches Error and only logs it, so a failing query leaves the tree
 * cleared, or a node's children as they were.
 */
#include "ui/report/templates/TemplateTreePanel.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/database/Connection.h"
#include "core/log/DailyLog.h"
#include "report/templates/NormalTemplates.h"
#include "report/templates/TemplateKeys.h"
#include "ui/report/templates/StoredSetting.h"
#include "ui/report/templates/TemplateWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace rezori {

namespace {

// Item data role that holds each node's zid; loadChildren and apply read it back with toInt to
// query the library.
constexpr int kZidRole = Qt::UserRole;
const QString kLogTitle = QStringLiteral("模板");

// Creates a check box that starts from the stored setting and stores and saves every toggle at
// once. The lambda captures params and key by reference, so both must outlive the box.
QCheckBox* boundCheckBox(
    TSystemParams& params, const ConfigKey& key, const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(readBool(params, key));
    // The connection's context is parent, so the connection is dropped when the panel is
    // destroyed.
    QObject::connect(box, &QCheckBox::toggled, parent, [&params, &key](bool on) { storeSetting(params, key, on); });
    return box;
}

// Appends one item per node: at top level when parent is null, otherwise under parent. Items are
// only added, so callers must clear first to avoid duplicates.
void addNodes(QTreeWidget* tree, QTreeWidgetItem* parent, const QList<TemplateNode>& nodes)
{
    for (const TemplateNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.title);
        item->setData(0, kZidRole, node.zid);
    }
}

}  // namespace

TemplateTreePanel::TemplateTreePanel(TSystemParams& params, TemplateWindow& window, QWidget* parent)
    : QWidget(parent), params_(params), window_(window)
{
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("mod_tree"));
    tree_->setHeaderHidden(true);
    // Children are fetched when an item becomes current, not when it is expanded. A fresh item has
    // no children and so no expand arrow until it is selected. Selecting a node again refetches
    // and replaces its children.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) { loadChildren(current); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { apply(item); });

    auto* reconnectButton = new QPushButton(QStringLiteral("R"), this);
    reconnectButton->setObjectName(QStringLiteral("btn_ReloadTree"));
    connect(reconnectButton, &QPushButton::clicked, this, &TemplateTreePanel::reconnect);
    auto* normal = new QPushButton(QStringLiteral("正常部位"), this);
    normal->setObjectName(QStringLiteral("btn_NormalParts"));
    connect(normal, &QPushButton::clicked, this, &TemplateTreePanel::showNormalParts);

    QCheckBox* append = boundCheckBox(
        params_, keys::ModInsertAddToLast, QStringLiteral("追加"), QStringLiteral("Check_ModAppend_O"), this);
    QCheckBox* showWindow = boundCheckBox(
        params_, keys::ShowModTreeFrom, QStringLiteral("显示窗口"), QStringLiteral("Check_ShowModForm"), this);
    // Unlike the two bound boxes this one is not stored: it starts unchecked and only forwards its
    // state to the window.
    conclusionOnly_ = new QCheckBox(QStringLiteral("仅使用诊断结论"), this);
    conclusionOnly_->setObjectName(QStringLiteral("Check_onlyUseZdjl_O"));
    connect(conclusionOnly_, &QCheckBox::toggled, this, &TemplateTreePanel::setConclusionOnly);

    // The panel sits hidden between the buttons and the tree at a fixed 150-pixel height.
    // showNormalParts fills it and shows it.
    normalPanel_ = new QWidget(this);
    normalPanel_->setObjectName(QStringLiteral("NormalPartsPanel"));
    normalPanel_->setFixedHeight(150);
    normalParts_ = new QListWidget(normalPanel_);
    normalParts_->setObjectName(QStringLiteral("lstCheck_BW"));
    normalParts_->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* confirm = new QPushButton(QStringLiteral("确定"), normalPanel_);
    confirm->setObjectName(QStringLiteral("btn_NormalPartsOk"));
    connect(confirm, &QPushButton::clicked, this, &TemplateTreePanel::applyNormalParts);
    auto* cancel = new QPushButton(QStringLiteral("取消"), normalPanel_);
    cancel->setObjectName(QStringLiteral("btn_NormalPartsCancel"));
    // 取消 only hides the panel; the list keeps its items until showNormalParts clears it.
    connect(cancel, &QPushButton::clicked, normalPanel_, &QWidget::hide);
    auto* panelLayout = new QHBoxLayout(normalPanel_);
    panelLayout->addWidget(normalParts_, 1);
    auto* panelButtons = new QVBoxLayout;
    panelButtons->addWidget(confirm);
    panelButtons->addWidget(cancel);
    panelButtons->addStretch();
    panelLayout->addLayout(panelButtons);
    normalPanel_->hide();

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(reconnectButton);
    top->addWidget(append);
    top->addWidget(showWindow);
    top->addStretch();
    layout->addLayout(top);
    auto* second = new QHBoxLayout;
    second->addWidget(conclusionOnly_);
    second->addStretch();
    second->addWidget(normal);
    layout->addLayout(second);
    layout->addWidget(normalPanel_);
    layout->addWidget(tree_, 1);
}

// The connection is kept as a pointer and not owned. A null connection makes reload stop after
// clearing, so the tree stays empty.
void TemplateTreePanel::open(Connection* templates, std::function<QString()> partsText)
{
    templates_ = templates;
    partsText_ = std::move(partsText);
    reload();
}

void TemplateTreePanel::reload()
{
    // Clearing before the query means a failed query leaves an empty tree rather than stale nodes.
    tree_->clear();
    if (!templates_)
        return;
    try {
        addNodes(tree_, nullptr, TemplateLibrary(*templates_).roots());
        tree_->sortItems(0, Qt::AscendingOrder);
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
    }
}

void TemplateTreePanel::loadChildren(QTreeWidgetItem* item)
{
    if (!item || !templates_)
        return;
    try {
        // The children are fetched before the old ones are removed, so a throwing query keeps the
        // existing subtree. takeChildren detaches the old items and qDeleteAll frees them.
        const QList<TemplateNode> children = TemplateLibrary(*templates_).children(item->data(0, kZidRole).toInt());
        qDeleteAll(item->takeChildren());
        addNodes(tree_, item, children);
        // sortItems sorts every level of the tree, including the children just added.
        tree_->sortItems(0, Qt::AscendingOrder);
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
    }
}

void TemplateTreePanel::apply(QTreeWidgetItem* item)
{
    if (!item || !templates_)
        return;
    try {
        const TemplateTexts texts = TemplateLibrary(*templates_).texts(item->data(0, kZidRole).toInt());
        // A folder node has no template texts, so a double click on it does nothing here.
        if (texts.isFolder())
            return;
        window_.takeTemplate(texts);
        // The setting is read at each double click, so a toggle of 显示窗口 takes effect at once. When
        // it is off, writeToReport also hides the window again.
        if (!readBool(params_, keys::ShowModTreeFrom))
            window_.writeToReport();
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
    }
}

void TemplateTreePanel::reconnect()
{
    // A failed reopen is only logged, and the tree is reloaded whatever the outcome.
    if (templates_) {
        try {
            templates_->reopen();
        } catch (const Error& e) {
            WriteLog(kLogTitle, e.message());
        }
    }
    reload();
}

void TemplateTreePanel::showNormalParts()
{
    normalParts_->clear();
    // The organs come from the open record's parts text, or from an empty string when no callback
    // was given. Each organ is listed checked and selected.
    for (const QString& organ : normalTemplateOrgans(partsText_ ? partsText_() : QString())) {
        auto* item = new QListWidgetItem(organ, normalParts_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setSelected(true);
    }
    normalPanel_->show();
}

void TemplateTreePanel::applyNormalParts()
{
    // The panel hides first, so it closes even when nothing is checked or the query fails.
    normalPanel_->hide();
    QStringList organs;
    for (int row = 0; row < normalParts_->count(); ++row)
        if (normalParts_->item(row)->checkState() == Qt::Checked)
            organs << normalParts_->item(row)->text();
    if (organs.isEmpty() || !templates_)
        return;
    try {
        const TemplateTexts combined = combineNormalTemplates(*templates_, organs);
        // A combination whose findings are blank after trimming is dropped, so the window opens
        // only when there is text to show.
        if (!combined.findings.trimmed().isEmpty())
            window_.takeTemplate(combined);
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
    }
}

void TemplateTreePanel::setConclusionOnly(bool on)
{
    window_.setConclusionOnly(on);
    // The box turns red while the mode is on. The window holds the state that writeToReport passes
    // on.
    conclusionOnly_->setStyleSheet(on ? QStringLiteral("color: red;") : QString());
}

}  // namespace rezori
