/*
 * Tests the parts window, the organ maintenance dialog and the parts order dialog over
 * test::SeededTemplates. Before each test, init builds a freshly seeded station, a user with the
 * template-editing right, and a PartsWindow opened on the station's connection for that user.
 * Parts are toggled by real mouse clicks in the "bwlist" list. The chosen text and the fee are
 * read back from line edits. The confirmed signal is captured with QSignalSpy, and its two
 * arguments are unpacked as ConfirmedParts and ExaminationChoice. A popup menu, or a modal dialog
 * opened by the window, is driven by a 10 ms timer that polls for the active popup or modal
 * widget.
 */
#include "SeededTemplates.h"

#include "core/users/LoginRights.h"
#include "report/parts/Combinations.h"
#include "report/parts/OrganTable.h"
#include "ui/report/parts/OrganMaintenanceDialog.h"
#include "ui/report/parts/PartsOrderDialog.h"
#include "ui/report/parts/PartsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace rezori;

// Needed so the QVariant arguments that QSignalSpy records can be turned back into these types
// with value<T>().
Q_DECLARE_METATYPE(rezori::ConfirmedParts)
Q_DECLARE_METATYPE(rezori::ExaminationChoice)

class PartsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so combinations one test stores never reach the next. The window is
    // expected to see later changes made to user, as the combination test relies on.
    void init()
    {
        station = std::make_unique<test::SeededTemplates>();
        user.name = QStringLiteral("张医生");
        user.number = QStringLiteral("1001");
        user.B_EnableEditMod = true;
        window = std::make_unique<PartsWindow>(station->params());
        window->open(station->connection(), user);
    }

    void checkedPartsShowTheirSumAndConfirmIntoTheRecord()
    {
        // Opens the window with "甲状腺" already chosen and a fee of 40.
        window->showFor(QStringLiteral("甲状腺"), QStringLiteral("40"));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        clickPart(QStringLiteral("肝脏"));
        clickPart(QStringLiteral("胆囊"));
        // Worked numbers: the two clicked parts come before the preset one in the text, and the
        // fee is the preset 40 plus 50 for the two parts, giving 90.
        QCOMPARE(text("bwedit"), QStringLiteral("肝脏|胆囊|甲状腺"));
        QCOMPARE(text("edt_money"), QStringLiteral("90"));
        clickPart(QStringLiteral("甲状腺"));
        QCOMPARE(text("bwedit"), QStringLiteral("肝脏|胆囊"));
        QCOMPARE(text("edt_money"), QStringLiteral("50"));

        QSignalSpy confirmed(window.get(), &PartsWindow::confirmed);
        window->findChild<QPushButton*>(QStringLiteral("btn_Confirm"))->click();
        QCOMPARE(confirmed.count(), 1);
        const auto parts = confirmed.first().at(0).value<ConfirmedParts>();
        QCOMPARE(parts.parts, QStringLiteral("甲状腺|肝脏|胆囊"));
        QCOMPARE(parts.count, 3);
        QCOMPARE(parts.fee.toString(), QStringLiteral("50"));
        QCOMPARE(parts.hisItemIds, QStringLiteral("US009|US001|US002"));
        const auto choice = confirmed.first().at(1).value<ExaminationChoice>();
        QCOMPARE(choice.className, QStringLiteral("彩色超声"));
        QCOMPARE(choice.route, QStringLiteral("经体表"));
        QVERIFY(!window->isVisible());
        // Confirming also stores the combination under Combinations::kLastCombination, here with
        // two part ids.
        QCOMPARE(Combinations(station->connection()).find(Combinations::kLastCombination)->partZids.size(), 2);
    }

    void nothingCheckedKeepsTheWindowOpen()
    {
        // No parts chosen and a zero fee.
        window->showFor(QString(), QStringLiteral("0"));
        QSignalSpy confirmed(window.get(), &PartsWindow::confirmed);
        const QStringList shown
            = test::messagesDuring([this] { window->findChild<QPushButton*>(QStringLiteral("btn_Confirm"))->click(); });
        QCOMPARE(shown.size(), 1);
        // Only the start of the message is fixed; more text may follow it.
        QVERIFY(shown.first().startsWith(QStringLiteral("没有选择检查部位!")));
        QCOMPARE(confirmed.count(), 0);
        // Without a part, confirmed is never emitted and the window stays open.
        QVERIFY(window->isVisible());
    }

    void aCombinationChecksItsPartsAndChangingOneNeedsTheRight()
    {
        window->showFor(QString(), QStringLiteral("0"));
        QListWidget* combinations = window->findChild<QListWidget*>(QStringLiteral("lst_ZuHe"));
        const QList<QListWidgetItem*> abdomen = combinations->findItems(QStringLiteral("腹部常规"), Qt::MatchExactly);
        QCOMPARE(abdomen.size(), 1);
        // Emitting itemClicked directly runs the window's handler without needing the item's
        // position on screen.
        emit combinations->itemClicked(abdomen.first());
        QCOMPARE(text("bwedit"), QStringLiteral("肝脏|胆囊|胰腺|脾脏"));
        // The combination checks its four parts, and their fees add up to 90.
        QCOMPARE(text("edt_money"), QStringLiteral("90"));

        // The right is taken away after the window was opened. Adding a combination is then
        // refused with the one message, and nothing is stored.
        user.B_EnableEditMod = false;
        window->findChild<QLineEdit*>(QStringLiteral("edt_ZuHeName"))->setText(QStringLiteral("肝胆"));
        const QStringList shown
            = test::messagesDuring([this] { window->findChild<QPushButton*>(QStringLiteral("btn_AddZuHe"))->click(); });
        QCOMPARE(shown, QStringList {QStringLiteral("没有修改模板的权限")});
        QVERIFY(!Combinations(station->connection()).find(QStringLiteral("肝胆")));
    }

    void theOrganGridChangesTheClickedRow()
    {
        OrganMaintenanceDialog dialog(station->connection(), user);
        QTableWidget* grid = dialog.findChild<QTableWidget*>(QStringLiteral("DBGrid_Parts"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("肝脏"));
        // The click loads row 0 into the editors; the normal-template label proves the row was
        // taken.
        emit grid->cellClicked(0, 1);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lbl_NormalTemplate"))->text(), QStringLiteral("肝脏正常"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edt_Fee"))->setText(QStringLiteral("35.5"));
        dialog.findChild<QPushButton*>(QStringLiteral("btn_Modify"))->click();
        // Modify writes the new fee both to the organ table and to the grid cell.
        QCOMPARE(OrganTable(station->connection()).fee(QStringLiteral("肝脏")).toString(), QStringLiteral("35.5"));
        QCOMPARE(OrganTable(station->connection()).normalTemplate(QStringLiteral("肝脏")), 6);
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("35.5"));
    }

    void theOrderWindowReordersTheSelection()
    {
        window->showFor(QStringLiteral("肝脏|胆囊|脾脏"), QStringLiteral("0"));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QLineEdit* selection = window->findChild<QLineEdit*>(QStringLiteral("bwedit"));
        // Chooses "修改顺序" in the context menu, then reverses and confirms in the order window.
        QTimer answer;
        // Polls every 10 ms. While the context menu is open it triggers the first action; once the
        // modal order dialog is up, it stops itself and clicks Reverse and then OK. Because the
        // menu and the dialog run their own event loops, the emit returns only after both are
        // closed.
        connect(&answer, &QTimer::timeout, [&answer] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menu->setActiveAction(menu->actions().first());
                QTest::keyClick(menu, Qt::Key_Return);
            } else if (auto* dialog = qobject_cast<PartsOrderDialog*>(QApplication::activeModalWidget())) {
                answer.stop();
                dialog->findChild<QPushButton*>(QStringLiteral("btn_Reverse"))->click();
                dialog->findChild<QPushButton*>(QStringLiteral("btn_OK"))->click();
            }
        });
        answer.start(10);
        emit selection->customContextMenuRequested(QPoint(2, 2));
        QCOMPARE(text("bwedit"), QStringLiteral("脾脏|胆囊|肝脏"));

        QSignalSpy confirmed(window.get(), &PartsWindow::confirmed);
        window->findChild<QPushButton*>(QStringLiteral("btn_Confirm"))->click();
        QCOMPARE(confirmed.first().at(0).value<ConfirmedParts>().parts, QStringLiteral("肝脏|胆囊|脾脏"));
        window->showFor(QString(), QStringLiteral("0"));
        clickPart(QStringLiteral("肝脏"));
        clickPart(QStringLiteral("脾脏"));
        // The timer stopped itself when the dialog appeared, so it must be started again for the
        // second round.
        answer.start(10);
        emit selection->customContextMenuRequested(QPoint(2, 2));
        window->findChild<QPushButton*>(QStringLiteral("btn_Confirm"))->click();
        QCOMPARE(confirmed.last().at(0).value<ConfirmedParts>().parts, QStringLiteral("脾脏|肝脏"));
    }

    void theOrderWindowListsThePartsForDraggingAndJoinsThemByCommas()
    {
        // The dialog splits the text at '|', ',' and spaces into four entries; partsText joins
        // them back with commas.
        PartsOrderDialog dialog(QStringLiteral("肝脏|胆囊,脾脏 胰腺"));
        QListWidget* list = dialog.findChild<QListWidget*>(QStringLiteral("lst_Parts"));
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
        // The list reorders by internal drag, with a 15-pixel margin for scrolling while dragging.
        QCOMPARE(list->autoScrollMargin(), 15);
        dialog.findChild<QPushButton*>(QStringLiteral("btn_Reverse"))->click();
        QCOMPARE(dialog.partsText(), QStringLiteral("胰腺,脾脏,胆囊,肝脏"));
        dialog.findChild<QPushButton*>(QStringLiteral("btn_Return"))->click();
        // Return closes the dialog as rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

private:
    // Requires exactly one item with the name. It scrolls the item into view and clicks its
    // centre, so the window's own click handling toggles it.
    void clickPart(const QString& name)
    {
        QListWidget* parts = window->findChild<QListWidget*>(QStringLiteral("bwlist"));
        const QList<QListWidgetItem*> found = parts->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        parts->scrollToItem(found.first());
        QTest::mouseClick(parts->viewport(), Qt::LeftButton, {}, parts->visualItemRect(found.first()).center());
    }

    // Returns the text of the line edit with that object name; the lookup assumes the widget
    // exists.
    QString text(const char* name) const { return window->findChild<QLineEdit*>(QString::fromUtf8(name))->text(); }

    std::unique_ptr<test::SeededTemplates> station;
    TLoginQX user;
    std::unique_ptr<PartsWindow> window;
};

QTEST_MAIN(PartsWindowTest)
#include "PartsWindowTest.moc"
