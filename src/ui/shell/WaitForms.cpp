/*
 * Builds the two modal status windows. The progress window has a label and a bar that long-running
 * work updates through setMessage and setProgress. The wait window only shows a fixed text.
 */
#include "ui/shell/WaitForms.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace rezori {

ProgressForm::ProgressForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(QStringLiteral("进度条FORM"));
    setModal(true);
    label_ = new QLabel(QStringLiteral("正在从服务器上下载文件....."), this);
    bar_ = new QProgressBar(this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label_);
    column->addWidget(bar_);
    setMinimumWidth(360);
}

void ProgressForm::setProgress(int done, int total)
{
    // The range is at least 0..1, so a total of zero or less never leaves an empty range, and done
    // is clamped into it. For example, setProgress(3, 0) shows 1 of 1, and setProgress(7, 5) shows
    // 5 of 5.
    bar_->setRange(0, qMax(total, 1));
    bar_->setValue(qBound(0, done, qMax(total, 1)));
}

void ProgressForm::setMessage(const QString& text)
{
    label_->setText(text);
}

WaitForm::WaitForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WaitForm"));
    setWindowTitle(QStringLiteral("等待窗体"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("正在操作,请等待........"), this));
    setMinimumWidth(280);
}

}  // namespace rezori
