#pragma once

#include <QList>
#include <QPixmap>
#include <QSqlRecord>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace rezori {

class TodayList;

// The status icons of the today's list, read from the station's "resource"
// folder; a missing file leaves an empty picture.
struct TodayListIcons {
    QPixmap capture, noCapture, report, noReport;
    static TodayListIcons load(const QString& programDirectory);
};

// The tab "当日列表": the room's examinations of the chosen days, coloured
// by printing and by the room's capture and report targets.
class TodayListPage : public QWidget {
    Q_OBJECT

public:
    TodayListPage(TodayListIcons icons, QWidget* parent = nullptr);
    ~TodayListPage() override;

    // The list to search, once the database is open.
    void attach(std::unique_ptr<TodayList> list);
    // Opening the page: the setting read again, the opening days, the search.
    void open();
    // "检索".
    void search();
    // Opens the page's list and selects the examination of this number.
    void showNumber(const QString& csid);

    QTableView* grid() const { return grid_; }
    const QList<QSqlRecord>& rows() const { return rows_; }
    int nameColumn() const { return nameColumn_; }

signals:
    // A double click on a row: open that examination.
    void openRequested(int id);

private:
    void showRows();

    TodayListIcons icons_;
    std::unique_ptr<TodayList> list_;
    QLabel* count_ = nullptr;
    QTableView* grid_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QCheckBox* unprinted_ = nullptr;
    QList<QSqlRecord> rows_;
    int nameColumn_ = 1;
    int partWidth_ = 16;
};

}  // namespace rezori
