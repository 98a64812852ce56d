/*
 * Builds the modal case search window: a toolbar with a station choice, a scrollable criteria
 * panel, a result grid backed by CaseListModel, and tabs with the selected case's findings and
 * images. Criteria move between the widgets and CaseSearchCriteria through showCriteria and
 * criteria(); search turns them into an SQL condition with buildCaseCondition, runs it on the
 * model, shows totals and saves the criteria to an ini file in the program directory, which the
 * constructor restores next time. Moving the current row drives showSelected, and open, delete,
 * unlock, upload and download act on the selected row behind login rights. Export and print are
 * handed to the Station's callbacks, and closing saves the criteria again through done.
 */
#include "ui/archive/CaseSearchWindow.h"

#include "archive/CaseArchive.h"
#include "archive/CaseCondition.h"
#include "archive/CaseImages.h"
#include "archive/CaseSummary.h"
#include "archive/SavedCaseSearch.h"
#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/SavePath.h"
#include "core/database/SqlTrace.h"
#include "core/log/DailyLog.h"
#include "core/users/LoginRights.h"
#include "record/ExaminationRecord.h"
#include "record/ImageSubPath.h"
#include "record/PatientChoices.h"
#include "ui/archive/CaseImagesPanel.h"
#include "ui/archive/CaseListModel.h"
#include "ui/common/ColumnTitleSort.h"
#include "workflow/archive/CaseDeletion.h"
#include "workflow/archive/CaseOpening.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace rezori {

namespace {

const QString kTitle = QStringLiteral("病案管理");
const QString kAllStations = QStringLiteral("所有站点");

// Line is a free text edit, Choice an editable combo, FixedChoice a combo limited to its items.
enum class Input { Line, Choice, FixedChoice };

// The criteria that are a tick and one text, in the window's order.
struct TextCriterionLook {
    const char* label;
    const char* objectName;
    // Pointer to the CaseSearchCriteria member this row reads and writes, so showCriteria and
    // criteria() loop over the table instead of naming each field.
    TickedValue CaseSearchCriteria::*member;
    Input input;
    bool clearedByClear;  // "清除查询条件" unticks it
};

// Table order is the grid's row order; buildCriteria inserts the age row right after sex. Rows
// with clearedByClear false keep their tick when the criteria are cleared.
constexpr TextCriterionLook kTextCriteria[] = {
    {"PatientID", "check_Patientid", &CaseSearchCriteria::patientId, Input::Line, false},
    {"超 声 号:", "check_csid", &CaseSearchCriteria::csid, Input::Line, true},
    {"姓    名:", "check_name", &CaseSearchCriteria::name, Input::Line, true},
    {"性    别:", "check_sex", &CaseSearchCriteria::sex, Input::FixedChoice, true},
    {"送检科室: ", "check_songjiankeshi", &CaseSearchCriteria::department, Input::Choice, true},
    {"申请医生: ", "check_shenqingdoc", &CaseSearchCriteria::requestingDoctor, Input::Choice, true},
    {"病人来源: ", "check_patientsource", &CaseSearchCriteria::patientSource, Input::Choice, true},
    {"床    号: ", "check_chuangno", &CaseSearchCriteria::bed, Input::Line, true},
    {"门/住 号: ", "check_zhuyuanno", &CaseSearchCriteria::inpatientNumber, Input::Line, true},
    {"准生证号", "check_ZhunShengZhengNo", &CaseSearchCriteria::birthPermit, Input::Line, false},
    {"体检号", "check_Tjh", &CaseSearchCriteria::healthCheckNumber, Input::Line, false},
    {"地   址", "Check_Address", &CaseSearchCriteria::address, Input::Line, false},
    {"检查医生: ", "check_jianchadoc", &CaseSearchCriteria::examiningDoctor, Input::Choice, true},
    {"报告医生: ", "check_baogaodoc", &CaseSearchCriteria::reportingDoctor, Input::Choice, true},
    {"会诊医生: ", "check_HuiZhenDoc", &CaseSearchCriteria::consultingDoctor, Input::Choice, true},
    {"检查部位", "check_Jcbw", &CaseSearchCriteria::part, Input::Line, false},
    {"临床诊断: (模糊查询)", "check_linchuanzhenduan", &CaseSearchCriteria::clinicalDiagnosis, Input::Line, true},
    {"诊断结论: (模糊查询)", "check_zhenduanjielun", &CaseSearchCriteria::conclusion, Input::Line, true},
};

const QString kNoRight = QStringLiteral("    您没有权限来执行此操作！");

// The id is what checkedId later returns, and criteria() maps it to an enum.
QRadioButton* addRadio(QButtonGroup* group, QLayout* layout, const QString& text, int id, bool checked = false)
{
    auto* button = new QRadioButton(text);
    button->setChecked(checked);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

}  // namespace

// Exactly one of line and choice is set, chosen by look->input; value and setValue use the line
// edit when present, otherwise the combo.
struct CaseSearchWindow::TextField {
    const TextCriterionLook* look;
    QCheckBox* tick;
    QLineEdit* line;  // or
    QComboBox* choice;

