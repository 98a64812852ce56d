/*
 * Drives the settings window, Tsyssetform, over a copy of a Windows station's config.xml and a
 * SQLite database holding both main and template tables plus two work rooms. init builds each
 * dependency and hands them to the form in a SettingsWindowContext. Its effects record hot-key
 * registrations and running-value changes into lists instead of acting on the system. Tests find
 * controls by object name, click buttons and answer message boxes through test::messagesDuring.
 * They then read results back through a fresh TSystemParams on the same file or through the
 * database, so they check what was written rather than what the form holds.
 */
#include "MessageBoxes.h"

#include "core/config/SystemParams.h"
#include "core/database/NamedParameters.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/users/LoginRights.h"
#include "core/users/UserDirectory.h"
#include "ui/settings/HotKeyEdit.h"
#include "ui/settings/SettingsPageView.h"
#include "ui/settings/Tsyssetform.h"
#include "workflow/settings/SettingsGroupStore.h"
#include "workflow/settings/SettingsPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace rezori;

// The settings window over a Windows station's config.xml and a main and
// template database on SQLite.
class SettingsFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        database = std::make_unique<test::ScratchDatabase>(DatabaseEngine::Sqlite);
        connection = database->connect(QStringLiteral("main"));
        test::createProgramTables(*connection, {schema::Database::Main, schema::Database::Template});
        // Two WorkRoom rows fill the room list on the site page; allowingARoomAppendsItToTheFilter
        // selects its second row.
        for (const char* room : {"超声一室", "超声二室"})
            Statement(*connection, QStringLiteral("insert into WorkRoom (WorkRoomName) values (:room)"))
                .bind(QStringLiteral(":room"), QString::fromUtf8(room))
                .exec();
        const QString config = folder->filePath(QStringLiteral("config.xml"));
        // The copy is given owner read and write permission, because a copied file can keep a
        // read-only mode from the fixture, and the form writes to it.
        QVERIFY(QFile::copy(QStringLiteral(REZORI_TEST_FIXTURES "/windows-config.xml"), config));
        QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
        params = std::make_unique<TSystemParams>(config);
        users = std::make_unique<UserDirectory>(*connection);
        // An administrator login with the setup right B_SysSetup set.
        login.name = QStringLiteral("管理员");
        login.B_SysSetup = true;
        settings::SettingsEffects effects;
        // Hot-key registration always succeeds here and records the (id, key) pair. The
        // running-value hook records "attribute=value" strings, so tests can see these effects
        // without touching the system.
        effects.registerHotKey = [this](int id, int key) {
            registered << qMakePair(id, key);
            return true;
        };
        effects.runningValueChanged = [this](const ConfigKey& key, const QVariant& value) {
            running << QString::fromUtf8(key.attribute) + QLatin1Char('=') + value.toString();
        };
        form = std::make_unique<Tsyssetform>(SettingsWindowContext {
            *params, folder->path() + QLatin1Char('/'), *connection, connection.get(), *users, login, effects});
        form->show();
    }

    // Tear-down runs in reverse order of creation. The form goes first, since it was built on the
    // users, params and connection. The temporary folder holding config.xml goes last.
    void cleanup()
    {
        form.reset();
        users.reset();
        params.reset();
        connection.reset();
        database.reset();
        registered.clear();
        running.clear();
        folder.reset();
    }

    // Every page shows what the document holds, and the Windows station's
    // own values where it has them.
    void everyPageShowsTheStoredValues()
    {
        // The tree has one top-level entry per settings page, in the order of settingsPages().
        // 申请科室 comes first and 用户管理 is at index 13.
        auto* tree = form->findChild<QTreeWidget*>(QStringLiteral("TV_Pages"));
        QCOMPARE(tree->topLevelItemCount(), int(settings::settingsPages().size()));
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("申请科室"));
        QCOMPARE(tree->topLevelItem(13)->text(0), QStringLiteral("用户管理"));

        // A SettingsGroupStore on the same params gives each group's expected values in control
        // order. Each control's shown value, rendered by shown(), must match.
        settings::SettingsGroupStore store(*params, folder->path(), {});
        for (const settings::Page& page : settings::settingsPages()) {
            form->showPage(QString::fromUtf8(page.treeEntry));
            SettingsPageView* view = form->page(QString::fromUtf8(page.objectName));
            QVERIFY(view->isVisible());
            for (const settings::Group& group : page.groups) {
                const QVariantList values = store.fill(group);
                for (std::size_t i = 0; i < group.controls.size(); ++i) {
                    const settings::Control& control = group.controls[i];
                    QWidget* widget = view->control(QString::fromUtf8(control.objectName));
                    QVERIFY2(widget, control.objectName);
                    // values is indexed in step with group.controls, so the i-th value belongs to
                    // the i-th control.
                    QCOMPARE(shown(widget), values[qsizetype(i)].toString());
                }
            }
        }

        // These values come from the Windows fixture rather than from defaults. Note that the room
        // 超声三室 is not one of the two WorkRoom rows inserted in init.
        QCOMPARE(text("TS_Capture", "E_VideoAreaWidth"), QStringLiteral("800"));
        QCOMPARE(text("TS_Display", "E_VideoWindowHeight"), QStringLiteral("600"));
        QCOMPARE(text("TS_Capture", "E_CapHotKey"), QStringLiteral("F7"));
        QCOMPARE(text("TS_Hospital", "E_HospitalName"), QStringLiteral("第一人民医院"));
        QCOMPARE(shown(form->page(QStringLiteral("TS_Rooms"))->control(QStringLiteral("CB_WorkRoomName"))),
            QStringLiteral("超声三室"));
        QVERIFY(checked("TS_Display", "CB_ToolbarExit"));
        QVERIFY(checked("TS_Other", "CB_ShowDirectPrintButton"));
        QVERIFY(checked("TS_Other", "CB_NumberPlusOne"));
        QVERIFY(!checked("TS_System", "CB_AutoFreeMemory"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("I_Logo"))->text(),
            QStringLiteral("医院标志LoGo图像不存在,请重新设置!"));
        // The share password is left to the system's mount.
        QVERIFY(!form->findChild<QLineEdit*>(QStringLiteral("E_ServerPassword")));
        // The FTP password field masks its text.
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("E_FtpPassword"))->echoMode(), QLineEdit::Password);
    }

    void hotKeysAreTakenFromTheKeyPressed()
    {
        form->showPage(QStringLiteral("图像采集设置"));
        auto* field = form->findChild<HotKeyEdit*>(QStringLiteral("E_ScanHotKey"));
        auto* button = form->findChild<QPushButton*>(QStringLiteral("B_ScanHotKey"));
        // Ctrl+F5 is refused with a message asking for a key between F1 and F12, and nothing is
        // registered.
        QTest::keyClick(field, Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(test::messagesDuring([&] { button->click(); }),
            QStringList {QStringLiteral("功能键设置失败,请设置F1-F12之间的功能键!")});
        QVERIFY(registered.isEmpty());

        // A plain F12 is accepted: the field shows F12, the effect registers the pair (1, 123),
        // and scanhotkey stores 123, the key's virtual-key number.
        QTest::keyClick(field, Qt::Key_F12);
        QCOMPARE(field->text(), QStringLiteral("F12"));
        QCOMPARE(test::messagesDuring([&] { button->click(); }), QStringList {QStringLiteral("功能键设置成功!")});
        QCOMPARE(registered, (QList<QPair<int, int>> {{1, 123}}));
        // A new TSystemParams on the same file makes the check read what was written to disk.
        QCOMPARE(TSystemParams(params->FileName())
                     .ReadInteger(QStringLiteral("/config/Capture"), QStringLiteral("scanhotkey"), 0),
            123);
    }

    // A doctor goes from the chosen department only, and only when confirmed.
    void removingADoctorAsksAndKeepsNamesakes()
    {
        // The same doctor, 王医生, is entered under two departments. Removing him from the first
        // department must leave his row under 外科.
        for (const char* department : {"内科", "外科"})
            Statement(*connection, QStringLiteral("insert into shenqingdoc (科室名称, 姓名) values (:d, :n)"))
                .bind(QStringLiteral(":d"), QString::fromUtf8(department))
                .bind(QStringLiteral(":n"), QStringLiteral("王医生"))
                .exec();
        form->hide();
        form->show();  // showing the window again reads the tables again
        auto* departments = form->findChild<QListWidget*>(QStringLiteral("LB_Departments"));
        auto* doctors = form->findChild<QListWidget*>(QStringLiteral("LB_Doctors"));
        QCOMPARE(departments->count(), 2);
        // setCurrentRow does not emit itemClicked, which comes only from a mouse click, so the
        // signal is emitted by hand to load that department's doctors.
        departments->setCurrentRow(0);
        emit departments->itemClicked(departments->item(0));
        QCOMPARE(doctors->count(), 1);
        doctors->setCurrentRow(0);
        auto* remove = form->findChild<QPushButton*>(QStringLiteral("B_DeleteDoctor"));
        // Answering No keeps the doctor; answering Yes removes only the row for the selected
        // department.
        test::messagesDuring([&] { remove->click(); }, {QMessageBox::No});
        QCOMPARE(doctors->count(), 1);
        test::messagesDuring([&] { remove->click(); }, {QMessageBox::Yes});
        QCOMPARE(doctors->count(), 0);
        Statement rest(*connection, QStringLiteral("select 科室名称 from shenqingdoc where 姓名 = :n"));
        rest.bind(QStringLiteral(":n"), QStringLiteral("王医生")).exec();
        QVERIFY(rest.next());
        QCOMPARE(rest.value(0).toString(), QStringLiteral("外科"));
    }

    void allowingARoomAppendsItToTheFilter()
    {
        form->showPage(QStringLiteral("站点管理"));
        auto* rooms = form->findChild<QListWidget*>(QStringLiteral("LB_Rooms"));
        auto* filter = form->findChild<QLineEdit*>(QStringLiteral("E_RoomFilter"));
        auto* allow = form->findChild<QPushButton*>(QStringLiteral("B_AllowRoom"));
        // Allow appends the selected room after a comma and does not skip a room already listed.
        // So two clicks give 超声一室,超声二室,超声二室, and saving writes that text unchanged to
        // Room_filterString.
        filter->setText(QStringLiteral("超声一室"));
        rooms->setCurrentRow(1);
        allow->click();
        allow->click();
        QCOMPARE(filter->text(), QStringLiteral("超声一室,超声二室,超声二室"));
        QCOMPARE(
            test::messagesDuring([&] { form->findChild<QPushButton*>(QStringLiteral("B_SaveRoomFilter"))->click(); }),
            QStringList {QStringLiteral("保存成功!")});
        QCOMPARE(TSystemParams(params->FileName())
                     .ReadString(QStringLiteral("/config/Room"), QStringLiteral("Room_filterString"), {}),
            QStringLiteral("超声一室,超声二室,超声二室"));
    }

    void patientSourcesAreStoredJoinedByBars()
    {
        form->showPage(QStringLiteral("临床信息"));
        auto* field = form->findChild<QLineEdit*>(QStringLiteral("E_PatientSource"));
        // Each source added goes into the named parameter 病人来源, joined by "|", and a space inside
        // a source is kept. Deleting row 0 (门诊) leaves only 住院 部.
        for (const QString& source : {QStringLiteral("门诊"), QStringLiteral("住院 部")}) {
            field->setText(source);
            form->findChild<QPushButton*>(QStringLiteral("B_AddPatientSource"))->click();
        }
        QCOMPARE(
            NamedParameters(*connection).ReadNamedParam(QStringLiteral("病人来源")), QStringLiteral("门诊|住院 部"));
        auto* sources = form->findChild<QListWidget*>(QStringLiteral("LB_PatientSources"));
        QCOMPARE(sources->count(), 2);
        sources->setCurrentRow(0);
        form->findChild<QPushButton*>(QStringLiteral("B_DeletePatientSource"))->click();
        QCOMPARE(NamedParameters(*connection).ReadNamedParam(QStringLiteral("病人来源")), QStringLiteral("住院 部"));
    }

    // A download switch acts at once on the running value; "保存" writes it.
    void aDownloadSwitchSetsOnlyItsRunningValueOnAClick()
    {
        form->showPage(QStringLiteral("网络连接"));
        // Reads through a fresh TSystemParams. The default "<absent>" tells a missing key apart
        // from any stored text.
        const auto stored = [this] {
            return TSystemParams(params->FileName())
                .ReadString(QStringLiteral("/config/FileTrans"), QStringLiteral("B_UseFTPDownFile"),
                    QStringLiteral("<absent>"));
        };
        auto* ftp = form->findChild<QCheckBox*>(QStringLiteral("CB_UseFTPDownFile"));
        QVERIFY(!ftp->isChecked());
        // The click reports the running value through the effect only; the file lacks the key
        // until the save button stores it, written as "True".
        ftp->click();
        QCOMPARE(running, QStringList {QStringLiteral("B_UseFTPDownFile=true")});
        QCOMPARE(stored(), QStringLiteral("<absent>"));

        form->findChild<QPushButton*>(QStringLiteral("B_SaveFileTransfer"))->click();
        QCOMPARE(stored(), QStringLiteral("True"));
    }

    // The device grid's menu item "默认" stores even an empty device model;
    // the button refuses one.
    void theDeviceMenuStoresTheDefaultModelEvenEmpty()
    {
        form->showPage(QStringLiteral("临床信息"));
        auto* field = form->findChild<QLineEdit*>(QStringLiteral("E_DeviceModel"));
        auto* menuItem = form->findChild<QAction*>(QStringLiteral("A_DefaultDeviceModel"));
        QVERIFY(menuItem);
        // The menu item is one of the device model list's actions.
        QVERIFY(form->findChild<QListWidget*>(QStringLiteral("LB_设备型号"))->actions().contains(menuItem));
        const auto stored = [this] {
            return TSystemParams(params->FileName())
                .ReadString(QStringLiteral("/config/设备"), QStringLiteral("设备型号"), QStringLiteral("<absent>"));
        };
        // The menu item stores the field's text with no message, even when the text is empty. The
        // button refuses an empty field with a message and leaves LOGIQ stored.
        field->setText(QStringLiteral("LOGIQ"));
        QCOMPARE(test::messagesDuring([&] { menuItem->trigger(); }), QStringList());
        QCOMPARE(stored(), QStringLiteral("LOGIQ"));

        field->clear();
        auto* button = form->findChild<QPushButton*>(QStringLiteral("B_DefaultDeviceModel"));
        QCOMPARE(test::messagesDuring([&] { button->click(); }), QStringList {QStringLiteral("未选择设备型号！")});
        QCOMPARE(stored(), QStringLiteral("LOGIQ"));
        QCOMPARE(test::messagesDuring([&] { menuItem->trigger(); }), QStringList());
        QCOMPARE(stored(), QString());
    }

    // The other recording path is locked until its label is double-clicked.
    void theRecordPathUnlocksOnADoubleClickOnItsLabel()
    {
        form->showPage(QStringLiteral("图像采集设置"));
        SettingsPageView* capture = form->page(QStringLiteral("TS_Capture"));
        QWidget* path = capture->control(QStringLiteral("E_OtherRecordPath"));
        auto* save = capture->findChild<QPushButton*>(QStringLiteral("B_SaveOtherRecordPath"));
        auto* label = capture->findChild<QLabel*>(QStringLiteral("L_OtherRecordPath"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("其它录像存储路径:"));
        // Each double click on the label switches the path field and its save button together:
        // off, then on, then off.
        for (bool enabled : {false, true, false}) {
            QCOMPARE(path->isEnabled(), enabled);
            QCOMPARE(save->isEnabled(), enabled);
            QTest::mouseDClick(label, Qt::LeftButton);
        }
    }

    // The fast scanner leaves a JPEG picture.
    void theRequestFormPickerLooksForJpegPictures()
    {
        form->showPage(QStringLiteral("叫号/登记系统"));
        QStringList filters;
        // The file dialog is modal and would block click(). A 10 ms timer waits for it to become
        // the active modal widget, copies its name filters and rejects it, so click() returns.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&filters] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                filters = dialog->nameFilters();
                dialog->reject();
            }
        });
        closer.start(10);
        form->findChild<QPushButton*>(QStringLiteral("E_SQDLocalFnPick"))->click();
        QCOMPARE(filters, QStringList {QStringLiteral("*.jpg")});
    }

