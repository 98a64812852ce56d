/*
 * The measurement tabs of a report: an editable grid loaded from a *.tab template, a plain text
 * memo, and a rich-text table loaded from an *.rtf template, all found in the program's "测量"
 * folder. show fills them from stored texts and from the examination folder's grid file. texts
 * returns them for saving, and writeFiles stores or removes the grid and word table files.
 * filling_ is raised while the code writes into widgets, so only user edits emit changed.
 * gridUnreadable_ marks a stored grid that could not be loaded; while it is set, texts returns the
 * stored grid values and writeFiles leaves the grid file alone.
 */
#include "ui/report/measurement/MeasurementPage.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"
#include "record/EntryChoiceLists.h"
#include "report/measurement/MeasurementFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("测量");

// Enter in a row's last column goes on to the next row's first.
class NextRowOnEnter : public QObject {
public:
    // The filter is a child of the table, so it is deleted together with the table.
    explicit NextRowOnEnter(QTableWidget* table) : QObject(table), table_(table) { table->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The filter takes only Return or Enter in the last column when a row lies below. Other
        // keys, and the last row, go to the table as usual.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || table_->currentColumn() != table_->columnCount() - 1
            || table_->currentRow() + 1 >= table_->rowCount())
            return false;
        // For example, in a 3 by 4 grid, Enter at (0,3) moves to (1,0).
        table_->setCurrentCell(table_->currentRow() + 1, 0);
        return true;
    }

private:
    QTableWidget* table_;
};

// Runs an action on a double click of a widget.
class DoubleClick : public QObject {
public:
    DoubleClick(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            action_();
        // The filter returns false, so the widget still receives the double click.
        return false;
    }

private:
    std::function<void()> action_;
};

QComboBox* templateBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(180);
    return box;
}

}  // namespace

MeasurementPage::MeasurementPage(TSystemParams& params, QString programDirectory, QWidget* parent)
    : QTabWidget(parent), params_(params), programDirectory_(std::move(programDirectory))
{
    setObjectName(QStringLiteral("MeasurementPage"));
    setTabPosition(QTabWidget::South);
    addTab(buildGridPage(), QStringLiteral("测量表格"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("M_ClData"));
    // Text set by show is written with filling_ raised, so it does not count as a change.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_)
            emit changed();
    });
    addTab(text_, QStringLiteral("测量文本"));
    addTab(buildWordPage(), QStringLiteral("Word表格"));
    listTemplates();
}

MeasurementPage::~MeasurementPage() = default;

QString MeasurementPage::folder() const
{
    return QDir(programDirectory_).filePath(QStringLiteral("测量"));
}

QWidget* MeasurementPage::buildGridPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    gridTemplates_ = templateBox("Cbx_CeLiang", page);
    auto* use = new QPushButton(QStringLiteral("使用表格"), page);
    use->setObjectName(QStringLiteral("UseGridTemplate"));
    connect(use, &QPushButton::clicked, this, [this] { useGridTemplate(gridTemplates_->currentText()); });
    auto* clear = new QPushButton(QStringLiteral("清空"), page);
    clear->setObjectName(QStringLiteral("ClearGrid"));
    connect(clear, &QPushButton::clicked, this, [this] {
        clearGrid();
        emit changed();
    });
    auto* openFolder = new QCheckBox(QStringLiteral("测量表格"), page);
    // The check box acts as a button. It is unchecked at once and only opens the folder.
    connect(openFolder, &QCheckBox::clicked, this, [this, openFolder] {
        openFolder->setChecked(false);
        this->openFolder();
    });
    bar->addWidget(gridTemplates_);
    bar->addWidget(use);
    bar->addWidget(clear);
    bar->addStretch(1);
    bar->addWidget(openFolder);
    layout->addLayout(bar);

    grid_ = new QTableWidget(page);
    grid_->setObjectName(QStringLiteral("Myce"));
    new NextRowOnEnter(grid_);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // filling_ skips the itemChanged signals that showGrid's setItem calls fire. Cells outside
        // the model's size are ignored.
        if (filling_ || item->row() >= model_.rowCount() || item->column() >= model_.columnCount())
            return;
        // Edits go into model_, and texts and writeFiles read the grid from model_ rather than
        // from the widget.
        model_.setText(item->row(), item->column(), item->text());
        emit changed();
    });
    layout->addWidget(grid_, 1);
    return page;
}

