/*
 * A top-level window that lists the RTF tables kept by a MeasurementTableFolder built from the
 * program directory, and lets the user preview, open, send or manage them. Choosing a list entry
 * reads that file into the read-only preview with readRtf, and double-clicking starts "soffice
 * --writer" through the replaceable startProgram_. Sending hands the preview's document to the
 * send_ callback and, on success, closes the window through a single-shot timer. Add, rename and
 * remove go through folder_, whose optional text is a refusal to show; after success the list is
 * reread and the resulting table selected. The list is reread on every show.
 */
#include "ui/report/measurement/MeasurementTableWindow.h"

#include "report/rtf/RtfDocument.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

namespace rezori {

namespace {

const QString kTitle = QStringLiteral("超声测量");
// Milliseconds between a successful send and the window closing.
constexpr int kCloseDelay = 500;

}  // namespace

// The default startProgram_ starts the process detached; setStartProgram can replace it.
MeasurementTableWindow::MeasurementTableWindow(const QString& programDirectory, Send send, QWidget* parent)
    : QWidget(parent, Qt::Window),
      folder_(programDirectory),
      send_(std::move(send)),
      startProgram_([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      })
{
    setObjectName(QStringLiteral("TCeLiangForm"));
    setWindowTitle(kTitle);
    resize(900, 600);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    tables_ = new QListWidget(left);
    tables_->setObjectName(QStringLiteral("lst_CeLiangTables"));
    leftColumn->addWidget(tables_, 1);
    leftColumn->addWidget(new QLabel(QStringLiteral("表格名称"), left));
    name_ = new QLineEdit(left);
    name_->setObjectName(QStringLiteral("edt_TableName"));
    leftColumn->addWidget(name_);
    editing_ = new QCheckBox(QStringLiteral("开启编辑表格功能"), left);
    editing_->setObjectName(QStringLiteral("cb_EnableEdit"));
    leftColumn->addWidget(editing_);
    auto* editButtons = new QHBoxLayout;
    leftColumn->addLayout(editButtons);
    auto button = [left](const char* objectName, const QString& caption, QBoxLayout* row) {
        auto* pushButton = new QPushButton(caption, left);
        pushButton->setObjectName(QString::fromLatin1(objectName));
        row->addWidget(pushButton);
        return pushButton;
    };
    add_ = button("Btn_AddTable", QStringLiteral("增加"), editButtons);
    rename_ = button("Btn_RenameTable", QStringLiteral("修改"), editButtons);
    remove_ = button("Btn_DeleteTable", QStringLiteral("删除"), editButtons);

    preview_ = new QTextEdit(splitter);
    preview_->setObjectName(QStringLiteral("re_Preview"));
    preview_->setReadOnly(true);
    splitter->setStretchFactor(1, 1);

    auto* column = new QVBoxLayout(this);
    column->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout;
    column->addLayout(bottom);
    bottom->addStretch(1);
    auto* sendButton = new QPushButton(QStringLiteral("发送"), this);
    sendButton->setObjectName(QStringLiteral("Btn_Send"));
    bottom->addWidget(sendButton);

    // The check box starts unchecked and toggled fires only on a change, so the buttons are
    // disabled here to match.
    enableEditing(false);
    closeTimer_.setSingleShot(true);
    closeTimer_.setInterval(kCloseDelay);
    connect(&closeTimer_, &QTimer::timeout, this, &QWidget::close);
    // Clearing or refilling the list also changes the current text; preview then only empties
    // itself for an empty name.
    connect(tables_, &QListWidget::currentTextChanged, this, &MeasurementTableWindow::preview);
    connect(tables_, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem* item) { openInWriter(item->text()); });
    connect(editing_, &QCheckBox::toggled, this, &MeasurementTableWindow::enableEditing);
    connect(add_, &QPushButton::clicked, this, &MeasurementTableWindow::addTable);
    connect(rename_, &QPushButton::clicked, this, &MeasurementTableWindow::renameTable);
    connect(remove_, &QPushButton::clicked, this, &MeasurementTableWindow::removeTable);
    connect(sendButton, &QPushButton::clicked, this, &MeasurementTableWindow::send);
}

void MeasurementTableWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showTables();
}

