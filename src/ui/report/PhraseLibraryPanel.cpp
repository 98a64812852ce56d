/*
 * Panel over a phrase library that open() sets up on the template connection for a logged-in user.
 * Before that, library_ is empty and change and showClass return at once. The phrases shown in the
 * grid are kept in phrases_ in row order, so a clicked row fills the memo and the class box, and
 * currentCid finds that row's id. Add, modify and delete pass through change, which shows a
 * refusal or an Error in a message box and otherwise reloads all phrases and classes. "使用" and a
 * double click emit insertRequested with the memo's text.
 */
#include "ui/report/PhraseLibraryPanel.h"

#include "core/Error.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rezori {

namespace {

const QString kTitle = QStringLiteral("常用词条");

}  // namespace

PhraseLibraryPanel::PhraseLibraryPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PhraseLibraryPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* lists = new QHBoxLayout;
    column->addLayout(lists, 1);
    classes_ = new QListWidget(this);
    classes_->setObjectName(QStringLiteral("lst_citiao"));
    classes_->setMaximumWidth(110);
    lists->addWidget(classes_);
    // A single visible column holds the phrase text. Class name and id stay in phrases_ at the
    // same row index.
    grid_ = new QTableWidget(0, 1, this);
    grid_->setObjectName(QStringLiteral("DBGrid_citiao"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("词条内容")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    lists->addWidget(grid_, 1);

    className_ = new QLineEdit(this);
    className_->setObjectName(QStringLiteral("edt_CiTiaoClassName"));
    column->addWidget(className_);
    phrase_ = new QPlainTextEdit(this);
    phrase_->setObjectName(QStringLiteral("M_CiTiao"));
    phrase_->setMaximumHeight(90);
    column->addWidget(phrase_);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto button = [this, buttons](const char* objectName, const QString& caption) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(objectName));
        buttons->addWidget(pushButton);
        return pushButton;
    };

    // Sends the memo's text as it stands, which may have been edited after a row was picked.
    connect(button("Btn_UseCiTiao", QStringLiteral("使用")), &QPushButton::clicked, this,
        [this] { emit insertRequested(phrase_->toPlainText()); });
    connect(button("Btn_AddCiTiao", QStringLiteral("增加")), &QPushButton::clicked, this,
        [this] { change([this] { return library_->add(*user_, phrase_->toPlainText(), className_->text()); }); });
    connect(button("Btn_EditCiTiao", QStringLiteral("修改 ")), &QPushButton::clicked, this, [this] {
        // The id is taken when the button is clicked, from the grid's current row; it is 0 when no
        // row is current.
        const int cid = currentCid();
        change([this, cid] { return library_->modify(*user_, cid, phrase_->toPlainText(), className_->text()); });
    });
    connect(button("Btn_DelCiTiao", QStringLiteral("删除")), &QPushButton::clicked, this, [this] {
        const int cid = currentCid();
        change([this, cid] { return library_->remove(*user_, cid); });
    });

    // Clicking a class also puts its name into the class box, so a following add files the new
    // phrase under that class.
    connect(classes_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        className_->setText(item->text());
        showClass(item->text());
    });
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row) { takeRow(row); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        takeRow(row);
        emit insertRequested(phrase_->toPlainText());
    });
}

// emplace replaces any library opened before. The user is kept by pointer, so it must outlive the
// panel.
void PhraseLibraryPanel::open(const Connection& templateConnection, const TLoginQX& user)
{
    library_.emplace(templateConnection);
    user_ = &user;
    showAll();
}

// Runs only with a library open. If the phrase read fails, nothing changes. If the class read
// fails, the class list has already been cleared and stays empty.
void PhraseLibraryPanel::showAll()
{
    try {
        showPhrases(library_->all());
        classes_->clear();
        classes_->addItems(library_->classes());
    } catch (const Error& e) {
        tell(e.message());
    }
}

void PhraseLibraryPanel::showClass(const QString& className)
{
    if (!library_)
        return;
    try {
        showPhrases(library_->inClass(className));
    } catch (const Error& e) {
        tell(e.message());
    }
}

// Grid row n always shows phrases_[n], the mapping that takeRow and currentCid rely on.
void PhraseLibraryPanel::showPhrases(std::vector<Phrase> phrases)
{
    phrases_ = std::move(phrases);
    grid_->clearContents();
    // clearContents and setRowCount rebuild the grid, and a fresh cell is created for each phrase.
    grid_->setRowCount(int(phrases_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setItem(row, 0, new QTableWidgetItem(phrases_[size_t(row)].text));
    // Makes the first row current so currentCid has a row to use. The memo is not filled until a
    // row is clicked.
    if (!phrases_.empty())
        grid_->setCurrentCell(0, 0);
}

void PhraseLibraryPanel::takeRow(int row)
{
    if (row < 0 || row >= int(phrases_.size()))
        return;
    phrase_->setPlainText(phrases_[size_t(row)].text);
    className_->setText(phrases_[size_t(row)].className);
}

int PhraseLibraryPanel::currentCid() const
{
    const int row = grid_->currentRow();
    // With three phrases, a current row of -1 or 3 gives 0.
    return row >= 0 && row < int(phrases_.size()) ? phrases_[size_t(row)].cid : 0;
}

template <typename Change> void PhraseLibraryPanel::change(Change change)
{
    if (!library_)
        return;
    try {
        // A returned string means the library refused the change: it is shown and the lists are
        // not reloaded.
        if (const std::optional<QString> refused = change()) {
            tell(*refused);
            return;
        }
    } catch (const Error& e) {
        tell(e.message());
        return;
    }
    // Reloads everything, so a class filter in force before the change is dropped.
    showAll();
}

void PhraseLibraryPanel::tell(const QString& message)
{
    QMessageBox::information(this, kTitle, message);
}

}  // namespace rezori