QWidget* MeasurementPage::buildWordPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("表格模板"), page);
    label->setToolTip(QStringLiteral("双击打开测量表格目录"));
    new DoubleClick(label, [this] { openFolder(); });
    wordTemplates_ = templateBox("CBX_WordGridMod", page);
    auto* use = new QPushButton(QStringLiteral("使用表格"), page);
    connect(use, &QPushButton::clicked, this, [this] { useWordTemplate(wordTemplates_->currentText()); });
    auto* clear = new QPushButton(QStringLiteral("清空"), page);
    connect(clear, &QPushButton::clicked, this, [this] {
        clearWordTable();
        emit changed();
    });
    bar->addWidget(label);
    bar->addWidget(wordTemplates_);
    bar->addWidget(use);
    bar->addWidget(clear);
    bar->addStretch(1);
    layout->addLayout(bar);
    wordTable_ = new QTextEdit(page);
    wordTable_->setObjectName(QStringLiteral("re_Celiang"));
    connect(wordTable_, &QTextEdit::textChanged, this, [this] {
        if (!filling_)
            emit changed();
    });
    layout->addWidget(wordTable_, 1);
    return page;
}

void MeasurementPage::listTemplates()
{
    const QDir dir(folder());
    // Both boxes are refilled but keep their current text, so the refresh done before each use
    // does not lose the choice. A missing folder gives an empty path.
    for (auto [box, wildcard] : {std::pair {gridTemplates_, QStringLiteral("*.tab")}, std::pair {wordTemplates_, QStringLiteral("*.rtf")}}) {
        const QString current = box->currentText();
        box->clear();
        box->addItems(filesMatching(dir.exists() ? dir.path() : QString(), wildcard));
        box->setCurrentText(current);
    }
}

void MeasurementPage::openFolder()
{
    if (!QDir(folder()).exists()) {
        emit message(QStringLiteral("目录") + folder() + QStringLiteral("不存在"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder()));
}

bool MeasurementPage::useGridTemplate(const QString& name)
{
    // The lists are refreshed first, so files added since the last refresh are found.
    listTemplates();
    const QString path = findCaseInsensitive(folder(), name.trimmed());
    // A name containing '/' is refused, as are blank names and names with no match.
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) || path.isEmpty())
        return false;
    try {
        // If loading throws, model_ and the grid stay as they were.
        model_ = MeasurementGrid::load(path);
    } catch (const Error& e) {
        emit message(e.message());
        return false;
    }
    gridTemplate_ = QFileInfo(path).fileName();
    // A template used by hand replaces a stored grid that could not be read, so the save writes
    // the new one.
    gridUnreadable_ = false;
    gridTemplates_->setCurrentText(gridTemplate_);
    showGrid();
    // A picture with the same base name, for example "心脏.jpg" for "心脏.tab", is shown in the
    // normal-values window.
    const QString picture = findCaseInsensitive(folder(), QFileInfo(path).completeBaseName() + QStringLiteral(".jpg"));
    if (!picture.isEmpty())
        showNormalValues(picture);
    emit changed();
    return true;
}

bool MeasurementPage::useWordTemplate(const QString& name)
{
    listTemplates();
    const QString path = findCaseInsensitive(folder(), name.trimmed());
    QFile file(path);
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) || path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    StoredRichText loaded;
    // The file's bytes are read as Latin-1 into a separate StoredRichText, so storedWordTable_ is
    // left as show set it.
    loaded.load(QString::fromLatin1(file.readAll()), *wordTable_->document());
    wordTable_->document()->setModified(true);
    wordTemplates_->setCurrentText(QFileInfo(path).fileName());
    // filling_ is not raised during this load, so the document's textChanged emits changed as
    // well.
    emit changed();
    return true;
}

