/*
 * Tests TemplateWindow on one template whose bracketed alternatives, such as [大小正常|增大], become
 * marks in the findings and conclusion editors. init hands the window a findings text and a
 * conclusion text, each shown with its first alternative as the default. It then waits for the
 * window to be exposed so that mouse clicks reach it. A click on a mark opens the choice list:
 * Return puts the chosen row in place of the mark's text, and Escape closes the list unchanged.
 * Writing sends both texts through the EditorTemplateTarget into the report editors.
 */
#include "SeededTemplates.h"

#include "ui/report/templates/ChoiceList.h"
#include "ui/report/templates/EditorTemplateTarget.h"
#include "ui/report/templates/TemplateWindow.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace rezori;

class TemplateWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        station = std::make_unique<test::SeededTemplates>();
        reportFindings = std::make_unique<QTextEdit>();
        reportConclusion = std::make_unique<QTextEdit>();
        target = std::make_unique<EditorTemplateTarget>(*reportFindings, *reportConclusion);
        window = std::make_unique<TemplateWindow>(station->params(), *target);
        // Two marks in the findings and one in the conclusion make the three option groups counted
        // later.
        window->takeTemplate(
            {QStringLiteral("肝脏[大小正常|增大]，回声[均匀|不均匀]。"), QStringLiteral("肝[正常|大]")});
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        window.reset();
        // The window holds a reference to the target, so it is reset first.
        target.reset();
    }

    void showsTheDefaultsAsGreenMarks()
    {
        QTextEdit* findings = window->findChild<QTextEdit*>(QStringLiteral("edit_sj"));
        QCOMPARE(findings->toPlainText(), QStringLiteral("肝脏大小正常，回声均匀。"));
        QTextCursor cursor(findings->document());
        // A cursor's charFormat is that of the character before it, here 大, the first character of
        // the first mark.
        cursor.setPosition(3);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(0, 128, 0));
        QCOMPARE(cursor.charFormat().background().color(), QColor(255, 255, 147));
        QVERIFY(cursor.charFormat().fontUnderline());
        QCOMPARE(window->options().groups().size(), 3);
    }

    void aChosenOptionIsWhatTheReportReceives()
    {
        clickMark(3);
        QCOMPARE(listed(), (QStringList {QStringLiteral("大小正常"), QStringLiteral("增大")}));
        window->choiceList()->setCurrentRow(1);
        QTest::keyClick(window->choiceList(), Qt::Key_Return);
        QCOMPARE(window->findingsEditor()->toPlainText(), QStringLiteral("肝脏增大，回声均匀。"));
        // The typed x lands after the chosen 增大. Position 5, just after x, carries no mark while
        // position 3 still does, so typing does not widen a mark. Backspace then removes the x
        // before writing.
        QTest::keyClicks(window->findingsEditor(), QStringLiteral("x"));
        QCOMPARE(markAt(*window->findingsEditor()->document(), 5), std::nullopt);
        QCOMPARE(markAt(*window->findingsEditor()->document(), 3), (ChoiceMark {2, 2}));
        QTest::keyClick(window->findingsEditor(), Qt::Key_Backspace);

        QSignalSpy written(window.get(), &TemplateWindow::written);
        reportConclusion->setPlainText(QStringLiteral("旧结论"));
        // Writing replaces the old conclusion, emits written once, hides the window and clears its
        // findings editor.
        window->findChild<QPushButton*>(QStringLiteral("btn_WriteReport"))->click();
        QCOMPARE(reportFindings->toPlainText(), QStringLiteral("肝脏增大，回声均匀。"));
        QCOMPARE(reportConclusion->toPlainText(), QStringLiteral("肝正常"));
        QCOMPARE(written.count(), 1);
        QVERIFY(!window->isVisible());
        QVERIFY(window->findingsEditor()->toPlainText().isEmpty());
    }

    void escapeChoosesNothing()
    {
        // Position 9 sits at the second mark, so that mark's two alternatives are listed.
        clickMark(9);
        QCOMPARE(listed(), (QStringList {QStringLiteral("均匀"), QStringLiteral("不均匀")}));
        window->choiceList()->setCurrentRow(1);
        QTest::keyClick(window->choiceList(), Qt::Key_Escape);
        QVERIFY(!window->choiceList()->isVisible());
        QCOMPARE(window->findingsEditor()->toPlainText(), QStringLiteral("肝脏大小正常，回声均匀。"));
    }

    void conclusionOnlyLeavesTheFindings()
    {
        reportFindings->setPlainText(QStringLiteral("医生写的所见"));
        // With conclusion-only set, writeToReport leaves the report's findings untouched and still
        // replaces the conclusion with the default 肝正常.
        window->setConclusionOnly(true);
        window->writeToReport();
        QCOMPARE(reportFindings->toPlainText(), QStringLiteral("医生写的所见"));
        QCOMPARE(reportConclusion->toPlainText(), QStringLiteral("肝正常"));
    }

private:
    void clickMark(int position)
    {
        QTextEdit* editor = window->findingsEditor();
        QTextCursor cursor(editor->document());
        cursor.setPosition(position);
        // Clicks the centre of the cursor rectangle at that position. QTRY_VERIFY then polls until
        // the choice list is shown, since the list may appear only after the click is processed.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->cursorRect(cursor).center());
        QTRY_VERIFY(window->choiceList()->isVisible());
    }

    QStringList listed() const
    {
        QStringList texts;
        // Row texts are collected in list order, so comparisons also check the order of the
        // alternatives.
        for (int row = 0; row < window->choiceList()->count(); ++row)
            texts << window->choiceList()->item(row)->text();
        return texts;
    }

    std::unique_ptr<test::SeededTemplates> station;
    std::unique_ptr<QTextEdit> reportFindings;
    std::unique_ptr<QTextEdit> reportConclusion;
    std::unique_ptr<EditorTemplateTarget> target;
    std::unique_ptr<TemplateWindow> window;
};

QTEST_MAIN(TemplateWindowTest)
#include "TemplateWindowTest.moc"
