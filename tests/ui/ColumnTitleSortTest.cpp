/*
 * Checks ColumnTitleSort, which, once installed on a table view, sorts the model when a column
 * title is clicked and writes a ↑ or ↓ mark into that title in the model's header. Repeated clicks
 * on one column alternate the direction, and a click on another column moves the mark there and
 * starts ascending. markedTitles strips old marks and surrounding spaces before adding the current
 * one.
 */
#include "ui/common/ColumnTitleSort.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace rezori;

class ColumnTitleSortTest : public QObject {
    Q_OBJECT

    static QStringList titles(const QAbstractItemModel& model)
    {
        QStringList all;
        for (int i = 0; i < model.columnCount(); ++i)
            all << model.headerData(i, Qt::Horizontal).toString();
        return all;
    }

    static QStringList column(const QAbstractItemModel& model, int c)
    {
        QStringList all;
        for (int r = 0; r < model.rowCount(); ++r)
            all << model.index(r, c).data().toString();
        return all;
    }

private slots:
    void clicksMarkOneTitleAndAlternate()
    {
        QStandardItemModel model(3, 2);
        model.setHorizontalHeaderLabels({"姓名", "检查号"});
        const QStringList names{"王", "李", "张"};
        const QList<int> numbers{2, 10, 1};
        for (int r = 0; r < 3; ++r) {
            model.setItem(r, 0, new QStandardItem(names[r]));
            auto* number = new QStandardItem;
            // The numbers are stored as int in the display role, so sorting compares values and
            // gives 1, 2, 10 rather than text order.
            number->setData(numbers[r], Qt::DisplayRole);
            model.setItem(r, 1, number);
        }
        QTableView view;
        view.setModel(&model);
        ColumnTitleSort::install(&view);
        QHeaderView* header = view.horizontalHeader();

        emit header->sectionClicked(1);
        QCOMPARE(titles(model), QStringList({"姓名", "检查号↑"}));
        // Numbers sort as numbers, not as text ("10" after "2").
        QCOMPARE(column(model, 1), QStringList({"1", "2", "10"}));

        emit header->sectionClicked(1);
        QCOMPARE(titles(model), QStringList({"姓名", "检查号↓"}));
        QCOMPARE(column(model, 1), QStringList({"10", "2", "1"}));

        emit header->sectionClicked(1);
        QCOMPARE(titles(model), QStringList({"姓名", "检查号↑"}));

        // Another column starts ascending and takes the mark away from the first.
        emit header->sectionClicked(0);
        QCOMPARE(titles(model), QStringList({"姓名↑", "检查号"}));
    }

    void titlesLoseStrayMarksAndSpaces()
    {
        QStandardItemModel model;
        QTableView view;
        view.setModel(&model);
        auto* sort = ColumnTitleSort::install(&view);
        // click(2) marks the third column ascending. Only 数量 gets ↑, while the stray ↓ and ↑ on
        // the other titles are dropped and the spaces are trimmed.
        sort->click(2);
        QCOMPARE(sort->markedTitles({" 日期↓ ", "房间↑", "数量 "}),
                 QStringList({"日期", "房间", "数量↑"}));
        // After reset no column is marked, so markedTitles only strips marks and spaces.
        sort->reset();
        QCOMPARE(sort->markedTitles({"日期↓"}), QStringList({"日期"}));
        // A click on an empty grid changes nothing.
        emit view.horizontalHeader()->sectionClicked(0);
    }
};

QTEST_MAIN(ColumnTitleSortTest)
#include "ColumnTitleSortTest.moc"
