/*
 * Dialog that shows one day's log file as read-only text. The date picker and the refresh button
 * both call reload, which asks the DailyLog for that date's path and loads the tail of the file.
 * showForToday resets the date to today, loads it, and brings the dialog forward. The log pointer
 * may be null, and then the dialog only reports that the log is not open.
 */
#include "ui/shell/LogViewer.h"

#include "core/log/DailyLog.h"

#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace rezori {

namespace {

// The viewer shows at most the last 2 MiB of a day, so a full log opens at once.
constexpr qint64 kShownBytes = 2 * 1024 * 1024;

}  // namespace

LogViewer::LogViewer(const DailyLog* log, QWidget* parent) : QDialog(parent), log_(log)
{
    setObjectName(QStringLiteral("LogViewer"));
    setWindowTitle(QStringLiteral("查看日志"));
    resize(900, 600);

    // Starts on today's date; showForToday sets it again, because the dialog may stay open across
    // midnight.
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    auto* refresh = new QPushButton(QStringLiteral("刷新"), this);
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    fileLabel_ = new QLabel(this);
    fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    // No wrapping keeps each log entry on one line.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("日期:"), this));
    bar->addWidget(date_);
    bar->addWidget(refresh);
    bar->addWidget(fileLabel_, 1);
    bar->addWidget(closeButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(text_, 1);

    connect(date_, &QDateEdit::dateChanged, this, &LogViewer::reload);
    connect(refresh, &QPushButton::clicked, this, &LogViewer::reload);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void LogViewer::showForToday()
{
    // setDate emits dateChanged only when the date actually differs, so the explicit reload below
    // covers the case where it is unchanged.
    date_->setDate(QDate::currentDate());
    reload();
    show();
    raise();
}

void LogViewer::reload()
{
    if (!log_) {
        fileLabel_->setText(QStringLiteral("日志未打开"));
        text_->clear();
        return;
    }
    const QString path = log_->filePathFor(date_->date());
    // The path is shown even when the file does not exist.
    fileLabel_->setText(path);
    QFile file(path);
    // A day with no file ends here with a message in place of the text.
    if (!file.open(QIODevice::ReadOnly)) {
        text_->setPlainText(QStringLiteral("当天没有日志"));
        return;
    }
    // For a 5 MiB file the read starts at the 3 MiB offset, so the first shown line may be cut
    // partway, and a UTF-8 character split at that point decodes as a replacement character.
    if (file.size() > kShownBytes)
        file.seek(file.size() - kShownBytes);
    text_->setPlainText(QString::fromUtf8(file.readAll()));
    // Scrolls to the end so the newest entries are in view.
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

}  // namespace rezori
