/*
 * Builds the registration list: a criteria box, a grid of registration rows, and "确定"/"取消".
 * Searches by criteria and by id both go through run, which replaces `rows_` and the grid only
 * when the query succeeds. "确定" or a double click hands the current row to the `takeOver` callback
 * and accepts the dialog when it returns true; the grid's context menu opens the row's request
 * form. The criteria return to today's defaults on each showing, except when showRegistration
 * opens the window for an id sent from outside. The exam classes are read only once, when the
 * window is built.
 */
#include "ui/registration/RegistrationListWindow.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "registration/RegistrationTable.h"
#include "registration/RequestForms.h"
#include "ui/registration/RecordGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>

namespace rezori {

namespace {

// Each pair is a registration row's column name and its grid title, shown in this order.
const QList<GridColumn> kColumns = {{"id", "id"}, {"accnu", "申请单号"}, {"brxm", "姓名"}, {"sex", "性别"},
    {"age", "年龄"}, {"AgeUnit", "单位"}, {"ksmc", "检查类别"}, {"SQ_item", "检查项目"}, {"MenZhenHao", "门诊号"},
    {"ZhuYuanHao", "住院号"}, {"sq_keshi", "申请科室"}, {"sq_doctor", "申请医师"}, {"lczd", "临床诊断"},
    {"dj_date", "登记时间"}, {"jcState", "状态"}};

// Sets the object name and returns the same pointer with its own type, so a widget can be made,
// named and stored in one expression.
template <typename Widget> Widget* named(Widget* widget, const char* objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

QComboBox* choices(QWidget* parent, const char* objectName, const QStringList& items)
{
    auto* box = named(new QComboBox(parent), objectName);
    box->addItems(items);
    return box;
}

}  // namespace

RegistrationListWindow::RegistrationListWindow(const Connection& connection, const PathMap& paths,
    std::function<bool(const QSqlRecord&)> takeOver, QWidget* parent)
    : QDialog(parent), connection_(connection), paths_(paths), takeOver_(std::move(takeOver))
{
    setObjectName(QStringLiteral("TDengJiListForm"));
    setWindowTitle(QStringLiteral("登记列表"));
    resize(1000, 600);

    auto* criteria = named(new QGroupBox(QStringLiteral("检索条件"), this), "GB_Criteria");
    auto* form = new QGridLayout(criteria);
    examClass_ = named(new QComboBox(criteria), "CB_Class");
    from_ = named(new QDateEdit(criteria), "DTP_From");
    to_ = named(new QDateEdit(criteria), "DTP_To");
    for (QDateEdit* date : {from_, to_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    name_ = named(new QLineEdit(criteria), "Edt_Name");
    // resetFields picks "不限" by its text, not by its position.
    sex_ = choices(criteria, "CB_Sex", {QStringLiteral("女"), QStringLiteral("男"), QStringLiteral("不限")});
    age_ = named(new QLineEdit(criteria), "Edt_Age");
    ageUnit_ = choices(criteria, "CB_AgeUnit",
        {QStringLiteral("岁"), QStringLiteral("月"), QStringLiteral("天"), QStringLiteral("小时"),
            QStringLiteral("分")});
    outpatient_ = named(new QLineEdit(criteria), "Edt_MenZhenHao");
    inpatient_ = named(new QLineEdit(criteria), "Edt_ZhuYuanHao");
    state_ = choices(criteria, "CB_State",
        {QStringLiteral("登记"), QStringLiteral("预约"), QStringLiteral("检查"), QStringLiteral("不限")});
    auto* searchButton = named(new QPushButton(QStringLiteral("查询"), criteria), "Btn_Search");
    id_ = named(new QLineEdit(criteria), "Edt_ID");
    auto* idButton = named(new QPushButton(QStringLiteral("SelectID"), criteria), "SelectID");

    // place puts the label at `column` and the widget at the next column. `column` is captured by
    // reference, so changing it moves the pairs that follow: at 2, "日期:" lands in column 2 and
    // from_ in column 3.
    int column = 0;
    auto place = [&](const QString& label, QWidget* widget, int row) {
        form->addWidget(new QLabel(label, criteria), row, column);
        form->addWidget(widget, row, column + 1);
    };
    place(QStringLiteral("检查类别"), examClass_, 0);
    place(QStringLiteral("姓名:"), name_, 1);
    column = 2;
    place(QStringLiteral("日期:"), from_, 0);
    place(QStringLiteral("性别:"), sex_, 1);
    column = 4;
    place(QStringLiteral("至"), to_, 0);
    auto* ageRow = new QHBoxLayout;
    ageRow->addWidget(age_);
    ageRow->addWidget(ageUnit_);
    // The age edit and its unit share one cell, so this pair is placed by hand.
    form->addWidget(new QLabel(QStringLiteral("年龄:"), criteria), 1, 4);
    form->addLayout(ageRow, 1, 5);
    column = 6;
    place(QStringLiteral("门诊号"), outpatient_, 0);
    place(QStringLiteral("住院号"), inpatient_, 1);
    column = 8;
    place(QStringLiteral("检查状态"), state_, 0);
    form->addWidget(searchButton, 1, 9);
    form->addWidget(new QLabel(QStringLiteral("id"), criteria), 0, 10);
    form->addWidget(id_, 0, 11);
    form->addWidget(idButton, 1, 11);

    grid_ = makeGrid(this, "DBGrid_DengJi");
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(grid_);
    connect(named(menu->addAction(QStringLiteral("查看申请单")), "N_ShowRequestForm"), &QAction::triggered, this,
        &RegistrationListWindow::showRequestForm);
    connect(grid_, &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint& at) { menu->popup(grid_->viewport()->mapToGlobal(at)); });
    // A double click and "确定" both take over the current row.
    connect(grid_, &QTableView::doubleClicked, this, &RegistrationListWindow::takeOverSelected);

    auto* ok = named(new QPushButton(QStringLiteral("确定"), this), "Btn_OK");
    auto* cancel = named(new QPushButton(QStringLiteral("取消"), this), "Btn_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(searchButton, &QPushButton::clicked, this, &RegistrationListWindow::search);
    connect(idButton, &QPushButton::clicked, this, &RegistrationListWindow::searchById);
    connect(ok, &QPushButton::clicked, this, &RegistrationListWindow::takeOverSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // Classes are read for the day the window is built and never again. "不限" is added only
        // when at least one class exists; on an Error the box stays empty.
        const QStringList classes = RegistrationTable(connection_).classesOfDay(QDate::currentDate());
        if (!classes.isEmpty())
            examClass_->addItems(QStringList {QStringLiteral("不限")} + classes);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("登记列表"), e.message());
    }
    // Defaults are set here as well because a first showing through showRegistration skips the
    // reset in showEvent.
    resetFields();
}

void RegistrationListWindow::showEvent(QShowEvent* event)
{
    if (!keepFieldsOnShow_)
        resetFields();
    QDialog::showEvent(event);
}

void RegistrationListWindow::resetFields()
{
    const QDate today = QDate::currentDate();
    from_->setDate(today);
    to_->setDate(today);
    // With no classes the index is -1, which search turns into an empty class.
    examClass_->setCurrentIndex(examClass_->count() > 0 ? 0 : -1);
    name_->clear();
    // An unchanged search lists every registration of the day: men and
    // women, of any age unit.
    sex_->setCurrentText(QStringLiteral("不限"));
    age_->clear();
    ageUnit_->setCurrentIndex(0);
    outpatient_->clear();
    inpatient_->clear();
    state_->setCurrentText(QStringLiteral("登记"));
}

bool RegistrationListWindow::run(const std::function<QList<QSqlRecord>()>& query)
{
    try {
        // A throwing query leaves the previous rows, grid and searched_ unchanged.
        showRows(query());
        searched_ = true;
        return true;
    } catch (const Error& e) {
        WriteLog(QStringLiteral("登记列表"), e.message());
        QMessageBox::warning(
            this, QStringLiteral("登记列表"), QStringLiteral("读取登记信息失败，请检查数据库连接。\n") + e.message());
        return false;
    }
}

void RegistrationListWindow::showRows(const QList<QSqlRecord>& rows)
{
    rows_ = rows;
    fillGrid(*static_cast<QStandardItemModel*>(grid_->model()), rows_, kColumns);
    if (!rows_.isEmpty())
        grid_->selectRow(0);
}

void RegistrationListWindow::search()
{
    RegistrationCriteria criteria;
    criteria.from = from_->date();
    criteria.to = to_->date();
    criteria.examClass = examClass_->currentIndex() >= 0 ? examClass_->currentText() : QString();
    criteria.name = name_->text();
    criteria.sex = sex_->currentText();
    criteria.age = age_->text();
    criteria.ageUnit = ageUnit_->currentText();
    criteria.outpatientNumber = outpatient_->text();
    criteria.inpatientNumber = inpatient_->text();
    criteria.state = registrationState(state_->currentText());
    run([&] { return RegistrationTable(connection_).search(RegistrationSearch(criteria)); });
}

void RegistrationListWindow::searchById()
{
    // An id that does not parse is logged, cut to 100 characters, and refused before any query
    // runs.
    const std::optional<RegistrationId> id = parseRegistrationId(id_->text());
    if (!id) {
        WriteLog(QStringLiteral("登记列表"), QStringLiteral("登记编号不是数字: ") + id_->text().left(100));
        QMessageBox::warning(this, QStringLiteral("登记列表"), QStringLiteral("登记编号只能是数字，请重新输入！"));
        return;
    }
    run([&] { return RegistrationTable(connection_).byId(*id); });
}

void RegistrationListWindow::showRegistration(const QString& id)
{
    // A hidden window is shown without modality and without the reset, so the criteria keep their
    // last values. An open window is only brought to the front.
    if (!isVisible()) {
        keepFieldsOnShow_ = true;
        show();
        keepFieldsOnShow_ = false;
    }
    raise();
    activateWindow();
    // The id field is overwritten and searched, so the grid shows whatever byId returns for it.
    id_->setText(id);
    searchById();
}

void RegistrationListWindow::takeOverSelected()
{
    const int index = currentRowIndex(*grid_);
    // The index is -1 with no current row; the bounds check also guards a grid that is out of step
    // with rows_.
    if (index < 0 || index >= rows_.size()) {
        QMessageBox::information(this, QStringLiteral("登记列表"), QStringLiteral("请先选择一条登记信息！"));
        return;
    }
    // accept ends the modal run from showRegistrationList, and it hides the window shown by
    // showRegistration.
    if (takeOver_ && takeOver_(rows_[index]))
        accept();
}

void RegistrationListWindow::showRequestForm()
{
    const int index = currentRowIndex(*grid_);
    // Before a search, or with no current row, the menu command does nothing.
    if (!searched_ || index < 0 || index >= rows_.size())
        return;
    try {
        // The form is looked up by the row's "accnu" value; an empty result opens nothing.
        const QString file = RequestForms(connection_, paths_)
                                 .registrationForm(rows_[index].value(QStringLiteral("accnu")).toString());
        if (!file.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    } catch (const Error& e) {
        WriteLog(QStringLiteral("登记列表"), e.message());
        QMessageBox::warning(this, QStringLiteral("查看申请单"), QStringLiteral("读取申请单失败。\n") + e.message());
    }
}

}  // namespace rezori
