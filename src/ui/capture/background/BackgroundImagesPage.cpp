/*
 * Shows background entries in a filterable table and the chosen entry's images as thumbnails, and
 * runs the context-menu commands for entries and images. refresh fills the model from
 * BackgroundCapture::list(filter()) and re-selects the previously chosen temporary number.
 * Choosing a row loads that entry's folder into the preview, and using images passes the files to
 * ExaminationIntake. Every row command first reads chosenNumber() from the Number column, so it
 * acts on the current row whichever cell was clicked.
 */
#include "ui/capture/background/BackgroundImagesPage.h"

#include "capture/background/BackgroundEntry.h"
#include "capture/background/ImageCopies.h"
#include "core/text/VclColor.h"
#include "ui/capture/strip/ImageMagnifier.h"
#include "ui/common/ColumnTitleSort.h"
#include "workflow/capture/BackgroundCapture.h"
#include "workflow/capture/ExaminationIntake.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

namespace rezori {

namespace {

const QColor kInUse = vclColorToQColor(9957620);
const QColor kRetired = vclColorToQColor(16574436);
const QSize kThumbnail(120, 90);

// The column order must match kTitles and the values array in fillRow; ColumnCount sizes both.
enum Column { Number, Name, Count, Room, State, Date, ColumnCount };
const char* const kTitles[ColumnCount] = {"临时号", "姓名", "数量", "诊室", "状态", "日期"};

QStringList titles()
{
    QStringList result;
    for (const char* title : kTitles)
        result << QString::fromUtf8(title);
    return result;
}

QIcon thumbnail(const QString& file)
{
    QImageReader reader(file);
    const QSize size = reader.size();
    // The image is scaled while reading: a 1920x1080 file is read at 120x67, a 1280x960 one at
    // 120x90. An invalid size leaves the read unscaled, and a failed read gives an empty icon.
    if (size.isValid())
        reader.setScaledSize(size.scaled(kThumbnail, Qt::KeepAspectRatio));
    return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace

BackgroundImagesPage::BackgroundImagesPage(TSystemParams& params, BackgroundCapture& background,
    ExaminationIntake& intake, QString bufferFolder, QWidget* parent)
    : QWidget(parent), params_(params), background_(background), intake_(intake), bufferFolder_(std::move(bufferFolder))
{
    setObjectName(QStringLiteral("TabSheet_HouTai"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    // buildFilters must run first, because the filter panel is then looked up by its object name.
    buildFilters();
    column->addWidget(findChild<QWidget*>(QStringLiteral("Panel_HouTaiFilter")));

    auto* split = new QSplitter(Qt::Vertical, this);
    // The table stays empty until refresh runs, which happens on entriesChanged, the refresh
    // button or a state button. The constructor only fills the current-entry labels.
    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels(titles());
    list_ = new QTableView(split);
    list_->setObjectName(QStringLiteral("htgrid"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->setStyleSheet(QStringLiteral("QTableView { selection-background-color: red; selection-color: white; }"));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    sort_ = ColumnTitleSort::install(list_);

    auto* previewBox = new QGroupBox(QStringLiteral("后台图像预览"), split);
    auto* previewLayout = new QVBoxLayout(previewBox);
    preview_ = new QListWidget(previewBox);
    preview_->setObjectName(QStringLiteral("ht_imagelist"));
    preview_->setViewMode(QListView::IconMode);
    preview_->setIconSize(kThumbnail);
    preview_->setResizeMode(QListView::Adjust);
    preview_->setMovement(QListView::Static);
    preview_->setContextMenuPolicy(Qt::CustomContextMenu);
    previewLayout->addWidget(preview_);
    column->addWidget(split, 1);
    magnifier_ = new ImageMagnifier(this);

    // The preview is loaded on currentRowChanged rather than on clicks, so keyboard moves and
    // refresh's re-selection load it too.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &BackgroundImagesPage::rowChosen);
    connect(list_, &QTableView::doubleClicked, this, &BackgroundImagesPage::switchToChosen);
    connect(list_, &QWidget::customContextMenuRequested, this, &BackgroundImagesPage::listMenu);
    connect(preview_, &QListWidget::itemDoubleClicked, this, &BackgroundImagesPage::useChosenImage);
    connect(preview_, &QWidget::customContextMenuRequested, this, &BackgroundImagesPage::previewMenu);
    connect(&background_, &BackgroundCapture::entriesChanged, this, &BackgroundImagesPage::refresh);
    connect(&background_, &BackgroundCapture::currentChanged, this, &BackgroundImagesPage::showCurrent);
    showCurrent();
}

void BackgroundImagesPage::buildFilters()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_HouTaiFilter"));
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);

    auto* current = new QHBoxLayout;
    currentName_ = new QLabel(panel);
    currentName_->setObjectName(QStringLiteral("L_htName"));
    currentNumber_ = new QLabel(panel);
    currentNumber_->setObjectName(QStringLiteral("L_htNumber"));
    currentCount_ = new QLabel(panel);
    currentCount_->setObjectName(QStringLiteral("L_htCount"));
    // Each pair puts a title label before its red, bold value label.
    for (auto [title, value] : {std::pair {"姓名:", currentName_}, {"临时号:", currentNumber_}, {"数量:", currentCount_}}) {
        current->addWidget(new QLabel(QString::fromUtf8(title), panel));
        value->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        current->addWidget(value);
    }
    current->addStretch(1);
    auto* create = new QPushButton(QStringLiteral("新建"), panel);
    create->setObjectName(QStringLiteral("Btn_htNew"));
    current->addWidget(create);
    rows->addLayout(current);

    auto* filters = new QHBoxLayout;
    room_ = new QComboBox(panel);
    room_->setObjectName(QStringLiteral("cb_htRoom"));
    room_->setEditable(true);
    room_->addItems(backgroundRoomChoices(params_));
    // The box is editable, so filter() uses whatever room text is typed, not only the listed
    // choices.
    room_->setCurrentText(background_.room());
    from_ = new QDateEdit(QDate::currentDate(), panel);
    from_->setObjectName(QStringLiteral("dt_htFrom"));
    to_ = new QDateEdit(QDate::currentDate(), panel);
    to_->setObjectName(QStringLiteral("dt_htTo"));
    // Both dates start at today's date.
    for (QDateEdit* date : {from_, to_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    inUse_ = new QRadioButton(QStringLiteral("启用"), panel);
    retired_ = new QRadioButton(QStringLiteral("停用"), panel);
    all_ = new QRadioButton(QStringLiteral("全部"), panel);
    inUse_->setChecked(true);
    auto* states = new QButtonGroup(panel);
    auto* refreshButton = new QPushButton(QStringLiteral("刷新"), panel);
    refreshButton->setObjectName(QStringLiteral("Btn_htRefresh"));
    filters->addWidget(new QLabel(QStringLiteral("诊室:"), panel));
    filters->addWidget(room_);
    filters->addWidget(from_);
    filters->addWidget(new QLabel(QStringLiteral("至"), panel));
    filters->addWidget(to_);
    for (QRadioButton* state : {inUse_, retired_, all_}) {
        states->addButton(state);
        filters->addWidget(state);
    }
    filters->addWidget(refreshButton);
    filters->addStretch(1);
    rows->addLayout(filters);

    connect(create, &QPushButton::clicked, this, [this] { background_.createEntry(); });
    connect(refreshButton, &QPushButton::clicked, this, &BackgroundImagesPage::refresh);
    // Only the refresh button and a click on a state button reload the list; changing the room or
    // the dates alone does not.
    connect(states, &QButtonGroup::buttonClicked, this, &BackgroundImagesPage::refresh);
}

BackgroundListFilter BackgroundImagesPage::filter() const
{
    // The three buttons share one exclusive group, so the chain picks the checked one, with All as
    // the fallback.
    const UsedFilter used = inUse_->isChecked() ? UsedFilter::InUse : retired_->isChecked() ? UsedFilter::Retired : UsedFilter::All;
    return {from_->date(), to_->date(), used, room_->currentText()};
}

void BackgroundImagesPage::refresh()
{
    // The chosen number is saved before the model is cleared and restored by select afterwards.
    // The selection thus follows its entry even if the rows come back in another order.
    const QString chosen = chosenNumber();
    const QList<BackgroundEntry> entries = background_.list(filter());
    model_->setRowCount(0);
    model_->setHorizontalHeaderLabels(titles());
    // sort_ is reset before the new rows go in.
    sort_->reset();
    model_->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row)
        fillRow(row, entries[row]);
    select(chosen);
}

void BackgroundImagesPage::fillRow(int row, const BackgroundEntry& entry)
{
    const QVariant values[ColumnCount] = {entry.number, entry.name, entry.imageCount, entry.room,
        entry.used ? QStringLiteral("启用") : QStringLiteral("停用"), entry.date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
    for (int column = 0; column < ColumnCount; ++column) {
        auto* item = new QStandardItem;
        item->setData(values[column], Qt::DisplayRole);
        // Every cell carries the entry's subPath under UserRole; rowChosen reads it from the
        // Number cell to find the folder.
        item->setData(entry.subPath, Qt::UserRole);
        item->setBackground(entry.used ? kInUse : kRetired);
        item->setForeground(QColor(Qt::darkBlue));
        model_->setItem(row, column, item);
    }
}

QString BackgroundImagesPage::chosenNumber() const
{
    const QModelIndex current = list_->currentIndex();
    // Empty when no row is current; every row command treats empty as nothing chosen.
    return current.isValid() ? model_->item(current.row(), Number)->text() : QString();
}

void BackgroundImagesPage::select(const QString& number)
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        // An empty number never matches. With no match the current index is left as it is, which
        // after refresh's clear means none.
        if (!number.isEmpty() && model_->item(row, Number)->text() == number) {
            list_->setCurrentIndex(model_->index(row, Number));
            return;
        }
    }
}

void BackgroundImagesPage::rowChosen()
{
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid())
        return;
    // The folder is created if missing, so an entry without images still gets a folder and an
    // empty preview.
    const QString folder = background_.folderOf(model_->item(current.row(), Number)->data(Qt::UserRole).toString());
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    showFolder(folder);
}

void BackgroundImagesPage::showFolder(const QString& folder)
{
    // previewFolder_ remembers the shown folder: deleteChosenImage reloads it and
    // choosePreviewFolder proposes it.
    previewFolder_ = folder;
    preview_->clear();
    for (const QString& file : BackgroundCapture::imagesIn(folder)) {
        auto* item = new QListWidgetItem(thumbnail(file), QFileInfo(file).fileName(), preview_);
        item->setData(Qt::UserRole, file);
    }
}

QStringList BackgroundImagesPage::previewFiles() const
{
    QStringList files;
    for (int i = 0; i < preview_->count(); ++i)
        files << preview_->item(i)->data(Qt::UserRole).toString();
    return files;
}

void BackgroundImagesPage::showCurrent()
{
    // With no current entry, all three labels are cleared.
    const std::optional<BackgroundEntry>& current = background_.current();
    currentName_->setText(current ? current->name : QString());
    currentNumber_->setText(current ? current->number : QString());
    currentCount_->setText(current ? QString::number(current->imageCount) : QString());
}

void BackgroundImagesPage::switchToChosen()
{
    const QString number = chosenNumber();
    // The row is re-selected by number only when makeCurrent reports success.
    if (!number.isEmpty() && background_.makeCurrent(number))
        select(number);
}

void BackgroundImagesPage::renameChosen()
{
    const QString number = chosenNumber();
    if (!number.isEmpty())
        background_.rename(number);
}

void BackgroundImagesPage::retireChosen()
{
    setChosenUsed(false);
}

void BackgroundImagesPage::reuseChosen()
{
    setChosenUsed(true);
}

void BackgroundImagesPage::setChosenUsed(bool used)
{
    const QString number = chosenNumber();
    if (!number.isEmpty())
        background_.setUsed(number, used);
}

void BackgroundImagesPage::deleteChosen()
{
    const QString number = chosenNumber();
    if (number.isEmpty())
        return;
    const QString name = model_->item(list_->currentIndex().row(), Name)->text();
    // No is the default button; the entry is removed only on Yes.
    if (QMessageBox::question(this, QStringLiteral("删除后台病人"),
            QStringLiteral("确定要删除后台病人 %1 (%2) 吗？\n图像文件夹保留在磁盘上。").arg(name, number),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        background_.remove(number);
}

void BackgroundImagesPage::uploadChosen()
{
    const QString number = chosenNumber();
    if (!number.isEmpty())
        QMessageBox::information(this, QStringLiteral("图像传送"), background_.upload(number));
}

void BackgroundImagesPage::downloadChosen()
{
    const QString number = chosenNumber();
    if (number.isEmpty())
        return;
    QMessageBox::information(this, QStringLiteral("图像传送"), background_.download(number));
    // rowChosen reloads the preview so that downloaded files appear.
    rowChosen();
}

void BackgroundImagesPage::copyPreviewToBuffer()
{
    // Copies every file in the preview, whatever is selected, which is why the menu offers this
    // without a chosen row.
    const CopyOutcome outcome = copyIntoBuffer(previewFiles(), bufferFolder_);
    if (outcome.complete())
        QMessageBox::information(this, QStringLiteral("后台图像"), QStringLiteral("保存到缓冲区成功!"));
    else
        QMessageBox::warning(this, QStringLiteral("后台图像"),
            QStringLiteral("有 %1 幅图像没有保存到缓冲区!").arg(outcome.failed.size()));
}

void BackgroundImagesPage::choosePreviewFolder()
{
    // Proposes the current entry's folder, or else the folder shown last. Accepted text is shown
    // as typed, without creating the folder.
    const QString proposed = background_.current() ? background_.folderOf(background_.current()->subPath) : previewFolder_;
    bool ok = false;
    const QString folder = QInputDialog::getText(
        this, QStringLiteral("图像路径    "), QStringLiteral("当前图像路径为:"), QLineEdit::Normal, proposed, &ok);
    if (ok)
        showFolder(folder);
}

void BackgroundImagesPage::takeImages(const QStringList& files)
{
    if (files.isEmpty())
        return;
    const ExaminationIntake::Result result = intake_.take(files);
    if (!result.message.isEmpty())
        QMessageBox::warning(this, QStringLiteral("后台图像"), result.message);
    // The warning appears even when some files were copied. The strip page is requested only when
    // at least one copy exists.
    if (!result.copies.copied.isEmpty())
        emit stripPageRequested();
}

void BackgroundImagesPage::useChosenImage()
{
    if (QListWidgetItem* item = preview_->currentItem())
        takeImages({item->data(Qt::UserRole).toString()});
}

void BackgroundImagesPage::useAllImages()
{
    takeImages(previewFiles());
}

void BackgroundImagesPage::magnifyChosenImage()
{
    // The image is read from its file at full size and shown at the page's top-right corner, in
    // screen coordinates.
    if (QListWidgetItem* item = preview_->currentItem())
        magnifier_->showPicture(QImage(item->data(Qt::UserRole).toString()), mapToGlobal(rect().topRight()));
}

void BackgroundImagesPage::deleteChosenImage()
{
    QListWidgetItem* item = preview_->currentItem();
    if (!item)
        return;
    if (!QFile::remove(item->data(Qt::UserRole).toString()))
        QMessageBox::warning(this, QStringLiteral("后台图像"), QStringLiteral("图像删除失败!"));
    // The preview is reloaded whether or not the removal succeeded.
    showFolder(previewFolder_);
}

void BackgroundImagesPage::listMenu(const QPoint& at)
{
    // Each entry holds the text, the command, whether it needs a chosen row, and an optional
    // submenu title.
    static const MenuEntry entries[] = {
        {"切换为当前后台状态", &BackgroundImagesPage::switchToChosen, true},
        {"修改病人姓名", &BackgroundImagesPage::renameChosen, true},
        {"设为停用", &BackgroundImagesPage::retireChosen, true},
        {"设为启用", &BackgroundImagesPage::reuseChosen, true},
        {"删除", &BackgroundImagesPage::deleteChosen, true},
        {"上传到服务器", &BackgroundImagesPage::uploadChosen, true, "图像传送"},
        {"下载到本地", &BackgroundImagesPage::downloadChosen, true, "图像传送"},
        {"图像另存到缓冲区", &BackgroundImagesPage::copyPreviewToBuffer, false},
        {"手工指定图像列表路径", &BackgroundImagesPage::choosePreviewFolder, false, "调试"},
    };
    // Entries that need a row are disabled while no row is current.
    popUp(entries, !chosenNumber().isEmpty(), list_->viewport()->mapToGlobal(at));
}

void BackgroundImagesPage::previewMenu(const QPoint& at)
{
    static const MenuEntry entries[] = {
        {"使用当前图像", &BackgroundImagesPage::useChosenImage, true},
        {"查看选中图像", &BackgroundImagesPage::magnifyChosenImage, true},
        {"使用所有图像", &BackgroundImagesPage::useAllImages, false},
        {"删除图像", &BackgroundImagesPage::deleteChosenImage, true},
    };
    popUp(entries, preview_->currentItem() != nullptr, preview_->viewport()->mapToGlobal(at));
}

void BackgroundImagesPage::popUp(std::span<const MenuEntry> entries, bool chosen, const QPoint& at)
{
    QMenu menu(this);
    std::vector<std::pair<QAction*, void (BackgroundImagesPage::*)()>> actions;
    std::map<QString, QMenu*> submenus;
    for (const MenuEntry& entry : entries) {
        QMenu* into = &menu;
        if (entry.submenu) {
            // The map keeps one submenu per title, made at its first entry; for example, upload
            // and download both go under "图像传送".
            QMenu*& sub = submenus[QString::fromUtf8(entry.submenu)];
            if (!sub)
                sub = menu.addMenu(QString::fromUtf8(entry.submenu));
            into = sub;
        }
        QAction* action = into->addAction(QString::fromUtf8(entry.text));
        action->setEnabled(chosen || !entry.needsChoice);
        actions.emplace_back(action, entry.run);
    }
    // exec blocks until the menu closes, so the command runs after the menu is gone. When the menu
    // is dismissed, picked is null and nothing runs.
    QAction* picked = menu.exec(at);
    for (const auto& [action, run] : actions)
        if (action == picked)
            (this->*run)();
}

}  // namespace rezori
