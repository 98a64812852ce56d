#pragma once

#include "archive/CaseSearchCriteria.h"
#include "workflow/archive/CaseTransfer.h"

#include <QDialog>
#include <functional>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QStatusBar;
class QTableView;
class QTimeEdit;
class QWidget;

namespace rezori {

class CaseImagesPanel;
class CaseListModel;
class ExaminationRecord;
struct SqlCondition;
struct CaseSort;

// The window "病案管理": the criteria, the found cases with their count and
// fee total, the selected case's summary and pictures, and the commands on a
// found case. The search and the commands are the archive's and the
// workflow's; the window shows them.
class CaseSearchWindow : public QDialog {
    Q_OBJECT

public:
    struct Station {
        ExaminationRecord& record;  // the connection, settings, user, folders and room
        QStringList roomFilter;  // "Room_filterString"
        QStringList patientSources;
        TransferSend transfer;  // the image-transfer link; empty while there is none
        // Exports the found cases to a spreadsheet file; previews them as a list.
        std::function<void(QWidget* parent, const SqlCondition&, const CaseSort&, int rows)> exportList;
        std::function<void(QWidget* parent, const SqlCondition&, const CaseSort&)> printList;
    };

    explicit CaseSearchWindow(Station station, QWidget* parent = nullptr);
    ~CaseSearchWindow() override;

    // "查询".
    void search();
    // "打开": true when the case was opened (the window then closes).
    bool openSelected();
    void deleteSelected();
    void liftEditLimit();
    void clearCriteria();
    void clearSavedCriteria();

    CaseListModel& list() { return *model_; }
    QTableView* grid() const { return grid_; }
    CaseSearchCriteria criteria() const;

signals:
    // A case was opened in the main window.
    void caseOpened(const QString& csid);

protected:
    void done(int result) override;

private:
    struct TextField;

    QWidget* buildCriteria();
    QWidget* buildResults();
    void buildToolbar(QWidget* bar);
    void showCriteria(const CaseSearchCriteria& criteria);
    void fillDoctors();
    void chooseDepartment(const QString& department);
    void showSelected();
    void showTotals();
    void saveCriteria();
    int selectedRow() const;
    bool hasRight(bool allowed);
    void upload();
    void download();
    void exportList();
    void printList();

    Station station_;
    QString iniPath_;
    std::vector<TextField> fields_;
    QComboBox* stationChoice_ = nullptr;
    QCheckBox* allStations_ = nullptr;
    QCheckBox* ageTick_ = nullptr;
    QSpinBox* ageMin_ = nullptr;
    QSpinBox* ageMax_ = nullptr;
    QCheckBox* requestFormTick_ = nullptr;
    QComboBox* requestForm_ = nullptr;
    QCheckBox* datesTick_ = nullptr;
    QDateEdit* fromDate_ = nullptr;
    QDateEdit* toDate_ = nullptr;
    QTimeEdit* fromTime_ = nullptr;
    QTimeEdit* toTime_ = nullptr;
    QCheckBox* followUp_ = nullptr;
    QCheckBox* positiveTick_ = nullptr;
    QComboBox* positive_ = nullptr;
    QComboBox* departments_ = nullptr;
    QComboBox* requestingDoctors_ = nullptr;
    QButtonGroup* order_ = nullptr;
    QButtonGroup* relation_ = nullptr;
    QButtonGroup* printed_ = nullptr;
    QTableView* grid_ = nullptr;
    CaseListModel* model_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* money_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    CaseImagesPanel* images_ = nullptr;
    QStatusBar* status_ = nullptr;
    QAction* deleteAction_ = nullptr;
};

}  // namespace rezori
