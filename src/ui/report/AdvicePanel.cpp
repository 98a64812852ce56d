/*
 * Panel around one editable combo that shows the entries of an advice list file.
 * useProgramDirectory must be called first: until then list_ is null, and reload and every menu
 * change return without effect. Showing the panel reloads the file. The line edit's menu adds,
 * removes or saves through change, which reports an Error in a message box and then shows the
 * entries again. A double click in the line edit emits adviceChosen with the current text.
 */
#include "ui/report/AdvicePanel.h"

#include "core/Error.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

namespace rezori {

AdvicePanel::AdvicePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvicePanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Cbx_itemJianYi"));
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setToolTip(QStringLiteral("双击 将选中的建议模板增加到报告"));
    // eventFilter watches this line edit, not the combo, for the double click.
    combo_->lineEdit()->installEventFilter(this);
    column->addWidget(combo_);
    column->addStretch(1);

    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("增加")), &QAction::triggered, this,
        [this] { change([this] { list_->add(combo_->currentText()); }); });
    connect(menu->addAction(QStringLiteral("删除")), &QAction::triggered, this,
        [this] { change([this] { list_->remove(combo_->currentText()); }); });
    connect(menu->addAction(QStringLiteral("保存")), &QAction::triggered, this,
        [this] { change([this] { list_->save(); }); });
    // This menu replaces the line edit's standard context menu. It is built once, is owned by the
    // panel, and is reused on each request.
    combo_->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(combo_->lineEdit(), &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint& at) { menu->popup(combo_->lineEdit()->mapToGlobal(at)); });
}

void AdvicePanel::useProgramDirectory(const QString& programDirectory)
{
    list_ = std::make_unique<AdviceList>(adviceListPath(programDirectory));
}

void AdvicePanel::showEvent(QShowEvent* event)
{
    // Reloads before the base handler runs, so the list is current each time the panel appears.
    reload();
    QWidget::showEvent(event);
}

void AdvicePanel::reload()
{
    if (!list_)
        return;
    try {
        list_->load();
    } catch (const Error& e) {
        // After a failed load, whatever entries the list holds are still shown below.
        QMessageBox::warning(this, QStringLiteral("建议"), e.message());
    }
    showEntries();
    // Cleared after loading so that no entry is preselected.
    combo_->setCurrentIndex(-1);
    combo_->clearEditText();
}

void AdvicePanel::showEntries()
{
    // Called only after list_ exists. It keeps the edit text across clear(), so after an add or
    // remove the typed text stays in the edit.
    const QString text = combo_->currentText();
    combo_->clear();
    combo_->addItems(list_->entries());
    combo_->setEditText(text);
}

template <typename Change> void AdvicePanel::change(Change change)
{
    if (!list_)
        return;
    try {
        change();
    } catch (const Error& e) {
        QMessageBox::warning(this, QStringLiteral("建议"), e.message());
    }
    // The entries are shown again even after a failed change.
    showEntries();
}

bool AdvicePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == combo_->lineEdit() && event->type() == QEvent::MouseButtonDblClick)
        emit adviceChosen(combo_->currentText());
    // Every event passes on, the double click included, so the line edit still handles it as
    // usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace rezori
