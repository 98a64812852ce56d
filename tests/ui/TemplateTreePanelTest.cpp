/*
 * Drives a TemplateTreePanel over seeded template data and checks where a chosen template ends up.
 * It either goes straight into two report editors through an EditorTemplateTarget, or into a
 * TemplateWindow that holds it until it is written. init builds the chain in dependency order:
 * station data, editors, target, window, and then the panel over the window. It opens the panel
 * with a callback that returns partsText, so a test sets that field before pressing the
 * normal-parts button. The node and child helpers find tree items by their exact titles.
 */
#include "SeededTemplates.h"

#include "report/templates/TemplateKeys.h"
#include "ui/report/templates/EditorTemplateTarget.h"
#include "ui/report/templates/TemplateTreePanel.h"
#include "ui/report/templates/TemplateWindow.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using namespace rezori;

class TemplateTreePanelTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        station = std::make_unique<test::SeededTemplates>();
        reportFindings = std::make_unique<QTextEdit>();
        reportConclusion = std::make_unique<QTextEdit>();
        target = std::make_unique<EditorTemplateTarget>(*reportFindings, *reportConclusion);
        window = std::make_unique<TemplateWindow>(station->params(), *target);
        panel = std::make_unique<TemplateTreePanel>(station->params(), *window);
        // The callback reads partsText each time it runs, so a test can change the field later
        // without reopening the panel.
        panel->open(&station->connection(), [this] { return partsText; });
        panel->show();
    }

    void cleanup()
    {
        // The panel is built over the window, so it is reset first; the remaining objects are
        // replaced by the next init.
        panel.reset();
        window.reset();
    }

    void theTreeGrowsOneLevelAtATime()
    {
        QTreeWidget* tree = panel->findChild<QTreeWidget*>(QStringLiteral("mod_tree"));
        // The tree starts with 5 top-level items, and 腹部 has no children until it becomes the
        // current item, when at least 4 are loaded; a test must select a folder before looking for
        // its templates.
        QCOMPARE(tree->topLevelItemCount(), 5);
        QTreeWidgetItem* abdomen = node(QStringLiteral("腹部"));
        QCOMPARE(abdomen->childCount(), 0);
        tree->setCurrentItem(abdomen);
        QVERIFY(abdomen->childCount() >= 4);
    }

    void aDoubleClickWritesTheTemplateAndAFolderDoesNothing()
    {
        QTreeWidget* tree = panel->tree();
        // A double-click on a folder neither writes to the report nor opens the window.
        emit tree->itemDoubleClicked(node(QStringLiteral("腹部")), 0);
        QVERIFY(reportFindings->toPlainText().isEmpty());
        QVERIFY(!window->isVisible());

        // Selecting 腹部 first loads its children, so child() can find 胆囊结石.
        tree->setCurrentItem(node(QStringLiteral("腹部")));
        QTreeWidgetItem* gallstones = child(node(QStringLiteral("腹部")), QStringLiteral("胆囊结石"));
        emit tree->itemDoubleClicked(gallstones, 0);
        QVERIFY(reportFindings->toPlainText().startsWith(QStringLiteral("胆囊大小正常，囊壁毛糙，囊内可见一个强回声")));
        QCOMPARE(reportConclusion->toPlainText(), QStringLiteral("胆囊结石。"));
        QVERIFY(!window->isVisible());

        // With this box checked, only the conclusion is replaced, and the findings already in the
        // report stay as they were.
        panel->findChild<QCheckBox*>(QStringLiteral("Check_onlyUseZdjl_O"))->setChecked(true);
        reportFindings->setPlainText(QStringLiteral("医生写的所见"));
        emit tree->itemDoubleClicked(child(node(QStringLiteral("腹部")), QStringLiteral("脂肪肝")), 0);
        QCOMPARE(reportFindings->toPlainText(), QStringLiteral("医生写的所见"));
        QCOMPARE(reportConclusion->toPlainText(), QStringLiteral("轻度脂肪肝。"));
    }

    void showWindowKeepsTheTemplateUntilWritten()
    {
        // Checking the box also stores keys::ShowModTreeFrom in the station parameters. From then
        // on, a double-clicked template opens in the window, and the report stays empty until the
        // window writes it.
        panel->findChild<QCheckBox*>(QStringLiteral("Check_ShowModForm"))->setChecked(true);
        QVERIFY(readBool(station->params(), keys::ShowModTreeFrom));
        panel->tree()->setCurrentItem(node(QStringLiteral("腹部")));
        emit panel->tree()->itemDoubleClicked(child(node(QStringLiteral("腹部")), QStringLiteral("胆囊结石")), 0);
        QVERIFY(window->isVisible());
        QVERIFY(reportFindings->toPlainText().isEmpty());
    }

    void normalPartsShowTheOrgansWithANormalTemplate()
    {
        // Three organ names separated by ',' and '|', which give the three rows counted below.
        partsText = QStringLiteral("肝脏,胆囊|输尿管");
        panel->findChild<QPushButton*>(QStringLiteral("btn_NormalParts"))->click();
        QListWidget* organs = panel->findChild<QListWidget*>(QStringLiteral("lstCheck_BW"));
        QCOMPARE(organs->count(), 3);
        // The second row is unchecked, and the window's findings then carry no 胆囊 text, while the
        // conclusion holds only the liver line.
        organs->item(1)->setCheckState(Qt::Unchecked);
        panel->findChild<QPushButton*>(QStringLiteral("btn_NormalPartsOk"))->click();
        QVERIFY(window->isVisible());
        QVERIFY(window->findingsEditor()->toPlainText().startsWith(QStringLiteral("肝脏形态正常，大小正常")));
        QVERIFY(!window->findingsEditor()->toPlainText().contains(QStringLiteral("胆囊")));
        QCOMPARE(window->conclusionEditor()->toPlainText(), QStringLiteral("肝脏未见明显异常。\n"));
        QVERIFY(reportFindings->toPlainText().isEmpty());
    }

private:
    QTreeWidgetItem* node(const QString& title) const
    {
        // findItems without Qt::MatchRecursive matches top-level items only, in column 0; the
        // result is nullptr when no title matches.
        const QList<QTreeWidgetItem*> found = panel->tree()->findItems(title, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    static QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& title)
    {
        // Searches direct children only, by column 0 text, and returns nullptr when none matches;
        // parent must not be null.
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == title)
                return parent->child(i);
        return nullptr;
    }

    // Returned by the panel's parts callback; it stays empty unless a test sets it.
    QString partsText;
    std::unique_ptr<test::SeededTemplates> station;
    std::unique_ptr<QTextEdit> reportFindings;
    std::unique_ptr<QTextEdit> reportConclusion;
    std::unique_ptr<EditorTemplateTarget> target;
    std::unique_ptr<TemplateWindow> window;
    // Members are destroyed in reverse order, so the panel goes before the window, and the window
    // before the target and the editors it writes through.
    std::unique_ptr<TemplateTreePanel> panel;
};

QTEST_MAIN(TemplateTreePanelTest)
#include "TemplateTreePanelTest.moc"
