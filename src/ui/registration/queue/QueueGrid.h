#pragma once

#include <QList>
#include <QSqlRecord>

class QModelIndex;
class QTableView;
class QWidget;

namespace rezori {

// One of the queue window's lists: every column of the list's select, the
// ids hidden, display widths in characters, and in the waiting lists each
// row coloured by its call state.
enum class QueueGridKind { Waiting, Accepted };

QTableView* makeQueueGrid(QWidget* parent, const char* objectName);
// `partsWidth`: the 检查部位 column's width in characters (the site's
// "工作列表检查部位宽度").
void fillQueueGrid(QTableView& view, const QList<QSqlRecord>& rows, QueueGridKind kind, int partsWidth);

// The row of `rows` behind a cell of a filled grid; -1 when none.
int queueGridRow(const QTableView& view, const QModelIndex& index);

}  // namespace rezori