void MeasurementPage::chooseByParts(const QString& partsText)
{
    // This does nothing unless "B_JcBWuseGrid" is set and the parts text is not blank.
    if (!params_.ReadBool(QStringLiteral("/config/part"), QStringLiteral("B_JcBWuseGrid"), false) || partsText.trimmed().isEmpty())
        return;
    const bool word = params_.ReadBool(QStringLiteral("/config/CeLiang"), QStringLiteral("B_UseWordCeLiang"), false);
    listTemplates();
    QComboBox* box = word ? wordTemplates_ : gridTemplates_;
    const QString suffix = word ? QStringLiteral(".rtf") : QStringLiteral(".tab");
    QString parts = partsText;
    // Both '|' and ',' become spaces before splitSourceList. For example, "心脏|肝脏,胆囊" becomes "心脏
    // 肝脏 胆囊".
    parts.replace(QLatin1Char('|'), QLatin1Char(','));
    for (const QString& part : splitSourceList(parts.replace(QLatin1Char(','), QLatin1Char(' ')))) {
        // For each part, the name with a leading space is tried before the plain one, for example
        // " 心脏.tab" and then "心脏.tab". The first part with a match wins.
        for (const QString& candidate : {QLatin1Char(' ') + part + suffix, part + suffix}) {
            if (box->findText(candidate) < 0)
                continue;
            if (word)
                useWordTemplate(candidate);
            else
                useGridTemplate(candidate);
            // By the constructor's order, tab 2 is the Word table and tab 0 is the grid.
            setCurrentIndex(word ? 2 : 0);
            return;
        }
    }
}

void MeasurementPage::showGrid()
{
    // filling_ stays raised for the whole fill, so no setItem counts as an edit.
    filling_ = true;
    grid_->clear();
    // Spans are cleared separately, because clear removes only the items.
    grid_->clearSpans();
    grid_->setRowCount(model_.rowCount());
    grid_->setColumnCount(model_.columnCount());
    for (int c = 0; c < model_.columnCount(); ++c)
        grid_->setColumnWidth(c, model_.columnWidth(c));
    for (int r = 0; r < model_.rowCount(); ++r) {
        grid_->setRowHeight(r, model_.rowHeight(r));
        for (int c = 0; c < model_.columnCount(); ++c) {
            if (model_.isCovered(r, c))
                continue;
            const GridCell& cell = model_.cell(r, c);
            auto* item = new QTableWidgetItem(cell.text);
            QFont font(model_.fontFamily());
            // A cell point size of 0 or less falls back to the grid's own size.
            font.setPointSize(cell.pointSize > 0 ? cell.pointSize : model_.pointSize());
            font.setBold(cell.bold);
            item->setFont(font);
            item->setTextAlignment(cell.alignment);
            grid_->setItem(r, c, item);
            if (cell.rowSpan > 1 || cell.columnSpan > 1)
                grid_->setSpan(r, c, cell.rowSpan, cell.columnSpan);
        }
    }
    filling_ = false;
}

void MeasurementPage::showNormalValues(const QString& picture)
{
    // The window is created on first use and reused after that.
    if (!normalValues_) {
        // As a Tool window parented to the page, it is deleted with the page.
        auto* window = new QLabel(this, Qt::Tool);
        window->setWindowTitle(QStringLiteral("正常测量值"));
        window->setObjectName(QStringLiteral("NormalValues"));
        window->setAlignment(Qt::AlignCenter);
        normalValues_ = window;
    }
    auto* label = static_cast<QLabel*>(normalValues_.data());
    const QPixmap pixmap(picture);
    label->setPixmap(pixmap);
    // The window is capped at 900 by 700; the pixmap itself is not scaled.
    label->resize(pixmap.size().boundedTo(QSize(900, 700)));
    label->show();
    label->raise();
}