    QString value() const { return line ? line->text() : choice->currentText(); }
    void setValue(const QString& text) const
    {
        if (line)
            line->setText(text);
        else
            choice->setCurrentText(text);
    }
};

CaseSearchWindow::CaseSearchWindow(Station station, QWidget* parent)
    : QDialog(parent), station_(std::move(station))
{
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("TBingAnForm"));
    // The caller owns the window on its stack, so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The size is capped at 1280 by 900 and at the available screen, with 40 pixels of height left
    // free.
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(std::min(1280, screen.width()), std::min(900, screen.height() - 40));
    iniPath_ = QDir(station_.record.environment().programDirectory).filePath(SavedCaseSearch::fileName());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    auto* top = new QWidget(this);
    buildToolbar(top);
    layout->addWidget(top);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(buildCriteria());
    splitter->addWidget(buildResults());
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    status_ = new QStatusBar(this);
    layout->addWidget(status_);

    // Defaults cover today from 00:00:00 to 23:59:59; a restore that throws leaves its message in
    // the status bar and shows initial as it then stands.
    CaseSearchCriteria initial;
    initial.from = QDateTime(QDate::currentDate(), QTime(0, 0));
    initial.to = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
    try {
        SavedCaseSearch::restore(iniPath_, initial);
    } catch (const Error& e) {
        status_->showMessage(e.message());
    }
    // Runs last because it writes into every widget that buildCriteria made.
    showCriteria(initial);
}

CaseSearchWindow::~CaseSearchWindow() = default;

void CaseSearchWindow::buildToolbar(QWidget* bar)
{
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(bar);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const TLoginQX& login = station_.record.environment().login;
    // Makes a text-only action with an object name and connects it to the given lambda.
    auto add = [&](const QString& text, const char* name, auto slot) {
        QAction* action = tools->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("打开"), "TB_Open", [this] { openSelected(); });
    deleteAction_ = add(QStringLiteral("删除"), "TB_Delete", [this] { deleteSelected(); });
    // Delete is greyed out without B_DelRecord; deleteSelected checks the right again.
    deleteAction_->setEnabled(login.B_DelRecord);
    add(QStringLiteral("返回"), "TB_Return", [this] { reject(); });
    add(QStringLiteral("查询"), "TB_Search", [this] { search(); });
    add(QStringLiteral("导出到Excel"), "TB_Excel", [this] { exportList(); });
    add(QStringLiteral("打印报表"), "TB_PrintList", [this] { printList(); });
    add(QStringLiteral("清除已保存条件"), "TB_ClearSaved", [this] { clearSavedCriteria(); });
    layout->addWidget(tools);
    layout->addStretch(1);

    auto* stations = new QGroupBox(QStringLiteral("请选择要查询的不同站点"), bar);
    auto* stationLayout = new QHBoxLayout(stations);
    stationChoice_ = new QComboBox(stations);
    stationChoice_->setObjectName(QStringLiteral("StationChoice"));
    stationChoice_->setEditable(true);
    stationChoice_->setMinimumWidth(160);
    // Choices are the trimmed room filter entries with blanks skipped; the editable text starts at
    // the record's own room even if not listed.
    for (const QString& room : station_.roomFilter)
        if (!room.trimmed().isEmpty())
            stationChoice_->addItem(room.trimmed());
    stationChoice_->setCurrentText(station_.record.environment().room);
    allStations_ = new QCheckBox(kAllStations, stations);
    allStations_->setObjectName(QStringLiteral("AllStations"));
    // Ticking writes "所有站点" into the box and locks it; unticking puts the own room back.
    // criteria() reads both the tick and the text.
    connect(allStations_, &QCheckBox::toggled, this, [this](bool all) {
        stationChoice_->setCurrentText(all ? kAllStations : station_.record.environment().room);
        stationChoice_->setEnabled(!all);
    });
    stationLayout->addWidget(stationChoice_);
    stationLayout->addWidget(allStations_);
    layout->addWidget(stations);
}

