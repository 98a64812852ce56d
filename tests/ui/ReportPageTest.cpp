/*
 * Exercises ReportPage's findings, conclusion, advice and critical-value editors, together with
 * the phrase library panel, advice panel, smart phrase popup and editor, through real widget
 * events: mouse presses, key clicks, input-method commits, and message boxes answered from a
 * zero-delay timer. init() builds and shows a fresh page before each test and cleanup() destroys
 * it, so no text, target editor or settings survive from one test to the next. Settings arrive
 * through useSettings with a TSystemParams and a program folder path ending in a slash. Files the
 * page reads are written GBK-encoded with CRLF line ends into a QTemporaryDir beforehand.
 * Assertions look at editor text, cursors, char and block formats, the ReportTexts returned by
 * texts(), and the bytes written back to files.
 */
#include "ui/report/ReportPage.h"
#include "core/config/SystemParams.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/log/DailyLog.h"
#include "core/text/GbkCodec.h"
#include "core/users/LoginRights.h"
#include "report/editor/ReportEditorKeys.h"
#include "report/rtf/RtfDocument.h"
#include "ui/report/AdvicePanel.h"
#include "ui/report/PhraseLibraryPanel.h"
#include "ui/report/ReportToolbar.h"
#include "ui/report/SmartPhraseEditor.h"
#include "ui/report/SmartPhrasePopup.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace rezori;

namespace {

// Rich-edit RTF as a Windows station stores it: GBK bytes of "肝脏大小正常".
const QString kStoredFindings = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 "
    "\\'cb\\'ce\\'cc\\'e5;}}\r\n\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs28\\'b8\\'ce\\'d4\\'e0\\'b4\\'f3"
    "\\'d0\\'a1\\'d5\\'fd\\'b3\\'a3\\par\r\n}\r\n");

// Answers the next message box and keeps its text.
void answerNextMessage(QString* text)
{
    // A zero-delay timer fires only once the caller's next call has entered the message box's
    // modal loop, so it must be armed before the click or trigger that shows the box. If no
    // message box is modal when it fires, text keeps its old value, which the caller's QCOMPARE
    // then catches.
    QTimer::singleShot(0, [text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->accept();
        }
    });
}

// Only the plain fields are filled; the rich-text fields keep their defaults, as for a row that
// never stored RTF.
ReportTexts plainTexts(const QString& findings, const QString& conclusion, const QString& advice = QString())
{
    ReportTexts texts;
    texts.findings = findings;
    texts.conclusion = conclusion;
    texts.advice = advice;
    return texts;
}

