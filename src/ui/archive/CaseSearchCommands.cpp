#include "ui/archive/CaseSearchCommands.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/database/NamedParameters.h"
#include "record/EntryChoiceLists.h"
#include "record/ExaminationRecord.h"
#include "registration/RegistrationKeys.h"
#include "ui/archive/CaseSearchWindow.h"
#include "ui/record/RecordCommands.h"
#include "ui/registration/RegistrationCommands.h"
#include "ui/registration/TodayListPage.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

namespace rezori {

namespace {

const QString kTitle = QStringLiteral("病案管理");

}  // namespace

CaseSearchCommands::CaseSearchCommands(Window window) : QObject(&window.window), window_(std::move(window))
{
    QAction* button = window_.toolbar.addAction(kTitle);
    button->setObjectName(QStringLiteral("TB_CaseSearch"));
    connect(button, &QAction::triggered, this, &CaseSearchCommands::showCaseSearch);
    QAction* item = window_.operateMenu.addAction(kTitle);
    item->setObjectName(QStringLiteral("N_CaseSearch"));
    connect(item, &QAction::triggered, this, &CaseSearchCommands::showCaseSearch);
}

void CaseSearchCommands::showCaseSearch()
{
    ExaminationRecord* record = window_.record.record();
    if (!record) {
        QMessageBox::information(&window_.window, kTitle, QStringLiteral("数据库没有连接,无法查询病案!"));
        return;
    }
    QStringList sources;
    try {
        sources = splitSourceList(NamedParameters(record->environment().main).ReadNamedParam(QStringLiteral("病人来源")));
    } catch (const Error&) {
        // The list stays empty; the source can still be typed.
    }
    CaseSearchWindow::Station station {*record,
        readString(window_.params, keys::QuickListRooms).split(QLatin1Char(','), Qt::SkipEmptyParts), sources, {},
        [this](QWidget* parent, const SqlCondition& condition, const CaseSort& sort, int rows) {
            exportCases(parent, condition, sort, rows);
        },
        [this](QWidget* parent, const SqlCondition& condition, const CaseSort& sort) {
            printCases(parent, condition, sort);
        }};
    CaseSearchWindow window(std::move(station), &window_.window);
    connect(&window, &CaseSearchWindow::caseOpened, this, [this](const QString& csid) {
        window_.record.refresh();
        window_.registration.todayList().showNumber(csid);
    });
    window.exec();
}

void CaseSearchCommands::exportCases(QWidget*, const SqlCondition&, const CaseSort&, int) { }

void CaseSearchCommands::printCases(QWidget*, const SqlCondition&, const CaseSort&) { }

}  // namespace rezori
