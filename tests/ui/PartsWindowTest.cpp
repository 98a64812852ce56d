#include "SeededTemplates.h"

#include "core/users/LoginRights.h"
#include "report/parts/Combinations.h"
#include "report/parts/OrganTable.h"
#include "ui/report/parts/OrganMaintenanceDialog.h"
#include "ui/report/parts/PartsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace rezori;

Q_DECLARE_METATYPE(rezori::ConfirmedParts)
Q_DECLARE_METATYPE(rezori::ExaminationChoice)

class PartsWindowTest : public QObject {
    Q_OBJECT

private slots:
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
        window->showFor(QStringLiteral("甲状腺"), QStringLiteral("40"));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        clickPart(QStringLiteral("肝脏"));
        clickPart(QStringLiteral("胆囊"));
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
        QCOMPARE(Combinations(station->connection()).find(Combinations::kLastCombination)->partZids.size(), 2);
    }

    void nothingCheckedKeepsTheWindowOpen()
    {
        window->showFor(QString(), QStringLiteral("0"));
        QSignalSpy confirmed(window.get(), &PartsWindow::confirmed);
        const QStringList shown
            = test::messagesDuring([this] { window->findChild<QPushButton*>(QStringLiteral("btn_Confirm"))->click(); });
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().startsWith(QStringLiteral("没有选择检查部位!")));
        QCOMPARE(confirmed.count(), 0);
        QVERIFY(window->isVisible());
    }

    void aCombinationChecksItsPartsAndChangingOneNeedsTheRight()
    {
        window->showFor(QString(), QStringLiteral("0"));
        QListWidget* combinations = window->findChild<QListWidget*>(QStringLiteral("lst_ZuHe"));
        const QList<QListWidgetItem*> abdomen = combinations->findItems(QStringLiteral("腹部常规"), Qt::MatchExactly);
        QCOMPARE(abdomen.size(), 1);
        emit combinations->itemClicked(abdomen.first());
        QCOMPARE(text("bwedit"), QStringLiteral("肝脏|胆囊|胰腺|脾脏"));
        QCOMPARE(text("edt_money"), QStringLiteral("90"));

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
        emit grid->cellClicked(0, 1);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lbl_NormalTemplate"))->text(), QStringLiteral("肝脏正常"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edt_Fee"))->setText(QStringLiteral("35.5"));
        dialog.findChild<QPushButton*>(QStringLiteral("btn_Modify"))->click();
        QCOMPARE(OrganTable(station->connection()).fee(QStringLiteral("肝脏")).toString(), QStringLiteral("35.5"));
        QCOMPARE(OrganTable(station->connection()).normalTemplate(QStringLiteral("肝脏")), 6);
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("35.5"));
    }

private:
    void clickPart(const QString& name)
    {
        QListWidget* parts = window->findChild<QListWidget*>(QStringLiteral("bwlist"));
        const QList<QListWidgetItem*> found = parts->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        parts->scrollToItem(found.first());
        QTest::mouseClick(parts->viewport(), Qt::LeftButton, {}, parts->visualItemRect(found.first()).center());
    }

    QString text(const char* name) const { return window->findChild<QLineEdit*>(QString::fromUtf8(name))->text(); }

    std::unique_ptr<test::SeededTemplates> station;
    TLoginQX user;
    std::unique_ptr<PartsWindow> window;
};

QTEST_MAIN(PartsWindowTest)
#include "PartsWindowTest.moc"
