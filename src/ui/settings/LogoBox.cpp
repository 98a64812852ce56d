/*
 * Previews and chooses the report logo. reload shows the HospitalLogo image scaled into the label,
 * or a message when the file is missing or cannot be loaded. choose writes a picked .bmp path into
 * the setting, saves it, and reloads when that succeeded.
 */
#include "ui/settings/LogoBox.h"

#include "core/config/CoreKeys.h"
#include "ui/settings/Reported.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace rezori {

LogoBox::LogoBox(TSystemParams& params, QWidget* parent)
    : QGroupBox(QStringLiteral("报告单Logo图像"), parent), params_(params)
{
    auto* column = new QVBoxLayout(this);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("I_Logo"));
    preview_->setMinimumSize(160, 80);
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("B_SaveLogo"));
    column->addWidget(preview_);
    column->addWidget(save);
    connect(save, &QPushButton::clicked, this, &LogoBox::choose);
}

void LogoBox::reload()
{
    const QString file = readString(params_, keys::HospitalLogo);
    const QPixmap picture(file);
    // A path that exists but does not load as an image gets the same message as a missing file.
    if (!QFileInfo::exists(file) || picture.isNull()) {
        preview_->setPixmap({});
        preview_->setText(QStringLiteral("医院标志LoGo图像不存在,请重新设置!"));
        return;
    }
    // The image is scaled to the label's size at reload time and keeps its aspect ratio. Resizing
    // the label later does not rescale it.
    preview_->setPixmap(picture.scaled(preview_->size(), Qt::KeepAspectRatio));
}

void LogoBox::choose()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("选择报告单logo图片"), QString(), QStringLiteral("bmp(*.bmp)"));
    if (file.isEmpty())
        return;
    // A failure while writing or saving is shown through reported and skips the reload, so the
    // preview keeps the previous image.
    if (reported(this, title(), [&] {
            writeString(params_, keys::HospitalLogo, file);
            params_.Save();
        }))
        reload();
}

}  // namespace rezori
