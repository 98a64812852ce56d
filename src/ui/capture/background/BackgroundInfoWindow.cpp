/*
 * Builds a small frameless tool window that stays on top and shows one background entry's name,
 * temporary number and image count. showEntry fills or blanks the three labels and refits the
 * window. The press handler records where the cursor grabbed the frame, and the move handler keeps
 * that offset while the left button is held, so the window is dragged by its body.
 */
#include "ui/capture/background/BackgroundInfoWindow.h"

#include "capture/background/BackgroundEntry.h"

#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>

namespace rezori {

BackgroundInfoWindow::BackgroundInfoWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HouTaiInfoForm"));
    setWindowTitle(QStringLiteral("后台采集信息提示"));
    setStyleSheet(QStringLiteral("BackgroundInfoWindow, QWidget#HouTaiInfoForm { background: #FFFFE1; }"
                                 " QLabel { color: navy; font-size: 14px; }"));
    // Without this attribute a plain QWidget subclass does not paint the stylesheet's background
    // colour.
    setAttribute(Qt::WA_StyledBackground);
    auto* form = new QFormLayout(this);
    auto* heading = new QLabel(QStringLiteral("当前后台:"), this);
    heading->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    form->addRow(heading);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("L_htName"));
    number_ = new QLabel(this);
    number_->setObjectName(QStringLiteral("L_htNumber"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("L_htCount"));
    form->addRow(QStringLiteral("姓名:"), name_);
    form->addRow(QStringLiteral("临时号:"), number_);
    form->addRow(QStringLiteral("数量:"), count_);
    // A top-level window is placed in screen coordinates, so this puts it at the screen's top left
    // corner.
    move(0, 0);
}

void BackgroundInfoWindow::showEntry(const std::optional<BackgroundEntry>& entry)
{
    // An empty optional blanks every label, so the previous entry's data is not left showing.
    name_->setText(entry ? entry->name : QString());
    number_->setText(entry ? entry->number : QString());
    count_->setText(entry ? QString::number(entry->imageCount) : QString());
    adjustSize();
}

void BackgroundInfoWindow::mousePressEvent(QMouseEvent* event)
{
    // Stores the cursor's offset from the frame's corner. A press at global (210,130) with the
    // frame at (200,100) stores (10,30).
    if (event->button() == Qt::LeftButton)
        grabOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void BackgroundInfoWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Keeps the grabbed point under the cursor. With the cursor at (300,200) and offset (10,30),
    // the frame moves to (290,170).
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - grabOffset_);
}

}  // namespace rezori
