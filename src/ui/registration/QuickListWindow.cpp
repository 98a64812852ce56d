/*
 * Builds and runs the quick list: a row of criteria, a grid of matching examination rows from
 * PatientTable::quickList, and buttons. Each showing resets the criteria to today and the window's
 * room, then searches at once; "查询" searches again with whatever was typed. The rows of the last
 * successful search stay in `rows_`. "获取信息" or a double click hands the grid's current row, with
 * the "new first" choice, to the `copy` callback, and the window closes when that returns true.
 * The "new first" check box is read from and written back to the system parameters.
 */
#include "ui/registration/QuickListWindow.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "record/PatientTable.h"
#include "registration/RegistrationKeys.h"
#include "ui/registration/RecordGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace rezori {

namespace {

// Offered as the last room choice; when chosen, search passes an empty room instead of this text.
const QString kAllRooms = QStringLiteral("所有");

// Each pair is a row's column name and its grid title; the grid shows only these columns, in this
// order.
const QList<GridColumn> kColumns = {{"csid", "超声号"}, {"name", "姓名"}, {"sex", "性别"}, {"age", "年龄"},
    {"ageunit", "单位"}, {"patientsource", "病人来源"}, {"menzhennum", "门诊号"}, {"zhuyuannum", "住院号"},
    {"songjianpart", "送检科室"}, {"jianchapart", "检查部位"}, {"baogaoriqi", "检查日期"}, {"WorkRoomName", "诊室"}};

}  // namespace

