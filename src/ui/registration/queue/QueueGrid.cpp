/*
 * Fills the queue window's patient lists from database rows: every list gets the same fixed column
 * set, and the accepted list gets one more column, LastEditDate. makeQueueGrid builds the view
 * once. fillQueueGrid is called on every refresh: it refills the model, sets column widths in
 * characters, hides the id columns, aligns the cells and, in waiting lists only, colours each row
 * by its 呼叫状态. queueGridRow maps a clicked cell back to its position in the rows that were passed
 * in.
 */
#include "ui/registration/queue/QueueGrid.h"

#include "ui/registration/RecordGrid.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace rezori {

namespace {

// The order here is the view's column order: columnOf returns a position in this list, and
// fillQueueGrid uses that position as a view column number. LastEditDate is appended after all of
// these, so the positions stay the same in both kinds of list.
const QList<GridColumn> kColumns = {{"zdlid", "zdlid"}, {"排队号", "排队号"}, {"病人姓名", "病人姓名"},
    {"性别", "性别"}, {"年龄", "年龄"}, {"来源", "来源"}, {"呼叫状态", "呼叫状态"}, {"备注", "备注"},
    {"检查部位", "检查部位"}, {"最后呼叫", "最后呼叫"}, {"诊室", "诊室"}, {"单位", "单位"}, {"yxid", "yxid"},
    {"登记时间", "登记时间"}, {"优先级", "优先级"}, {"是否预约", "是否预约"}, {"dlid", "dlid"},
    {"指定医生", "指定医生"}, {"排队状态", "排队状态"}, {"His号", "His号"}, {"队列", "队列"}, {"moneyS", "moneyS"},
    {"临床诊断", "临床诊断"}, {"临床医生", "临床医生"}, {"档案号", "档案号"}, {"住院号", "住院号"},
    {"床号", "床号"}, {"youxianji", "youxianji"}, {"roomid", "roomid"}, {"联系方式", "联系方式"},
    {"hjstate", "hjstate"}, {"items", "items"}};

const char* const kHidden[] = {"zdlid", "yxid", "dlid", "moneyS", "youxianji", "roomid"};

struct Width {
    const char* column;
    int characters;
};

// Each width becomes (characters + 1) × the font's average character width; 登记时间 at 18 characters
// with a 7 px average gives 133 px.
constexpr Width kWidths[] = {{"队列", 8}, {"优先级", 5}, {"诊室", 8}, {"排队号", 6}, {"病人姓名", 9},
    {"最后呼叫", 9}, {"指定医生", 9}, {"排队状态", 9}, {"登记时间", 18}, {"His号", 9}, {"性别", 4}, {"年龄", 4},
    {"单位", 4}, {"来源", 6}, {"临床诊断", 9}, {"临床医生", 9}, {"档案号", 6}, {"住院号", 4}, {"床号", 4},
    {"联系方式", 8}, {"是否预约", 8}};

// Cell colours by the row's call state; a selected row is drawn by the
// view's style sheet.
struct CallStateColours {
    const char* state;  // nullptr: any other state ("正在呼叫")
    QColor background;
    QColor text;
};

// coloursOf returns the first match, so the nullptr catch-all must stay last. The "" entry covers
// rows whose state is empty. Example: "等待呼叫" gives navy on lavender, and "正在呼叫" falls through to
// white on red.
const CallStateColours kColours[] = {
    {"呼叫完成", Qt::white, Qt::black},
    {"", Qt::white, Qt::black},
    {"等待呼叫", QColor(0xE4, 0xE7, 0xFC), QColor(0x00, 0x00, 0x80)},
    {nullptr, Qt::red, Qt::white},
};

const CallStateColours& coloursOf(const QString& state)
{
    for (const CallStateColours& colours : kColours) {
        if (!colours.state || state == QString::fromUtf8(colours.state))
            return colours;
    }
    return kColours[0];
}

// Returns -1 for a name that is not in kColumns.
int columnOf(const QString& name)
{
    for (int i = 0; i < kColumns.size(); ++i) {
        if (QString::fromUtf8(kColumns[i].column) == name)
            return i;
    }
    return -1;
}

}  // namespace

QTableView* makeQueueGrid(QWidget* parent, const char* objectName)
{
    QTableView* view = makeGrid(parent, objectName);
    // The view emits entered only while mouse tracking is on, and the queue window's hover hints
    // depend on that signal.
    view->setMouseTracking(true);
    view->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: #3A9E5E; selection-color: white; }"));
    return view;
}

void fillQueueGrid(QTableView& view, const QList<QSqlRecord>& rows, QueueGridKind kind, int partsWidth)
{
    // The view's model must be a QStandardItemModel, because items are read and styled through it
    // below.
    auto& model = static_cast<QStandardItemModel&>(*view.model());
    QList<GridColumn> columns = kColumns;
    if (kind == QueueGridKind::Accepted)
        columns << GridColumn {"LastEditDate", "LastEditDate"};
    fillGrid(model, rows, columns);

    const int characterWidth = view.fontMetrics().averageCharWidth();
    for (const Width& width : kWidths)
        view.setColumnWidth(columnOf(QString::fromUtf8(width.column)), (width.characters + 1) * characterWidth);
    // 备注 is narrower in the accepted list: 8 characters there, 12 in the waiting lists.
    view.setColumnWidth(columnOf(QStringLiteral("备注")), (kind == QueueGridKind::Accepted ? 8 : 12) * characterWidth);
    // The parts width is at least 4 characters, so a site value of 0 still gives a 4-character
    // column.
    view.setColumnWidth(columnOf(QStringLiteral("检查部位")), qMax(4, partsWidth) * characterWidth);
    // Every column is shown again before the id columns are hidden, so each fill starts from the
    // same visibility no matter what was set before.
    for (int c = 0; c < model.columnCount(); ++c)
        view.setColumnHidden(c, false);
    for (const char* hidden : kHidden)
        view.setColumnHidden(columnOf(QString::fromUtf8(hidden)), true);

    const int remark = columnOf(QStringLiteral("备注"));
    const int parts = columnOf(QStringLiteral("检查部位"));
    const int state = columnOf(QStringLiteral("呼叫状态"));
    for (int r = 0; r < model.rowCount(); ++r) {
        // The state text is read from each row's own 呼叫状态 cell, so one colour pair covers the
        // whole row.
        const CallStateColours& colours = coloursOf(model.item(r, state)->text());
        for (int c = 0; c < model.columnCount(); ++c) {
            QStandardItem* cell = model.item(r, c);
            cell->setTextAlignment(c == remark || c == parts ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (kind == QueueGridKind::Waiting) {
                cell->setBackground(colours.background);
                cell->setForeground(colours.text);
            }
        }
    }
}

int queueGridRow(const QTableView& view, const QModelIndex& index)
{
    if (!index.isValid())
        return -1;
    // The position in `rows` is read from column 0's UserRole instead of index.row(), so the
    // answer stays right in whatever order the view shows its rows.
    const QVariant row = view.model()->index(index.row(), 0).data(Qt::UserRole);
    return row.isValid() ? row.toInt() : -1;
}

}  // namespace rezori
