/*
 * Edits the image and recording storage roots through StorageRoots on the main connection, each
 * root as a server path and a local path in two line edits. reload reads both roots and fills the
 * four fields. save checks the image paths, writes both roots from the fields and confirms success
 * with a message. Failures in either direction go through reported and show a warning.
 */
#include "ui/settings/StorageRootsBox.h"

#include "core/database/StorageRoots.h"
#include "ui/settings/Reported.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace rezori {

namespace {

QLineEdit* field(const char* name, QWidget* parent)
{
    auto* result = new QLineEdit(parent);
    // Latin-1 decoding covers the plain ASCII object names passed in here.
    result->setObjectName(QString::fromLatin1(name));
    return result;
}

}  // namespace

StorageRootsBox::StorageRootsBox(const Connection& main, QWidget* parent)
    : QGroupBox(QStringLiteral("存储路径"), parent), main_(main)
{
    auto* form = new QFormLayout(this);
    imageServer_ = field("E_ImageServerPath", this);
    imageLocal_ = field("E_ImageLocalPath", this);
    recordServer_ = field("E_RecordServerPath", this);
    recordLocal_ = field("E_RecordLocalPath", this);
    form->addRow(QStringLiteral("服务器图像路径:"), imageServer_);
    form->addRow(QStringLiteral("本机图像路径:"), imageLocal_);
    form->addRow(QStringLiteral("服务器录像路径:"), recordServer_);
    form->addRow(QStringLiteral("本机录像路径:"), recordLocal_);
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("B_SaveStorageRoots"));
    form->addRow(QString(), save);
    connect(save, &QPushButton::clicked, this, &StorageRootsBox::save);
}

void StorageRootsBox::reload()
{
    StorageRoots::Root images;
    StorageRoots::Root records;
    // Both reads run in one action, so a failure in either read keeps all four fields as they
    // were.
    if (!reported(this, title(), [&] {
            const StorageRoots roots(main_);
            images = roots.read(QString::fromLatin1(StorageRoots::kImages));
            records = roots.read(QString::fromLatin1(StorageRoots::kRecordings));
        }))
        return;
    imageServer_->setText(images.serverPath);
    imageLocal_->setText(images.localPath);
    recordServer_->setText(records.serverPath);
    recordLocal_->setText(records.localPath);
}

void StorageRootsBox::save()
{
    // Only the image root must have a path: at least one of its two fields must be non-empty. Both
    // recording fields may be empty.
    if (imageServer_->text().isEmpty() && imageLocal_->text().isEmpty()) {
        QMessageBox::information(this, title(), QStringLiteral("图像路径为空,请输入图像存储路径!"));
        return;
    }
    // Images are written before recordings. If the recording write fails, the image root stays
    // written and the warning appears instead of the success message.
    if (reported(this, title(), [&] {
            const StorageRoots roots(main_);
            roots.write(QString::fromLatin1(StorageRoots::kImages), {imageServer_->text(), imageLocal_->text()});
            roots.write(QString::fromLatin1(StorageRoots::kRecordings), {recordServer_->text(), recordLocal_->text()});
        }))
        QMessageBox::information(this, title(), QStringLiteral("保存成功!"));
}

}  // namespace rezori