// Positions count document characters; the anchor goes to from and the caret to to, so
// selectionStart and selectionEnd are the smaller and the larger of the two.
void selectText(QTextEdit* editor, int from, int to)
{
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void press(QAbstractScrollArea* editor)
{
    // A click near the viewport's top-left is how the page learns which editor was pressed last.
    // It also moves the caret, so callers set their selection after pressing.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
}

QAction* menuAction(const QMenu* menu, const QString& caption)
{
    // Returns the first action whose caption matches exactly, or nullptr; callers either QVERIFY
    // the result or call it directly.
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

// What an input method asks a widget before it starts composing in it.
bool takesInputMethod(QWidget* editor)
{
    // The same query an input method sends; the answer is false once the page has turned input
    // methods off for the editor.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(editor, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// Picks an entry from the combo's popup with the mouse.
void choose(QComboBox* combo, const QString& entry)
{
    // The popup has to be exposed before visualRect gives a usable position. Clicking the item
    // takes the user's path, which the conclusion-list test treats differently from
    // setCurrentIndex. A failed QVERIFY here returns only from this helper.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex index = list->model()->index(combo->findText(entry), 0);
    QVERIFY(index.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Writes the smart phrase list of a program folder as a Windows station does;
// returns the file's path.
QString writeSmartPhrases(const QTemporaryDir& program, const QString& lines)
{
    // The list file lies in a subfolder of the program folder, so the folder is created first.
    const QString path = program.filePath(QStringLiteral("智能词库/Zerezuz超声词库.txt"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // If the open fails, nothing is written but the path is still returned, and the tests that
    // read the file back then fail on their own open.
    if (file.open(QIODevice::WriteOnly))
        file.write(encodeGbk(lines));
    return path;
}

// Chinese text reaches an editor from the input method.
void typeText(QWidget* editor, const QString& text)
{
    // An input-method event carrying only a commit string inserts the text at the caret as a
    // finished composition, which is how Chinese text arrives, rather than through key events.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(editor, &commit);
}

void pressAlt(QWidget* editor, Qt::Key key = Qt::Key_J)
{
    // Alt+J is the default key, the same one the menu-shortcut test binds to a page action.
    QTest::keyClick(editor, key, Qt::AltModifier);
}

}  // namespace

class ReportPageTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a new, shown page; waiting for exposure makes mouse clicks and popup
        // positions in the test reliable.
        page_ = std::make_unique<ReportPage>();
        page_->resize(700, 600);
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    }

    // Destroys the page so no editor state, menu target or settings leak into the next test.
    void cleanup() { page_.reset(); }

    void phrasesLandInTheLastPressedRichEditorWithoutTheClipboard()
    {
        QTemporaryDir folder;
        DataLink link;
        link.fileName = QStringLiteral("model.udl");
        link.provider = QStringLiteral("SQLite");
        link.database = folder.filePath(QStringLiteral("model.db"));
        const Connection connection(link, QStringLiteral("modconnect"));
        const schema::Schema& all = schema::programSchema();
        // Creates the template tables in the empty SQLite file, using the list of what is missing
        // that checkSchema returns, so the citiao table exists for the inserts below.
        schema::createMissing(connection, all, schema::Database::Template,
            schema::checkSchema(connection, all, schema::Database::Template));
        // Two phrases in two classes; the class list is expected to hold exactly these two.
        for (const auto& [text, className] : {std::pair {"肝脏大小正常", "肝脏"}, {"胆囊未见异常", "胆囊"}}) {
            Statement(connection, QStringLiteral("insert into citiao (cvalue, c_Class) values (:v, :c)"))
                .bind(QStringLiteral(":v"), QString::fromUtf8(text))
                .bind(QStringLiteral(":c"), QString::fromUtf8(className))
                .exec();
        }
        // A default user lacks the edit right until B_EnableEditMod is set further down.
        TLoginQX user;
        PhraseLibraryPanel panel;
        panel.resize(400, 400);
        panel.show();
        panel.open(connection, user);
        // The panel only emits insertRequested; this connection is the sole route by which its
        // text reaches the page.
        connect(&panel, &PhraseLibraryPanel::insertRequested, page_.get(), &ReportPage::insertText);
        // Preset clipboard text shows afterwards that inserting never went through the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("剪贴板"));

        page_->showTexts(plainTexts(QStringLiteral("肝脏"), QStringLiteral("提示一二")));
        press(page_->conclusion());
        // Positions 2 to 4 select 一二 in 提示一二, which the double-click below replaces.
        selectText(page_->conclusion(), 2, 4);

        auto* classes = panel.findChild<QListWidget*>(QStringLiteral("lst_citiao"));
        QCOMPARE(classes->count(), 2);
        QListWidgetItem* gallbladder = classes->findItems(QStringLiteral("胆囊"), Qt::MatchExactly).value(0);
        QVERIFY(gallbladder);
        // Clicking a class puts its name in the name field and narrows the grid to that class's
        // single phrase.
        QTest::mouseClick(classes->viewport(), Qt::LeftButton, {}, classes->visualItemRect(gallbladder).center());
        QCOMPARE(panel.findChild<QLineEdit*>(QStringLiteral("edt_CiTiaoClassName"))->text(), QStringLiteral("胆囊"));
        auto* grid = panel.findChild<QTableWidget*>(QStringLiteral("DBGrid_citiao"));
        QCOMPARE(grid->rowCount(), 1);
        const QPoint row = grid->visualItemRect(grid->item(0, 0)).center();
        // A single click only previews the phrase in the memo; the conclusion stays unchanged
        // until the double-click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(panel.findChild<QPlainTextEdit*>(QStringLiteral("M_CiTiao"))->toPlainText(),
            QStringLiteral("胆囊未见异常"));
        QCOMPARE(page_->conclusion()->toPlainText(), QStringLiteral("提示一二"));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row);

        // The selection was replaced in the conclusion, the last rich editor pressed, while the
        // findings and the clipboard stay as they were.
        QCOMPARE(page_->conclusion()->toPlainText(), QStringLiteral("提示胆囊未见异常"));
        QCOMPARE(page_->findings()->toPlainText(), QStringLiteral("肝脏"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("剪贴板"));

        // A press in the advice memo leaves the target editor where it was.
        press(page_->advice());
        // The caret is still right after the first insertion in the conclusion, so the phrase is
        // inserted again there and the advice memo gets nothing.
        panel.findChild<QPushButton*>(QStringLiteral("Btn_UseCiTiao"))->click();
        QCOMPARE(page_->conclusion()->toPlainText(), QStringLiteral("提示胆囊未见异常胆囊未见异常"));
        QCOMPARE(page_->advice()->toPlainText(), QString());

        press(page_->findings());
        // Pressing the findings makes them the target; moving to the end puts the phrase after 肝脏.
        page_->findings()->moveCursor(QTextCursor::End);
        panel.findChild<QPushButton*>(QStringLiteral("Btn_UseCiTiao"))->click();
        QCOMPARE(page_->findings()->toPlainText(), QStringLiteral("肝脏胆囊未见异常"));

        // Editing needs the right to edit the template libraries.
        QString message;
        // Armed before the click, because the refusal is a modal message box.
        answerNextMessage(&message);
        panel.findChild<QPushButton*>(QStringLiteral("Btn_AddCiTiao"))->click();
        QCOMPARE(message, QStringLiteral("    您没有权限来执行此操作！"));
        user.B_EnableEditMod = true;
        // With the right granted, the same click now adds without a refusal.
        panel.findChild<QPushButton*>(QStringLiteral("Btn_AddCiTiao"))->click();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(classes->count(), 2);
    }

    void theMenuTargetFollowsTheMemosToTheConclusion()
    {
        QTemporaryDir program;
        // The list starts with one line, so the expected file contents show the new entry appended
        // after it.
        const QString listFile = writeSmartPhrases(program, QStringLiteral("肝脏\r\n"));
        TSystemParams params;
        page_->useSettings(params, program.path() + QLatin1Char('/'));
        page_->showTexts(plainTexts(QStringLiteral("所见文字"), QStringLiteral("提示文字")));
        press(page_->findings());
        selectText(page_->findings(), 0, 2);
        press(page_->conclusion());
        selectText(page_->conclusion(), 0, 2);
        press(page_->advice());
        // After pressing the advice memo, the phrase-library target is the rich editor pressed
        // last, here the conclusion.
        QCOMPARE(page_->editorFor(EditorAction::PhraseLibrary), page_->conclusion());

        press(page_->findings());
        selectText(page_->findings(), 0, 2);
        press(page_->advice());
        // Pressing the findings and then the advice memo moves that target back to the findings.
        QCOMPARE(page_->editorFor(EditorAction::PhraseLibrary), page_->findings());

        auto* menu = page_->findChild<QMenu*>(QStringLiteral("redpop"));
        QAction* addToList = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("添加选中词条到智能词库"))
                addToList = action;
        }
        QVERIFY(addToList);
        QString message;
        answerNextMessage(&message);
        // Although the phrase-library target is now the findings, the entry added is the
        // conclusion's selection 提示, because the menu follows the last pressed memo to the
        // conclusion.
        addToList->trigger();
        QCOMPARE(message, QStringLiteral("添加词条到智能词库成功"));
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The new line is appended in GBK with a CRLF, after the line that was already there.
        QCOMPARE(decodeGbk(file.readAll()), QStringLiteral("肝脏\r\n提示\r\n"));
    }

    void aStoredRtfIsShownAndAnUnchangedSaveKeepsItsBytes()
    {
        // Counts changed signals so that showing stored texts can be told apart from a user edit.
        QSignalSpy changes(page_.get(), &ReportPage::changed);
        ReportTexts stored;
        stored.findings = QStringLiteral("旧的纯文本");
        // Both a plain and an RTF finding are stored; the RTF wins, as the check on the shown text
        // proves.
        stored.findingsRtf = kStoredFindings;
        stored.conclusion = QStringLiteral("胆囊\r\n未见异常");
        stored.advice = QStringLiteral("结合临床\r\n随访");
        stored.criticalValue = QStringLiteral("血钾 6.8");
        page_->showTexts(stored);
        // Loading a report is not an edit and emits no changed signal.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(page_->findings()->toPlainText(), QStringLiteral("肝脏大小正常"));
        // The stored CRLF shows as a single paragraph break in the editor.
        QCOMPARE(page_->conclusion()->toPlainText(), QStringLiteral("胆囊\n未见异常"));

        ReportTexts saved = page_->texts();
        // Unchanged findings are handed back as the same stored RTF string, while the plain
        // findings are rebuilt from the RTF text, not from the stored plain value.
        QCOMPARE(saved.findingsRtf, std::optional<QString>(kStoredFindings));
        QCOMPARE(saved.findings, QStringLiteral("肝脏大小正常"));
        // A row without a rich conclusion keeps its rich column unwritten.
        QVERIFY(!saved.conclusionRtf);
        // The plain conclusion comes back with CRLF line ends, as it was stored.
        QCOMPARE(saved.conclusion, QStringLiteral("胆囊\r\n未见异常"));
        QCOMPARE(saved.advice, QStringLiteral("结合临床\r\n随访"));
        QCOMPARE(saved.criticalValue, QStringLiteral("血钾 6.8"));

        page_->conclusion()->setFocus();
        page_->conclusion()->moveCursor(QTextCursor::End);
        // A real key click is an edit; it emits changed and makes the conclusion produce its own
        // RTF.
        QTest::keyClicks(page_->conclusion(), QStringLiteral("x"));
        QVERIFY(changes.count() > 0);
        saved = page_->texts();
        QVERIFY(saved.conclusionRtf && isRtf(*saved.conclusionRtf));
        QTextDocument reread;
        // Reading the produced RTF back into a document proves it round-trips to the edited text.
        loadRichText(*saved.conclusionRtf, reread);
        QCOMPARE(reread.toPlainText(), QStringLiteral("胆囊\n未见异常x"));
        // Editing the conclusion leaves the untouched findings RTF byte for byte as stored.
        QCOMPARE(saved.findingsRtf, std::optional<QString>(kStoredFindings));
    }

    void deleteEnterTrimsBothRichEditorsBeforeTheSave()
    {
        TSystemParams params;
        // DeleteEnter switches on trimming of trailing blank lines and spaces when texts are taken
        // for saving.
        writeBool(params, keys::DeleteEnter, true);
        page_->useSettings(params, QString());
        // The findings end in an empty line and spaces; the conclusion holds only blank lines.
        page_->showTexts(plainTexts(QStringLiteral("A\r\n\r\n  "), QStringLiteral("\r\n \r\n")));
        const ReportTexts saved = page_->texts();
        QCOMPARE(saved.findings, QStringLiteral("A"));
        // texts() trims the editor itself too, not only the returned copy, and a conclusion of
        // blanks only ends up empty.
        QCOMPARE(page_->findings()->toPlainText(), QStringLiteral("A"));
        QCOMPARE(saved.conclusion, QString());
        // Trimming still leaves RTF for the findings to save.
        QVERIFY(saved.findingsRtf);
    }

    void theToolbarActsOnTheTargetEditor()
    {
        TSystemParams params;
        writeString(params, keys::FontName, QStringLiteral("黑体"));
        writeInteger(params, keys::FontSize, 20);
        // The colour name clYellow has to come out as Qt::yellow in the conclusion's base palette
        // colour.
        writeString(params, keys::ConclusionBackground, QStringLiteral("clYellow"));
        page_->useSettings(params, QString());
        QCOMPARE(page_->findings()->document()->defaultFont().pointSize(), 20);
        QCOMPARE(page_->conclusion()->palette().base().color(), QColor(Qt::yellow));

        page_->showTexts(plainTexts(QStringLiteral("所见\r\n第二行"), QStringLiteral("提示文字\r\n第二行")));
        press(page_->conclusion());
        // The first two characters of the conclusion are selected, so the three buttons act only
        // on them.
        selectText(page_->conclusion(), 0, 2);
        auto* toolbar = page_->toolbar();
        toolbar->findChild<QToolButton*>(QStringLiteral("BoldButton"))->click();
        toolbar->findChild<QToolButton*>(QStringLiteral("CenterAlign"))->click();
        // tb_re_UP raises the baseline of the selection, checked as a positive baselineOffset.
        toolbar->findChild<QToolButton*>(QStringLiteral("tb_re_UP"))->click();

        QTextCursor probe(page_->conclusion()->document());
        // Position 1 reports the first selected character, position 3 a character outside the
        // selection, and the findings are checked to prove the toolbar never touched them.
        probe.setPosition(1);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(probe.charFormat().baselineOffset() > 0);
        QCOMPARE(probe.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        probe.setPosition(3);
        QVERIFY(probe.charFormat().fontWeight() != QFont::Bold);
        probe = QTextCursor(page_->findings()->document());
        probe.setPosition(1);
        QVERIFY(probe.charFormat().fontWeight() != QFont::Bold);

        // Moving the caret shows the selection's state.
        page_->conclusion()->moveCursor(QTextCursor::End);
        QVERIFY(!toolbar->findChild<QToolButton*>(QStringLiteral("BoldButton"))->isChecked());
        QVERIFY(toolbar->findChild<QToolButton*>(QStringLiteral("LeftAlign"))->isChecked());
        selectText(page_->conclusion(), 0, 1);
        QVERIFY(toolbar->findChild<QToolButton*>(QStringLiteral("BoldButton"))->isChecked());
        QVERIFY(toolbar->findChild<QToolButton*>(QStringLiteral("CenterAlign"))->isChecked());

        auto* spacing = toolbar->findChild<QSpinBox*>(QStringLiteral("edt_reHJ"));
        // Setting 5 reads back as 3, so the spin box caps the spacing at 3.
        spacing->setValue(5);
        QCOMPARE(spacing->value(), 3);
        // Every block of the conclusion gets minimum line height, not only the selected one; the
        // selection is cleared and the findings keep single height.
        for (QTextBlock block = page_->conclusion()->document()->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::MinimumHeight));
        QVERIFY(!page_->conclusion()->textCursor().hasSelection());
        QCOMPARE(page_->findings()->document()->firstBlock().blockFormat().lineHeightType(),
            int(QTextBlockFormat::SingleHeight));
    }

    void altShortcutsNeverChangeTheSelection()
    {
        page_->showTexts(plainTexts(QStringLiteral("肝脏大小正常"), QString()));
        page_->findings()->setFocus();
        selectText(page_->findings(), 2, 4);
        // Letters, digits, an arrow and Backspace held with Alt must neither move nor delete the
        // selection 2 to 4.
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Z, Qt::Key_1, Qt::Key_Left, Qt::Key_Backspace})
            QTest::keyClick(page_->findings(), key, Qt::AltModifier);
        QCOMPARE(page_->findings()->textCursor().selectionStart(), 2);
        QCOMPARE(page_->findings()->textCursor().selectionEnd(), 4);
        QCOMPARE(page_->findings()->toPlainText(), QStringLiteral("肝脏大小正常"));
    }

    void altOffersTheSmartPhrasesAndAChoiceIsOneUndoStep()
    {
        QTemporaryDir program;
        // Two of the three lines contain 肝脏, so two candidates are expected and the third line
        // must not appear.
        writeSmartPhrases(program, QStringLiteral("脂肪肝脏回声增强\r\n肝脏大小形态正常\r\n肝内胆管不扩张\r\n"));
        TSystemParams params;
        page_->useSettings(params, program.path() + QLatin1Char('/'));
        auto* popup = page_->findChild<SmartPhrasePopup*>();
        QVERIFY(popup);
        QTextEdit* findings = page_->findings();
        findings->setFocus();
        // The word arrives as an input-method commit, so the caret sits right after it.
        typeText(findings, QStringLiteral("肝脏"));

        pressAlt(findings);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->windowTitle(), QStringLiteral("调出词库"));
        QCOMPARE(popup->list()->count(), 2);
        QCOMPARE(popup->list()->item(0)->text(), QStringLiteral("肝脏大小形态正常"));
        // The popup opens 20 pixels below the top-left of the caret rectangle, mapped to global
        // coordinates.
        QCOMPARE(popup->pos(), findings->viewport()->mapToGlobal(findings->cursorRect().topLeft()) + QPoint(0, 20));
        QCOMPARE(findings->toPlainText(), QStringLiteral("肝脏"));
        // Opening the popup changes neither the text nor the selection.
        QVERIFY(!findings->textCursor().hasSelection());

        // Return replaces the 2-character word before the caret with the 8-character phrase, so
        // the caret ends at 8.
        QTest::keyClick(popup->list(), Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        QCOMPARE(findings->toPlainText(), QStringLiteral("肝脏大小形态正常"));
        QCOMPARE(findings->textCursor().position(), 8);
        // One undo restores the word, so the replacement is a single edit step.
        findings->undo();
        QCOMPARE(findings->toPlainText(), QStringLiteral("肝脏"));

        // The conclusion offers them too; a left click chooses.
        page_->showTexts(plainTexts(QString(), QStringLiteral("提示肝脏")));
        QTextEdit* conclusion = page_->conclusion();
        conclusion->setFocus();
        conclusion->moveCursor(QTextCursor::End);
        // Alt+2 opens the popup as well, so it is not tied to one key.
        pressAlt(conclusion, Qt::Key_2);
        QVERIFY(popup->isVisible());
        QListWidget* list = popup->list();
        // Clicking the second candidate replaces 肝脏 at the end of 提示肝脏 and keeps the text before
        // it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(conclusion->toPlainText(), QStringLiteral("提示脂肪肝脏回声增强"));
    }

    void nothingChangesUntilASmartPhraseIsChosen()
    {
        QTemporaryDir program;
        const QString listFile = writeSmartPhrases(program, QStringLiteral("肝脏大小形态正常\r\n"));
        TSystemParams params;
        page_->useSettings(params, program.path() + QLatin1Char('/'));
        auto* popup = page_->findChild<SmartPhrasePopup*>();
        QTextEdit* findings = page_->findings();
        // The CRLF becomes a paragraph break, so the second line's 肝 starts at position 5.
        page_->showTexts(plainTexts(QStringLiteral("肝脏大小\r\n肝"), QString()));
        findings->setFocus();
        selectText(findings, 0, 2);

        // With 肝脏 selected the popup opens; Escape then closes it with the text and the selection
        // 0 to 2 unchanged.
        pressAlt(findings);
        QVERIFY(popup->isVisible());
        QTest::keyClick(popup->list(), Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(findings->toPlainText(), QStringLiteral("肝脏大小\n肝"));
        QCOMPARE(findings->textCursor().anchor(), 0);
        QCOMPARE(findings->textCursor().position(), 2);

        // Alt pressed by itself, a key without candidates, a read-only editor
        // and a missing list show nothing.
        QTest::keyClick(findings, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(!popup->isVisible());
        findings->moveCursor(QTextCursor::End);
        // A single 肝 before the caret at the end still finds a candidate.
        pressAlt(findings);
        QVERIFY(popup->isVisible());
        QTest::keyClick(popup->list(), Qt::Key_Escape);
        // Position 5 is the start of the second line, with nothing before it on that line, so
        // there is no candidate.
        selectText(findings, 5, 5);
        pressAlt(findings);
        QVERIFY(!popup->isVisible());
        selectText(findings, 0, 2);
        // No popup while the page is read-only.
        page_->setEditable(false);
        pressAlt(findings);
        QVERIFY(!popup->isVisible());
        page_->setEditable(true);
        // Once the list file is deleted, there is nothing to offer.
        QVERIFY(QFile::remove(listFile));
        pressAlt(findings);
        QVERIFY(!popup->isVisible());
        QCOMPARE(findings->toPlainText(), QStringLiteral("肝脏大小\n肝"));

        // A list that cannot be read is logged.
        QTemporaryDir logFolder;
        installDailyLog(std::make_unique<DailyLog>(logFolder.path()));
        // A folder made at the list file's path cannot be read as a file, which drives the
        // read-failure path.
        QVERIFY(QDir().mkpath(listFile));
        pressAlt(findings);
        QVERIFY(!popup->isVisible());
        // The path is taken while the log is still installed; after installDailyLog(nullptr) there
        // is no log to ask.
        QFile log(installedDailyLog()->currentFilePath());
        installDailyLog(nullptr);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The logged failure mentions the list's folder name, 智能词库.
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("智能词库")));
    }

    void altMenuShortcutsStillWorkInTheEditors()
    {
        QTemporaryDir program;
        writeSmartPhrases(program, QStringLiteral("肝脏大小形态正常\r\n"));
        TSystemParams params;
        page_->useSettings(params, program.path() + QLatin1Char('/'));
        QAction shortcut(QStringLiteral("菜单"));
        // Alt+J on a page action is the same chord that would open the smart phrase popup.
        shortcut.setShortcut(QKeySequence(Qt::ALT | Qt::Key_J));
        page_->addAction(&shortcut);
        QSignalSpy triggered(&shortcut, &QAction::triggered);
        page_->activateWindow();
        // Shortcuts are only dispatched to an active window, so the test waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(page_.get()));
        page_->showTexts(plainTexts(QStringLiteral("肝脏"), QString()));
        page_->findings()->setFocus();
        page_->findings()->moveCursor(QTextCursor::End);

        // The page's Alt+J shortcut fires once, and the popup stays hidden with the text
        // untouched.
        pressAlt(page_->findings());
        QCOMPARE(triggered.count(), 1);
        QVERIFY(!page_->findChild<SmartPhrasePopup*>()->isVisible());
        QCOMPARE(page_->findings()->toPlainText(), QStringLiteral("肝脏"));
    }

    void theAdviceListAppendsToTheAdviceMemo()
    {
        QTemporaryDir program;
        {
            // The inner scope closes the file, so its bytes are on disk before the panel reads the
            // folder.
            QFile file(program.filePath(QStringLiteral("建议.lst")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(encodeGbk(QStringLiteral("结合临床\r\n定期复查\r\n")));
        }
        AdvicePanel panel;
        panel.useProgramDirectory(program.path() + QLatin1Char('/'));
        // The panel only emits adviceChosen; this connection is what appends the chosen line to
        // the page.
        connect(&panel, &AdvicePanel::adviceChosen, page_.get(), &ReportPage::appendAdviceLine);
        panel.show();
        auto* combo = panel.findChild<QComboBox*>(QStringLiteral("Cbx_itemJianYi"));
        QCOMPARE(combo->count(), 2);
        // Two entries are loaded, but none is shown until the user picks one.
        QCOMPARE(combo->currentText(), QString());

        page_->showTexts(plainTexts(QString(), QString(), QStringLiteral("随访")));
        combo->setCurrentIndex(1);
        // Double-clicking the combo's edit field appends the current entry as a new line below the
        // existing advice.
        QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
        QCOMPARE(page_->advice()->toPlainText(), QStringLiteral("随访\n定期复查"));
    }

    void theDefaultFontComesFromTheMenuTargetsSelection()
    {
        QTemporaryDir program;
        const QString configFile = program.filePath(QStringLiteral("config.xml"));
        {
            QFile file(configFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config/>\n");
        }
        // The parameters are bound to a config file, so a second TSystemParams can read back what
        // the action saved.
        TSystemParams params(configFile);
        page_->useSettings(params, program.path() + QLatin1Char('/'));
        page_->showTexts(plainTexts(QStringLiteral("所见"), QStringLiteral("提示")));
        press(page_->conclusion());
        selectText(page_->conclusion(), 0, 2);
        QTextCharFormat large;
        large.setFontPointSize(22);
        large.setFontWeight(QFont::Bold);
        // The conclusion's first two characters become 22 pt bold, the format the saved default
        // has to match.
        page_->conclusion()->mergeCurrentCharFormat(large);
        press(page_->findings());
        selectText(page_->findings(), 0, 1);
        // Pressing the critical-value memo last makes the menu act on the conclusion, so the font
        // is taken from the conclusion's selection, not from the findings' one.
        press(page_->criticalValue());

        QAction* saveFont = nullptr;
        for (QAction* action : page_->findChild<QMenu*>(QStringLiteral("redpop"))->actions()) {
            if (action->text() == QStringLiteral("将选中字符的字体设为默认"))
                saveFont = action;
        }
        QVERIFY(saveFont);
        QString message;
        answerNextMessage(&message);
        saveFont->trigger();
        QCOMPARE(message, QStringLiteral("    当前选中的字符已成功保存为默认的字体!重新启动程序生效"));
        TSystemParams saved(configFile);
        // The size is saved as text and the style in bracketed set form; the findings' default
        // font changes at once, whatever the message says about restarting.
        QCOMPARE(readString(saved, keys::FontSize), QStringLiteral("22"));
        QCOMPARE(readString(saved, keys::FontStyle), QStringLiteral("[fsBold]"));
        QCOMPARE(page_->findings()->document()->defaultFont().pointSize(), 22);
    }

    void textInTheConfiguredFontIsSavedInIt()
    {
        TSystemParams params;
        writeString(params, keys::FontColor, QStringLiteral("clRed"));
        // Two styles in one bracketed set, both expected on the saved text.
        writeString(params, keys::FontStyle, QStringLiteral("[fsBold,fsUnderline]"));
        page_->useSettings(params, QString());
        page_->showTexts(plainTexts(QStringLiteral("肝脏"), QString()));
        page_->findings()->setFocus();
        page_->findings()->moveCursor(QTextCursor::End);
        QTest::keyClicks(page_->findings(), QStringLiteral("x"));

        const ReportTexts saved = page_->texts();
        QVERIFY(saved.findingsRtf);
        QTextDocument reread;
        loadRichText(*saved.findingsRtf, reread);
        QCOMPARE(reread.toPlainText(), QStringLiteral("肝脏x"));
        // A char format at position p is that of the character before p, so 1 probes the shown 肝
        // and 3 probes the typed x; both must carry the configured colour and styles.
        for (int position : {1, 3}) {
            QTextCursor probe(&reread);
            probe.setPosition(position);
            QCOMPARE(probe.charFormat().foreground().color(), QColor(Qt::red));
            QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
            QVERIFY(probe.charFormat().fontUnderline());
        }
    }

    void conclusionShortcutsAppendOnlyWhenChosen()
    {
        QTemporaryDir program;
        const QString listFile = program.filePath(QStringLiteral("诊断结论.lst"));
        {
            QFile file(listFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(encodeGbk(QStringLiteral("脂肪肝\r\n胆囊结石\r\n")));
        }
        TSystemParams params;
        page_->useSettings(params, program.path() + QLatin1Char('/'));
        page_->showTexts(plainTexts(QString(), QStringLiteral("提示")));
        auto* combo = page_->findChild<QComboBox*>(QStringLiteral("Cbx_ZDJL_cache"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        // Two entries are loaded and none is current, so nothing was appended while loading.
        QCOMPARE(combo->currentIndex(), -1);

        // Showing another entry is no choice of the user's.
        combo->setCurrentIndex(1);
        // Setting the index from code is not a user choice, and the conclusion stays unchanged.
        QCOMPARE(page_->conclusion()->toPlainText(), QStringLiteral("提示"));
        QSignalSpy changes(page_.get(), &ReportPage::changed);
        // A mouse choice appends the entry as a new line and emits changed.
        choose(combo, QStringLiteral("胆囊结石"));
        QCOMPARE(page_->conclusion()->toPlainText(), QStringLiteral("提示\n胆囊结石"));
        QVERIFY(changes.count() > 0);
        choose(combo, QStringLiteral("脂肪肝"));
        QCOMPARE(page_->conclusion()->toPlainText(), QStringLiteral("提示\n胆囊结石\n脂肪肝"));

        // The menu adds the conclusion's selected lines once each, trimmed.
        auto* menu = combo->findChild<QMenu*>();
        QVERIFY(menu);
        // Surrounding spaces, a blank line, and 脂肪肝 already in the list test trimming, skipping
        // and duplicates.
        page_->showTexts(plainTexts(QString(), QStringLiteral(" 肝囊肿 \r\n  \r\n脂肪肝")));
        QString message;
        answerNextMessage(&message);
        menuAction(menu, QStringLiteral("添加超声提示中选中的文字"))->trigger();
        // With nothing selected, the action only shows a message.
        QCOMPARE(message, QStringLiteral("请先在超声提示中选中要添加的文字"));
        page_->conclusion()->selectAll();
        menuAction(menu, QStringLiteral("添加超声提示中选中的文字"))->trigger();
        // Only the trimmed 肝囊肿 is new: the blank line is skipped and 脂肪肝 is already listed, so the
        // count goes from 2 to 3.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QStringLiteral("脂肪肝"));

        menuAction(menu, QStringLiteral("删除当前结论"))->trigger();
        // Deleting the current entry 脂肪肝 leaves 2 entries and none current.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), -1);
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is rewritten in GBK with CRLF line ends, in list order, with the added entry
        // last.
        QCOMPARE(file.readAll(), encodeGbk(QStringLiteral("胆囊结石\r\n肝囊肿\r\n")));

        page_->setEditable(false);
        // Read-only mode also disables the shortcut combo.
        QVERIFY(!combo->isEnabled());
    }

    void theInputMethodIsTurnedOffAndOnForTheEditors()
    {
        auto* menu = page_->findChild<QMenu*>(QStringLiteral("redpop"));
        QAction* systemDefault = menuAction(menu, QStringLiteral("选择系统默认的输入法"));
        QAction* off = menuAction(menu, QStringLiteral("关闭输入法"));
        QVERIFY(systemDefault && off);
        // All four editors take input methods until the menu turns them off.
        const QList<QWidget*> editors
            = {page_->findings(), page_->conclusion(), page_->advice(), page_->criticalValue()};
        for (QWidget* editor : editors)
            QVERIFY(takesInputMethod(editor));

        off->trigger();
        for (QWidget* editor : editors)
            QVERIFY(!takesInputMethod(editor));
        // Turning the editors read-only and writable again keeps it off.
        page_->setEditable(false);
        // A read-only and writable round trip must not bring input methods back.
        page_->setEditable(true);
        for (QWidget* editor : editors)
            QVERIFY(!takesInputMethod(editor));

        systemDefault->trigger();
        for (QWidget* editor : editors)
            QVERIFY(takesInputMethod(editor));
        // Read-only turns input methods off again even after the system default was chosen.
        page_->setEditable(false);
        for (QWidget* editor : editors)
            QVERIFY(!takesInputMethod(editor));
    }

    void theSmartPhraseEditorCreatesAMissingList()
    {
        QTemporaryDir program;
        // Neither the subfolder nor the file exists yet.
        const QString listFile = program.filePath(QStringLiteral("智能词库/Zerezuz超声词库.txt"));
        SmartPhraseEditor editor(listFile);
        editor.show();
        auto* memo = editor.findChild<QPlainTextEdit*>(QStringLiteral("Memo_CiKu"));
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("Btn_Save"));
        QVERIFY(memo->toPlainText().isEmpty());
        // Nothing can be saved before an edit.
        QVERIFY(!save->isEnabled());
        memo->setPlainText(QStringLiteral("肝脏\n胆囊\n"));
        QVERIFY(save->isEnabled());
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("Lbl_CiKuCount"))->text(),
            QStringLiteral("当前词库中词条总数为:  2"));
        // Saving creates the missing folder and file, writes GBK with CRLF line ends, and disables
        // the button again.
        save->click();
        QVERIFY(!save->isEnabled());
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), encodeGbk(QStringLiteral("肝脏\r\n胆囊\r\n")));
    }

private:
    // Owned here so that cleanup() can destroy the page between tests.
    std::unique_ptr<ReportPage> page_;
};

// QTEST_MAIN supplies main() and runs init() and cleanup() around each test slot; the .moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ReportPageTest)
#include "ReportPageTest.moc"