void MeasurementPage::clearGrid()
{
    model_ = MeasurementGrid();
    gridTemplate_.clear();
    gridUnreadable_ = false;
    gridTemplates_->setCurrentIndex(-1);
    showGrid();
}

void MeasurementPage::clearWordTable()
{
    filling_ = true;
    // An empty value is loaded with filling_ raised, so clearing emits nothing. The Clear button
    // emits changed itself.
    storedWordTable_.load({}, *wordTable_->document());
    filling_ = false;
    wordTemplates_->setCurrentIndex(-1);
}

void MeasurementPage::clear()
{
    filling_ = true;
    stored_ = {};
    text_->clear();
    filling_ = false;
    clearGrid();
    clearWordTable();
}

void MeasurementPage::show(const MeasurementTexts& stored, const QString& examinationFolder)
{
    // Everything is cleared first, so the previous record's grid, template and unreadable flag do
    // not carry over.
    clear();
    stored_ = stored;
    filling_ = true;
    text_->setPlainText(stored.text);
    storedWordTable_.load(stored.wordTableRtf, *wordTable_->document());
    filling_ = false;
    try {
        // The examination folder's grid file comes first, and its template name is taken from the
        // stored texts.
        if (const std::optional<MeasurementGrid> grid = measurement_files::loadGrid(examinationFolder)) {
            model_ = *grid;
            gridTemplate_ = stored.gridTemplate;
            gridTemplates_->setCurrentText(gridTemplate_);
            showGrid();
        } else if (!stored.gridTemplate.isEmpty() || !stored.gridCsv.isEmpty()) {
            // The row names a grid whose file is not here (a folder not
            // reachable now): the save keeps what the row and folder hold.
            gridUnreadable_ = true;
            // The template name is kept so the page can still tell which grid the row names.
            gridTemplate_ = stored.gridTemplate;
        }
    } catch (const Error& e) {
        // A grid that throws while loading is handled like a missing one, and the error is also
        // logged and reported.
        gridUnreadable_ = true;
        gridTemplate_ = stored.gridTemplate;
        WriteLog(kLogTitle, e.message());
        emit message(e.message() + QStringLiteral("，保存时不会改动测量表格文件。"));
    }
}

MeasurementTexts MeasurementPage::texts() const
{
    MeasurementTexts texts;
    texts.text = text_->toPlainText();
    // While the stored grid could not be read, its template and CSV are returned as they were
    // loaded.
    if (gridUnreadable_) {
        texts.gridTemplate = stored_.gridTemplate;
        texts.gridCsv = stored_.gridCsv;
    } else if (!model_.isEmpty() && !gridTemplate_.isEmpty()) {
        texts.gridTemplate = gridTemplate_;
        texts.gridCsv = model_.toCsv();
    }
    texts.wordTableRtf = storedWordTable_.valueToStore(*wordTable_->document());
    return texts;
}

void MeasurementPage::writeFiles(const QString& examinationFolder) const
{
    // An empty folder means nothing is written.
    if (examinationFolder.isEmpty())
        return;
    if (!gridUnreadable_) {
        // The grid is written with the crop rectangle kept in the parameters for its template. An
        // empty model or no template removes the grid file instead.
        if (!model_.isEmpty() && !gridTemplate_.isEmpty())
            measurement_files::storeGrid(
                examinationFolder, model_, measurement_files::cropRectangle(params_, gridTemplate_));
        else
            measurement_files::removeGrid(examinationFolder);
    }
    // The word table is written on every call with a folder, whatever the grid's state.
    measurement_files::storeWordTable(examinationFolder, storedWordTable_.valueToStore(*wordTable_->document()));
}

}  // namespace rezori
