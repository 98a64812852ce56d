/*
 * Wraps a ReportPreview in a dialog that is deleted when closed, and adds a second toolbar row
 * under the preview's own. The row holds an upload menu, a hidden fee-check command, the final
 * font size, the positive-marker choice and two yes/no fields that show only once they are given a
 * caption. The window decides nothing itself: preview requests and user choices leave as signals,
 * and the owner fills the controls back through setters that emit nothing. closing is sent once,
 * on the first close or hide from code.
 */
#include "ui/output/ReportWindow.h"

#include "ui/output/ReportPreview.h"

#include <QAction>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rezori {

namespace {

// These are the two items of each extra-field box, in this order: index 0 is yes and index 1 is
// no, as setExField and exField assume.
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

}  // namespace

ReportWindow::ReportWindow(QWidget* parent) : QDialog(parent), preview_(new ReportPreview(this))
{
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(QStringLiteral("报告预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(preview_, &ReportPreview::printRequested, this, &ReportWindow::printRequested);
    connect(preview_, &ReportPreview::exportRequested, this, &ReportWindow::exportRequested);
    connect(preview_, &ReportPreview::pageDoubleClicked, this, &ReportWindow::editRequested);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PrintToolBar"));
    auto* uploadMenu = new QMenu(QStringLiteral("上传"), this);
    struct Upload {
        const char* caption;
        HospitalSystems::Return target;
    };
    static constexpr Upload kUploads[] = {
        {"上传到 体检 系统", HospitalSystems::Return::HealthCheck},
        {"上传到 HIS 系统", HospitalSystems::Return::His},
    };
    for (const Upload& upload : kUploads) {
        QAction* action = uploadMenu->addAction(QString::fromUtf8(upload.caption));
        action->setObjectName(action->text());
        connect(action, &QAction::triggered, this, [this, target = upload.target] { emit uploadRequested(target); });
    }
    auto* uploadButton = new QToolButton(this);
    uploadButton->setText(QStringLiteral("上传"));
    uploadButton->setMenu(uploadMenu);
    uploadButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(uploadButton);
    // Hidden until the owner calls setFeeCheckVisible.
    feeCheck_ = bar->addAction(QStringLiteral("验证"), this, &ReportWindow::feeCheckRequested);
    feeCheck_->setObjectName(QStringLiteral("验证"));
    feeCheck_->setVisible(false);
    bar->addSeparator();

    bar->addWidget(new QLabel(QStringLiteral(" 字号 "), this));
    fontSize_ = new QSpinBox(this);
    fontSize_->setObjectName(QStringLiteral("SpinFontSize"));
    fontSize_->setRange(6, 72);
    bar->addWidget(fontSize_);
    bar->addWidget(new QLabel(QStringLiteral(" 最终打印字号（重新预览生效） "), this));
    // Only user edits reach fontSizeChosen, because setFontSize blocks the signal.
    connect(fontSize_, &QSpinBox::valueChanged, this, &ReportWindow::fontSizeChosen);

    QLabel* markerLabel = nullptr;
    marker_ = addChoice(bar, QStringLiteral("CbxMarker"), &markerLabel);
    markerLabel->setText(QStringLiteral(" 阳性标记 "));
    // activated fires only on a user choice, so setMarker refilling the box sends nothing.
    connect(marker_, &QComboBox::activated, this, [this] { emit markerChosen(marker_->currentText()); });
    for (int field = 0; field < 2; ++field) {
        // The boxes are named CbxExFieldBit0 and CbxExFieldBit1, the names setExField searches
        // for; each starts hidden with no choice.
        exFields_[field] = addChoice(bar, QStringLiteral("CbxExFieldBit%1").arg(field), &exFieldLabels_[field]);
        exFields_[field]->addItems({kYes, kNo});
        connect(exFields_[field], &QComboBox::activated, this,
            [this, field] { emit exFieldChosen(field, exFields_[field]->currentText() == kYes); });
        setExField(field, std::nullopt, std::nullopt);
    }
    bar->addSeparator();
    bar->addAction(QStringLiteral("关闭"), this, &QDialog::close)->setObjectName(QStringLiteral("关闭"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The row goes inside the preview under its toolbar, so this window's layout holds only the
    // preview.
    preview_->addToolBarRow(bar);
    layout->addWidget(preview_, 1);
    resize(1000, 900);
}

QComboBox* ReportWindow::addChoice(QToolBar* bar, const QString& objectName, QLabel** label)
{
    *label = new QLabel(this);
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->setMinimumContentsLength(4);
    // The label and the box show and hide together.
    bar->addWidget(*label)->setObjectName(objectName + QStringLiteral("Label"));
    // A widget in a toolbar is shown and hidden through the action that addWidget returns, so
    // those actions carry the names setExField looks for.
    bar->addWidget(combo)->setObjectName(objectName + QStringLiteral("Box"));
    return combo;
}

void ReportWindow::setReport(PreparedReport report)
{
    // The page is kept across a new rendering: the preview resets to page 1, then the old page is
    // shown again, clamped. Being on page 3 of a report that now has 2 pages shows page 2.
    const int page = preview_->currentPage();
    preview_->setReport(std::move(report));
    if (page > 1)
        preview_->showPage(page);
}

void ReportWindow::setMarker(const QStringList& items, const QString& current)
{
    marker_->clear();
    marker_->addItems(items);
    // A current text missing from the items is appended so it can still be shown: items A and B
    // with current C give A, B, C with C selected.
    if (marker_->findText(current) < 0)
        marker_->addItem(current);
    marker_->setCurrentText(current);
}

QString ReportWindow::marker() const
{
    return marker_->currentText();
}

void ReportWindow::setExField(int field, const std::optional<QString>& caption, std::optional<bool> value)
{
    const QString name = QStringLiteral("CbxExFieldBit%1").arg(field);
    for (QAction* action : findChildren<QAction*>()) {
        if (action->objectName() == name + QStringLiteral("Label") || action->objectName() == name + QStringLiteral("Box"))
            action->setVisible(caption.has_value());
    }
    if (caption)
        exFieldLabels_[field]->setText(QLatin1Char(' ') + *caption + QLatin1Char(' '));
    // Without a value the box is left blank, at index -1.
    exFields_[field]->setCurrentIndex(value ? (*value ? 0 : 1) : -1);
}

std::optional<bool> ReportWindow::exField(int field) const
{
    // isVisibleTo is judged against this window, so a hidden field reads as unset even while the
    // window itself is not shown; a blank box reads as unset too.
    if (!exFields_[field]->isVisibleTo(this) || exFields_[field]->currentIndex() < 0)
        return std::nullopt;
    return exFields_[field]->currentText() == kYes;
}

void ReportWindow::setFontSize(int points)
{
    const QSignalBlocker blocker(fontSize_);
    fontSize_->setValue(points);
}

void ReportWindow::setFeeCheckVisible(bool visible)
{
    feeCheck_->setVisible(visible);
}

void ReportWindow::setPrintEnabled(bool enabled)
{
    preview_->setPrintAllowed(enabled);
}

bool ReportWindow::printEnabled() const
{
    // Reads the preview's action, which also needs pages, so this can be false after
    // setPrintEnabled(true).
    return preview_->action(QStringLiteral("打印"))->isEnabled();
}

void ReportWindow::closeEvent(QCloseEvent* event)
{
    // Closing also hides the window, so the flag keeps hideEvent from sending closing a second
    // time; it is never reset.
    if (!closingSent_) {
        closingSent_ = true;
        emit closing();
    }
    QDialog::closeEvent(event);
}

void ReportWindow::hideEvent(QHideEvent* event)
{
    // Minimising hides the window without closing it.
    if (!closingSent_ && !event->spontaneous()) {
        closingSent_ = true;
        emit closing();
    }
    QDialog::hideEvent(event);
}

}  // namespace rezori