QuickListWindow::QuickListWindow(const Connection& connection, TSystemParams& params, QString room,
    std::function<bool(const QSqlRecord&, bool)> copy, QWidget* parent)
    : QDialog(parent), connection_(connection), params_(params), room_(std::move(room)), copy_(std::move(copy))
{
    setObjectName(QStringLiteral("TQuickListForm"));
    setWindowTitle(QStringLiteral("快速列表"));
    resize(900, 520);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edt_Name"));
    rooms_ = new QComboBox(this);
    rooms_->setObjectName(QStringLiteral("CB_Room"));
    rooms_->setEditable(true);
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("CB_Sex"));
    sex_->setEditable(true);
    sex_->addItems({QString(), QStringLiteral("男"), QStringLiteral("女")});
    age_ = new QLineEdit(this);
    age_->setObjectName(QStringLiteral("Edt_Age"));
    from_ = new QDateEdit(this);
    from_->setObjectName(QStringLiteral("DTP_From"));
    to_ = new QDateEdit(this);
    to_->setObjectName(QStringLiteral("DTP_To"));
    for (QDateEdit* date : {from_, to_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("姓    名："), this), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("诊室："), this), 0, 2);
    grid->addWidget(rooms_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("性别："), this), 0, 4);
    grid->addWidget(sex_, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("年龄："), this), 0, 6);
    grid->addWidget(age_, 0, 7);
    grid->addWidget(new QLabel(QStringLiteral("检查日期:"), this), 1, 0);
    grid->addWidget(from_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 1, 2);
    grid->addWidget(to_, 1, 3);
    // Each button sets the range from that many days back up to today: "三天内" on the 10th gives the
    // 7th to the 10th, and "当日" gives today to today. Object names become Btn_Days0, Btn_Days3 and
    // Btn_Days5.
    const std::pair<const char*, int> quickDays[] = {{"当日", 0}, {"三天内", 3}, {"五天内", 5}};
    int column = 4;
    for (const auto& [caption, days] : quickDays) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QStringLiteral("Btn_Days%1").arg(days));
        connect(button, &QPushButton::clicked, this, [this, days] { setDaysBack(days); });
        grid->addWidget(button, 1, column++);
    }

    grid_ = makeGrid(this, "DBGrid_Quick");
    connect(grid_, &QTableView::doubleClicked, this, &QuickListWindow::fetch);

    newFirst_ = new QCheckBox(QStringLiteral("先建新病例，再引用此病人相关信息"), this);
    newFirst_->setObjectName(QStringLiteral("CB_NewFirst"));
    // The box starts from the stored parameter, and every toggle stores the new state at once.
    newFirst_->setChecked(readBool(params_, keys::QuickListNewFirst));
    connect(newFirst_, &QCheckBox::toggled, this, [this](bool on) { writeBool(params_, keys::QuickListNewFirst, on); });
    auto* searchButton = new QPushButton(QStringLiteral("查询"), this);
    searchButton->setObjectName(QStringLiteral("Btn_Search"));
    auto* fetchButton = new QPushButton(QStringLiteral("获取信息"), this);
    fetchButton->setObjectName(QStringLiteral("Btn_Fetch"));
    auto* closeButton = new QPushButton(QStringLiteral("退出"), this);
    closeButton->setObjectName(QStringLiteral("Btn_Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newFirst_);
    buttons->addStretch();
    buttons->addWidget(searchButton);
    buttons->addWidget(fetchButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    connect(searchButton, &QPushButton::clicked, this, &QuickListWindow::search);
    connect(fetchButton, &QPushButton::clicked, this, &QuickListWindow::fetch);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void QuickListWindow::showEvent(QShowEvent* event)
{
    from_->setDate(QDate::currentDate());
    to_->setDate(QDate::currentDate());
    name_->clear();
    sex_->setCurrentIndex(0);
    age_->clear();
    rooms_->clear();
    QStringList rooms;
    // The room list is one comma-separated parameter. Empty parts are skipped and each name is
    // trimmed, so "A, ,B" gives two rooms.
    for (const QString& room : readString(params_, keys::QuickListRooms).split(QLatin1Char(','), Qt::SkipEmptyParts))
        rooms << room.trimmed();
    rooms_->addItems(rooms << kAllRooms);
    // The box is editable, so the window's own room shows even when the stored list lacks it.
    rooms_->setCurrentText(room_);
    QDialog::showEvent(event);
    // Searching after the base showEvent fills the grid on every opening with the criteria just
    // reset.
    search();
}

void QuickListWindow::setDaysBack(int days)
{
    from_->setDate(QDate::currentDate().addDays(-days));
    to_->setDate(QDate::currentDate());
}

void QuickListWindow::search()
{
    QuickListCriteria criteria {from_->date(), to_->date(), name_->text(), age_->text(), sex_->currentText(),
        rooms_->currentText().trimmed() == kAllRooms ? QString() : rooms_->currentText()};
    try {
        // On an Error, the previous rows, grid and searched_ stay as they were.
        rows_ = PatientTable(connection_).quickList(criteria);
        searched_ = true;
    } catch (const Error& e) {
        WriteLog(QStringLiteral("快速列表"), e.message());
        QMessageBox::warning(
            this, QStringLiteral("快速列表"), QStringLiteral("查询失败，请检查数据库连接。\n") + e.message());
        return;
    }
    // The model is the QStandardItemModel that makeGrid installs. Selecting the first row gives
    // fetch a current row right after a search.
    fillGrid(*static_cast<QStandardItemModel*>(grid_->model()), rows_, kColumns);
    if (!rows_.isEmpty())
        grid_->selectRow(0);
}

void QuickListWindow::fetch()
{
    // Before any successful search there is nothing to copy.
    if (!searched_) {
        QMessageBox::information(this, QStringLiteral("快速列表"), QStringLiteral("数据集关闭，无法获取数据"));
        return;
    }
    // The index comes from the row's stored position, so it still points into rows_ after the grid
    // has been sorted.
    const int index = currentRowIndex(*grid_);
    if (rows_.isEmpty() || index < 0 || index >= rows_.size()) {
        QMessageBox::information(this, QStringLiteral("快速列表"), QStringLiteral("没有找到相关数据!"));
        return;
    }
    // A missing callback or a false result leaves the window open.
    if (copy_ && copy_(rows_[index], newFirst_->isChecked()))
        accept();
}

}  // namespace rezori