void MeasurementTableWindow::showTables()
{
    // The chosen name is read before the list is cleared so the same table stays chosen after
    // rereading. For example, "B.rtf" still on disk is selected and previewed again, while a
    // vanished one leaves no current entry and an empty preview.
    const QString chosen = chosenTable();
    tables_->clear();
    tables_->addItems(folder_.tables());
    const QList<QListWidgetItem*> found = tables_->findItems(chosen, Qt::MatchExactly);
    if (!found.isEmpty())
        tables_->setCurrentItem(found.first());
    else
        preview_->clear();
}

QString MeasurementTableWindow::chosenTable() const
{
    const QListWidgetItem* item = tables_->currentItem();
    return item ? item->text() : QString();
}

void MeasurementTableWindow::enableEditing(bool on)
{
    for (QPushButton* button : {add_, rename_, remove_})
        button->setEnabled(on);
}

void MeasurementTableWindow::preview(const QString& table)
{
    preview_->clear();
    if (table.isEmpty())
        return;
    // The name box takes the file name without its last suffix: "Liver.rtf" gives "Liver" and
    // "a.b.rtf" gives "a.b".
    name_->setText(QFileInfo(table).completeBaseName());
    QFile file(folder_.path(table));
    // A file that cannot be opened leaves the preview empty, with no message.
    if (file.open(QIODevice::ReadOnly))
        readRtf(file.readAll(), *preview_->document());
}

void MeasurementTableWindow::openInWriter(const QString& table)
{
    // An absolute path: a table named like an option stays a file name.
    const QString path = QFileInfo(folder_.path(table)).absoluteFilePath();
    // A false result means only that the process could not be started; the warning shows the path
    // that was tried.
    if (!startProgram_(QStringLiteral("soffice"), {QStringLiteral("--writer"), path}))
        QMessageBox::warning(
            this, kTitle, QStringLiteral("无法启动 LibreOffice Writer (soffice)，请确认已经安装。\n") + path);
}

void MeasurementTableWindow::send()
{
    // Nothing is sent without a chosen table, or when the preview is empty, such as for an
    // unreadable file.
    if (chosenTable().isEmpty() || preview_->document()->isEmpty())
        return;
    // When the editor takes nothing, the window stays open. Otherwise it closes after kCloseDelay.
    if (!send_(QTextDocumentFragment(preview_->document()))) {
        QMessageBox::information(this, kTitle, QStringLiteral("报告不能修改，表格没有插入。"));
        return;
    }
    closeTimer_.start();
}

void MeasurementTableWindow::addTable()
{
    // A returned text is the folder's refusal, and the list is left as it was.
    if (const std::optional<QString> refused = folder_.add(name_->text())) {
        QMessageBox::information(this, kTitle, *refused);
        return;
    }
    // The list name for the typed name is looked up after rereading; value(0) gives null when it
    // is not listed, which leaves no entry current.
    const QString table = *MeasurementTableFolder::fileNameFor(name_->text());
    showTables();
    tables_->setCurrentItem(tables_->findItems(table, Qt::MatchExactly).value(0));
    if (QMessageBox::question(this, kTitle, QStringLiteral("表格增加成功,你现在要启用word来编辑吗?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        openInWriter(table);
}

void MeasurementTableWindow::renameTable()
{
    // The chosen table, possibly empty, and the typed name both go to the folder, which decides
    // whether the rename is allowed.
    if (const std::optional<QString> refused = folder_.rename(chosenTable(), name_->text())) {
        QMessageBox::information(this, kTitle, *refused);
        return;
    }
    const QString table = *MeasurementTableFolder::fileNameFor(name_->text());
    showTables();
    tables_->setCurrentItem(tables_->findItems(table, Qt::MatchExactly).value(0));
    if (QMessageBox::question(this, kTitle, QStringLiteral("表格改名成功,你现在要启用word来编辑吗?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        openInWriter(table);
}

void MeasurementTableWindow::removeTable()
{
    const QString table = chosenTable();
    if (table.isEmpty())
        return;
    // Cancel is the default, and any answer other than Ok stops the removal.
    if (QMessageBox::question(this, QStringLiteral("删除表格"), QStringLiteral("确实要删除表格吗?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    if (const std::optional<QString> refused = folder_.remove(table)) {
        QMessageBox::information(this, kTitle, *refused);
        return;
    }
    // The removed table is no longer listed, so showTables empties the preview.
    showTables();
    QMessageBox::information(this, kTitle, QStringLiteral("表格删除成功!"));
}

}  // namespace rezori