QWidget* CaseSearchWindow::buildCriteria()
{
    auto* box = new QGroupBox(QStringLiteral("查询条件"));
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    int row = 0;
    auto addRow = [&](QCheckBox* tick, QWidget* value) {
        grid->addWidget(tick, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    };

    const RecordEnvironment& env = station_.record.environment();
    // Read once; if it throws, the doctor and department lists stay empty and the combos still
    // take typed text.
    const PatientChoices choices(env.main, nullptr);
    QStringList doctors;
    QStringList departments;
    try {
        doctors = choices.users();
        departments = choices.departments();
    } catch (const Error& e) {
        WriteLog(kTitle, QStringLiteral("sqdocqry has freed ") + e.message());
    }

    for (const TextCriterionLook& look : kTextCriteria) {
        TextField field {&look, new QCheckBox(QString::fromUtf8(look.label), box), nullptr, nullptr};
        field.tick->setObjectName(QString::fromLatin1(look.objectName));
        if (look.input == Input::Line) {
            field.line = new QLineEdit(box);
            // Return in any line edit runs a search.
            connect(field.line, &QLineEdit::returnPressed, this, &CaseSearchWindow::search);
            addRow(field.tick, field.line);
        } else {
            field.choice = new QComboBox(box);
            // FixedChoice combos are not editable, so sex can only be one of its two items.
            field.choice->setEditable(look.input == Input::Choice);
            addRow(field.tick, field.choice);
        }
        (field.line ? static_cast<QWidget*>(field.line) : field.choice)
            ->setObjectName(QString::fromLatin1(look.objectName) + QStringLiteral("_value"));
        const auto member = look.member;
        // Special rows are found by member pointer: sex gets fixed items plus the age row,
        // department refills the requesting doctors, requesting doctor starts empty, patient
        // source gets the station's list, and any other combo gets the user list.
        if (member == &CaseSearchCriteria::sex) {
            field.choice->addItems({QStringLiteral("男"), QStringLiteral("女")});
            ageTick_ = new QCheckBox(QStringLiteral("年    龄: "), box);
            ageTick_->setObjectName(QStringLiteral("check_age"));
            auto* ages = new QWidget(box);
            auto* agesLayout = new QHBoxLayout(ages);
            agesLayout->setContentsMargins(0, 0, 0, 0);
            ageMin_ = new QSpinBox(ages);
            ageMax_ = new QSpinBox(ages);
            for (QSpinBox* age : {ageMin_, ageMax_}) {
                // Ages run 0 to 200; the "至" label goes between the two boxes at index 1.
                age->setRange(0, 200);
                agesLayout->addWidget(age);
            }
            agesLayout->insertWidget(1, new QLabel(QStringLiteral("至"), ages));
            addRow(ageTick_, ages);
        } else if (member == &CaseSearchCriteria::department) {
            departments_ = field.choice;
            departments_->addItems(departments);
            // Connected after filling, so the fill itself does not call chooseDepartment; a later
            // setCurrentText from showCriteria does.
            connect(departments_, &QComboBox::currentTextChanged, this, &CaseSearchWindow::chooseDepartment);
        } else if (member == &CaseSearchCriteria::requestingDoctor) {
            requestingDoctors_ = field.choice;
        } else if (member == &CaseSearchCriteria::patientSource) {
            field.choice->addItems(station_.patientSources);
        } else if (field.choice) {
            field.choice->addItems(doctors);
        }
        fields_.push_back(field);
    }

    requestFormTick_ = new QCheckBox(QStringLiteral("申请单"), box);
    requestFormTick_->setObjectName(QStringLiteral("check_SQD"));
    auto* scan = new QWidget(box);
    auto* scanLayout = new QHBoxLayout(scan);
    scanLayout->setContentsMargins(0, 0, 0, 0);
    scanLayout->addWidget(new QLabel(QStringLiteral("扫描状态"), scan));
    requestForm_ = new QComboBox(scan);
    // Index 0 is scanned and 1 unscanned; showCriteria and criteria() rely on this order.
    requestForm_->addItems({QStringLiteral("已扫描"), QStringLiteral("未扫描")});
    scanLayout->addWidget(requestForm_, 1);
    addRow(requestFormTick_, scan);

    datesTick_ = new QCheckBox(QStringLiteral("检查日期: "), box);
    datesTick_->setObjectName(QStringLiteral("check_jianchadate"));
    auto* dates = new QWidget(box);
    auto* datesLayout = new QGridLayout(dates);
    datesLayout->setContentsMargins(0, 0, 0, 0);
    // Date and time are edited apart and joined into QDateTime again in criteria().
    fromDate_ = new QDateEdit(dates);
    toDate_ = new QDateEdit(dates);
    fromTime_ = new QTimeEdit(dates);
    toTime_ = new QTimeEdit(dates);
    for (QDateEdit* date : {fromDate_, toDate_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit* time : {fromTime_, toTime_})
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    datesLayout->addWidget(fromDate_, 0, 0);
    datesLayout->addWidget(fromTime_, 0, 1);
    datesLayout->addWidget(toDate_, 1, 0);
    datesLayout->addWidget(toTime_, 1, 1);
    addRow(datesTick_, dates);

    followUp_ = new QCheckBox(QStringLiteral("随访"), box);
    followUp_->setObjectName(QStringLiteral("check_suifang"));
    // Follow-up is a tick with no value, so it takes only the first column.
    grid->addWidget(followUp_, row++, 0);
    positiveTick_ = new QCheckBox(QStringLiteral("阴/阳性: "), box);
    positiveTick_->setObjectName(QStringLiteral("check_yinyangxing"));
    positive_ = new QComboBox(box);
    positive_->addItems({QStringLiteral("阳性"), QStringLiteral("阴性")});
    addRow(positiveTick_, positive_);

    auto* radios = new QWidget(box);
    auto* radiosLayout = new QVBoxLayout(radios);
    radiosLayout->setContentsMargins(0, 0, 0, 0);
    // Button ids are list positions and checked the default: descending order, "并且", and "全部". The
    // printed ids are cast straight to PrintFilter, so their order fixes which filter each text
    // selects.
    auto group = [&](const QString& title, QButtonGroup*& buttons, const QStringList& texts, int checked) {
        auto* frame = new QGroupBox(title, radios);
        auto* frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(4, 2, 4, 2);
        buttons = new QButtonGroup(frame);
        for (int i = 0; i < texts.size(); ++i)
            addRadio(buttons, frameLayout, texts[i], i, i == checked);
        radiosLayout->addWidget(frame);
    };
    group(QStringLiteral("排序"), order_, {QStringLiteral("升序"), QStringLiteral("降序")}, 1);
    group(QStringLiteral("条件关系"), relation_, {QStringLiteral("或者"), QStringLiteral("并且")}, 1);
    group(QStringLiteral("打印"), printed_, {QStringLiteral("已打印"), QStringLiteral("未打印"), QStringLiteral("全部")}, 2);
    grid->addWidget(radios, row++, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("清除查询条件"), box);
    clear->setObjectName(QStringLiteral("ClearCriteria"));
    connect(clear, &QPushButton::clicked, this, &CaseSearchWindow::clearCriteria);
    auto* find = new QPushButton(QStringLiteral("查询"), box);
    find->setObjectName(QStringLiteral("SearchButton"));
    connect(find, &QPushButton::clicked, this, &CaseSearchWindow::search);
    buttons->addWidget(clear);
    buttons->addWidget(find);
    grid->addLayout(buttons, row++, 0, 1, 2);
    // Stretch on the row after the last keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    grid->setVerticalSpacing(3);
    auto* scroll = new QScrollArea;
    scroll->setWidget(box);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is wrapped in a scroll area with no horizontal bar, so its minimum width comes from
    // the box's own width plus a margin.
    scroll->setMinimumWidth(box->sizeHint().width() + 20);
    return scroll;
}

QWidget* CaseSearchWindow::buildResults()
{
    auto* results = new QSplitter(Qt::Vertical);
    auto* top = new QWidget(results);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new QTableView(top);
    grid_->setObjectName(QStringLiteral("CaseGrid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // Read failures in the model come back here as a warning box.
    model_ = new CaseListModel(
        station_.record.environment().main, [this](const QString& error) { QMessageBox::warning(this, kTitle, error); },
        this);
    grid_->setModel(model_);
    // ColumnTitleSort turns title clicks into sorts; search resets it.
    ColumnTitleSort::install(grid_);
    // Each change of current row reloads the findings and images.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CaseSearchWindow::showSelected);
    connect(grid_, &QTableView::doubleClicked, this, [this] { openSelected(); });
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Upload and download need B_uptoPacs, unlock needs B_EditReportOnPrintView; each called
    // method checks again. A menu closed without choice returns null and matches none.
    connect(grid_, &QTableView::customContextMenuRequested, this, [this](const QPoint& position) {
        const TLoginQX& login = station_.record.environment().login;
        QMenu menu(this);
        QAction* up = menu.addAction(QStringLiteral("上传图像"));
        QAction* down = menu.addAction(QStringLiteral("下载图像"));
        up->setEnabled(login.B_uptoPacs);
        down->setEnabled(login.B_uptoPacs);
        menu.addSeparator();
        QAction* unlock = menu.addAction(QStringLiteral("解除限制"));
        unlock->setToolTip(QStringLiteral("解除超过报告发布后,超过指定时间无法修改的限制!"));
        unlock->setStatusTip(unlock->toolTip());
        unlock->setEnabled(login.B_EditReportOnPrintView);
        menu.setToolTipsVisible(true);
        QAction* chosen = menu.exec(grid_->viewport()->mapToGlobal(position));
        if (chosen == up)
            upload();
        else if (chosen == down)
            download();
        else if (chosen == unlock)
            liftEditLimit();
    });
    topLayout->addWidget(grid_, 1);
    auto* labels = new QHBoxLayout;
    count_ = new QLabel(top);
    count_->setObjectName(QStringLiteral("CountLabel"));
    money_ = new QLabel(top);
    money_->setObjectName(QStringLiteral("MoneyLabel"));
    labels->addWidget(count_);
    labels->addStretch(1);
    labels->addWidget(money_);
    topLayout->addLayout(labels);

    auto* tabs = new QTabWidget(results);
    summary_ = new QPlainTextEdit(tabs);
    summary_->setObjectName(QStringLiteral("CaseSummary"));
    summary_->setReadOnly(true);
    tabs->addTab(summary_, QStringLiteral("检查所见"));
    images_ = new CaseImagesPanel(station_.record.environment().programDirectory, tabs);
    connect(images_, &CaseImagesPanel::message, this, [this](const QString& text) { status_->showMessage(text); });
    tabs->addTab(images_, QStringLiteral("检查图片"));
    // The grid gets three parts of the height and the tabs two.
    results->setStretchFactor(0, 3);
    results->setStretchFactor(1, 2);
    return results;
}

void CaseSearchWindow::showCriteria(const CaseSearchCriteria& criteria)
{
    // Radio groups and the station choice are not set here, so they keep what they show.
    for (const TextField& field : fields_) {
        const TickedValue& value = criteria.*field.look->member;
        field.tick->setChecked(value.ticked);
        field.setValue(value.value);
    }
    ageTick_->setChecked(criteria.ageTicked);
    ageMin_->setValue(criteria.ageMin);
    ageMax_->setValue(criteria.ageMax);
    requestFormTick_->setChecked(criteria.requestFormTicked);
    requestForm_->setCurrentIndex(criteria.requestForm == ScanFilter::Scanned ? 0 : 1);
    datesTick_->setChecked(criteria.datesTicked);
    fromDate_->setDate(criteria.from.date());
    fromTime_->setTime(criteria.from.time());
    toDate_->setDate(criteria.to.date());
    toTime_->setTime(criteria.to.time());
    followUp_->setChecked(criteria.followUp);
    positiveTick_->setChecked(criteria.positiveTicked);
    // An empty saved value leaves the combo at its current item instead of blanking it.
    if (!criteria.positive.isEmpty())
        positive_->setCurrentText(criteria.positive);
}

CaseSearchCriteria CaseSearchWindow::criteria() const
{
    CaseSearchCriteria criteria;
    for (const TextField& field : fields_)
        criteria.*field.look->member = {field.tick->isChecked(), field.value()};
    criteria.ageTicked = ageTick_->isChecked();
    criteria.ageMin = ageMin_->value();
    criteria.ageMax = ageMax_->value();
    criteria.requestFormTicked = requestFormTick_->isChecked();
    criteria.requestForm = requestForm_->currentIndex() == 0 ? ScanFilter::Scanned : ScanFilter::Unscanned;
    criteria.datesTicked = datesTick_->isChecked();
    criteria.from = QDateTime(fromDate_->date(), fromTime_->time());
    criteria.to = QDateTime(toDate_->date(), toTime_->time());
    criteria.followUp = followUp_->isChecked();
    criteria.positiveTicked = positiveTick_->isChecked();
    criteria.positive = positive_->currentText();
    // Id 0 means ascending and any other id descending; likewise 0 means Or for the relation.
    criteria.order = order_->checkedId() == 0 ? CaseOrder::Ascending : CaseOrder::Descending;
    criteria.relation = relation_->checkedId() == 0 ? CaseRelation::Or : CaseRelation::And;
    criteria.printed = static_cast<PrintFilter>(printed_->checkedId());
    criteria.allStations = allStations_->isChecked();
    criteria.station = stationChoice_->currentText().trimmed();
    return criteria;
}

void CaseSearchWindow::chooseDepartment(const QString& department)
{
    // The typed doctor is saved first and put back after the list is refilled for the new
    // department.
    const QString typed = requestingDoctors_->currentText();
    requestingDoctors_->clear();
    try {
        // If the query throws, the list stays empty and the error is only logged.
        requestingDoctors_->addItems(PatientChoices(station_.record.environment().main, nullptr).doctorsOfDepartment(department));
    } catch (const Error& e) {
        WriteLog(kTitle, QStringLiteral("sqdocqry has freed ") + e.message());
    }
    requestingDoctors_->setCurrentText(typed);
}

void CaseSearchWindow::search()
{
    const CaseSearchCriteria wanted = criteria();
    // A station is required unless all stations are ticked.
    if (wanted.station.isEmpty() && !wanted.allStations) {
        QMessageBox::information(this, kTitle, QStringLiteral("请选择要查询的站点!"));
        return;
    }
    const RecordEnvironment& env = station_.record.environment();
    // Either a condition comes back or, without one, a refusal text to show.
    const CaseCondition built = buildCaseCondition(wanted, station_.roomFilter, env.room, env.main);
    if (!built.condition) {
        QMessageBox::information(this, kTitle, built.refusal);
        return;
    }
    // No sort column, only the direction from the radio; a later title click sorts by a column
    // through the model.
    const CaseSort sort {std::nullopt, wanted.order == CaseOrder::Ascending};
    // Both statements are written to trace files in the program directory before anything runs.
    writeStatementTrace(env.programDirectory, QStringLiteral("sql-s.txt"), CaseArchive::listStatement(*built.condition, sort));
    writeStatementTrace(env.programDirectory, QStringLiteral("sql-M.txt"), CaseArchive::totalsStatement(*built.condition));
    // Sort marks are taken off the titles and the title sort reset, so a new search shows no
    // column sort.
    if (auto* titles = grid_->findChild<ColumnTitleSort*>())
        titles->reset();
    for (int column = 0; column < model_->columnCount(); ++column)
        model_->setHeaderData(column, Qt::Horizontal,
            ColumnTitleSort::plainTitle(model_->headerData(column, Qt::Horizontal).toString()));
    // The model reads its first page here; selecting row 0 leaves the detail refresh to the
    // currentRowChanged connection, while an empty result clears the panes directly.
    model_->search(*built.condition, sort);
    showTotals();
    if (model_->rowCount() > 0)
        grid_->selectRow(0);
    else
        showSelected();
    // Saved only after a search passed both checks.
    saveCriteria();
}

// Totals cover the whole condition, not just the loaded pages; money shows two decimals, e.g.
// 1234.5 becomes "1234.50".
void CaseSearchWindow::showTotals()
{
    if (!model_->condition())
        return;
    try {
        const CaseTotals totals = CaseArchive(station_.record.environment().main).totals(*model_->condition());
        count_->setText(QStringLiteral("共查询到%1条符合条件的记录! ").arg(totals.count));
        money_->setText(QStringLiteral("共计收费: ￥%1 元").arg(QString::number(totals.money, 'f', 2)));
    } catch (const Error& e) {
        QMessageBox::warning(this, kTitle, e.message());
    }
}

// With no current index, row 0 stands in when rows exist; -1 means the list is empty.
int CaseSearchWindow::selectedRow() const
{
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid())
        return current.row();
    return model_->rowCount() > 0 ? 0 : -1;
}

void CaseSearchWindow::showSelected()
{
    const int row = selectedRow();
    if (row < 0) {
        summary_->clear();
        images_->clear();
        return;
    }
    const ExaminationRecord& record = station_.record;
    const RecordEnvironment& env = record.environment();
    // The grid row holds only the list columns, so the full record is loaded again by id; none
    // back means it was deleted meanwhile.
    const int id = model_->record(row).value(QStringLiteral("id")).toInt();
    try {
        const std::optional<QSqlRecord> full = PatientTable(env.main).loadById(id);
        if (!full) {
            summary_->clear();
            images_->clear();
            status_->showMessage(QStringLiteral("该病人记录已不存在！"));
            return;
        }
        summary_->setPlainText(caseSummaryText(*full));
        // The stored image path is cut to a sub path under the server image root, then mapped to
        // this station's image folder.
        const QString subPath = subPathOfStored(TPatient::of(*full).imagePath, env.savePath.serverImageRoot);
        const QString folder = record.foldersOf(subPath, {}).image;
        const CaseImages images = CaseImages::of(folder);
        if (!images.folderExists) {
            images_->clear();
            // The message names the folder, or the sub path when no folder was found.
            status_->showMessage(QStringLiteral(" 路径") + (folder.isEmpty() ? subPath : folder) + QStringLiteral("不存在!"));
            return;
        }
        status_->clearMessage();
        images_->show(images);
    } catch (const Error& e) {
        status_->showMessage(e.message());
    }
}

bool CaseSearchWindow::openSelected()
{
    const int row = selectedRow();
    if (row < 0) {
        QMessageBox::information(this, kTitle, QStringLiteral("没有数据可打开!"));
        return false;
    }
    const QSqlRecord& found = model_->record(row);
    const QString csid = found.value(QStringLiteral("csid")).toString();
    // A failed open with an empty refusal fails silently.
    const CaseOpening opening = openCase(station_.record, found.value(QStringLiteral("id")).toInt(), csid);
    if (!opening.opened) {
        if (!opening.refusal.isEmpty())
            QMessageBox::information(this, kTitle, opening.refusal);
        return false;
    }
    // Emitted before accept, so the receiver refreshes the main window while this dialog is still
    // open.
    emit caseOpened(csid);
    accept();
    return true;
}

bool CaseSearchWindow::hasRight(bool allowed)
{
    // Shows the no-right message when refused and returns the flag unchanged.
    if (!allowed)
        QMessageBox::information(this, QStringLiteral("权限管理"), kNoRight);
    return allowed;
}

void CaseSearchWindow::deleteSelected()
{
    if (!hasRight(station_.record.environment().login.B_DelRecord))
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    // Held by value, so the name and id stay at hand apart from the model's row list.
    const QSqlRecord found = model_->record(row);
    const QString name = found.value(QStringLiteral("name")).toString().trimmed();
    // No is the default button, so Return does not delete.
    if (QMessageBox::question(this, QStringLiteral("删除病人记录!"), QStringLiteral("真的要删除〖%1〗吗!").arg(name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const CaseDeletionResult result = deleteCase(station_.record, found.value(QStringLiteral("id")).toInt());
    if (!result.deleted) {
        QMessageBox::information(this, kTitle, result.refusal);
        return;
    }
    // A folder failure is reported but the deletion stands.
    if (!result.folderFailure.isEmpty())
        QMessageBox::warning(this, kTitle, result.folderFailure);
    if (model_->condition())
        model_->search(*model_->condition(), model_->sort());
    showTotals();
    // The same row index is kept when possible, e.g. deleting row 5 of 6 leaves 5 rows and selects
    // row 4.
    if (model_->rowCount() > 0)
        grid_->selectRow(std::min(row, model_->rowCount() - 1));
    else
        showSelected();
}

void CaseSearchWindow::liftEditLimit()
{
    if (!hasRight(station_.record.environment().login.B_EditReportOnPrintView))
        return;
    const int row = selectedRow();
    if (row < 0) {
        QMessageBox::information(this, kTitle, QStringLiteral("记录数为0,无法定位要更改的记录,放弃操作"));
        return;
    }
    const QString csid = model_->record(row).value(QStringLiteral("csid")).toString();
    try {
        // False means no row with this csid was found to change.
        if (!PatientTable(station_.record.environment().main).reopenReport(csid)) {
            QMessageBox::information(this, kTitle, QStringLiteral("该病人记录已不存在！"));
            return;
        }
    } catch (const Error& e) {
        QMessageBox::warning(this, kTitle, e.message());
        return;
    }
    QMessageBox::information(this, kTitle,
        QStringLiteral("超声号为") + csid + QStringLiteral("的病人状态更改成功,客户端已经可以再次修改,保存,并打印!"));
}

void CaseSearchWindow::upload()
{
    const int row = selectedRow();
    // The row is checked before the right, so an empty list shows no rights message.
    if (row < 0 || !hasRight(station_.record.environment().login.B_uptoPacs))
        return;
    const QSqlRecord& found = model_->record(row);
    const CaseTransfer transfer(station_.record.environment(), station_.transfer);
    QMessageBox::information(this, kTitle,
        transfer.upload(found.value(QStringLiteral("id")).toInt(), found.value(QStringLiteral("imagepath")).toString()));
}

void CaseSearchWindow::download()
{
    const int row = selectedRow();
    if (row < 0 || !hasRight(station_.record.environment().login.B_uptoPacs))
        return;
    const CaseTransfer transfer(station_.record.environment(), station_.transfer);
    // Whatever text the transfer returns is shown, then the image pane is reloaded.
    QMessageBox::information(this, kTitle, transfer.download(model_->record(row).value(QStringLiteral("imagepath")).toString()));
    showSelected();
}

void CaseSearchWindow::exportList()
{
    // Export needs B_inAndOut; printing below has no such check.
    if (!hasRight(station_.record.environment().login.B_inAndOut))
        return;
    if (!model_->condition() || model_->rowCount() == 0) {
        QMessageBox::information(this, kTitle, QStringLiteral("没有数据可导出!"));
        return;
    }
    int rows = 0;
    try {
        // The count comes from the totals query, not rowCount, because the model holds only loaded
        // pages of 200, e.g. 1000 found with one page loaded still passes 1000.
        rows = CaseArchive(station_.record.environment().main).totals(*model_->condition()).count;
    } catch (const Error& e) {
        QMessageBox::warning(this, kTitle, e.message());
        return;
    }
    if (station_.exportList)
        station_.exportList(this, *model_->condition(), model_->sort(), rows);
}

void CaseSearchWindow::printList()
{
    if (!model_->condition() || model_->rowCount() == 0) {
        QMessageBox::information(this, kTitle, QStringLiteral("没有数据可打印!"));
        return;
    }
    // The print callback may be empty, in which case nothing happens.
    if (station_.printList)
        station_.printList(this, *model_->condition(), model_->sort());
}

void CaseSearchWindow::clearCriteria()
{
    // Only ticks are cleared, values stay; request form, follow-up and positive ticks are left as
    // they are.
    for (const TextField& field : fields_)
        if (field.look->clearedByClear)
            field.tick->setChecked(false);
    ageTick_->setChecked(false);
    datesTick_->setChecked(false);
}

void CaseSearchWindow::clearSavedCriteria()
{
    // Shows defaults with both ends at the current time; the file is rewritten only by the next
    // saveCriteria.
    CaseSearchCriteria cleared;
    cleared.from = cleared.to = QDateTime::currentDateTime();
    showCriteria(cleared);
}

void CaseSearchWindow::saveCriteria()
{
    try {
        SavedCaseSearch::save(iniPath_, criteria());
    } catch (const Error& e) {
        status_->showMessage(e.message());
    }
}

// Accept and reject both pass through done, so the criteria are saved even when the window closes
// without a search.
void CaseSearchWindow::done(int result)
{
    saveCriteria();
    QDialog::done(result);
}

}  // namespace rezori