private:
    // Renders a control's value in the form the test compares against the store's values. Check
    // boxes give true or false, hot-key edits their virtual-key number, editable combos their text
    // and other combos their index. Memos and line edits give their text, and any other widget is
    // taken to be a QLineEdit.
    static QString shown(QWidget* widget)
    {
        if (auto* check = qobject_cast<QCheckBox*>(widget))
            return check->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
        if (auto* hotKey = qobject_cast<HotKeyEdit*>(widget))
            return QString::number(hotKey->virtualKey());
        if (auto* choice = qobject_cast<QComboBox*>(widget))
            return choice->isEditable() ? choice->currentText() : QString::number(choice->currentIndex());
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            return memo->toPlainText();
        return qobject_cast<QLineEdit*>(widget)->text();
    }

    // Looks up a line edit by object name within the page named by its object name, not by its
    // tree caption.
    QString text(const char* page, const char* name) const
    {
        return form->page(QString::fromLatin1(page))->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

    bool checked(const char* page, const char* name) const
    {
        return form->page(QString::fromLatin1(page))->findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked();
    }

    // Each dependency is held by unique_ptr so that init can rebuild it and cleanup can destroy it
    // in a set order for every test.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<TSystemParams> params;
    std::unique_ptr<UserDirectory> users;
    TLoginQX login;
    std::unique_ptr<Tsyssetform> form;
    // Filled by the effect hooks set in init and emptied in cleanup.
    QList<QPair<int, int>> registered;
    QStringList running;
};

QTEST_MAIN(SettingsFormTest)
#include "SettingsFormTest.moc"
