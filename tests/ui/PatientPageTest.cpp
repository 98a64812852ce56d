/*
 * Tests the patient page on its own. Before each test, init creates the page, gives it every
 * right, shows it and waits until it is active; cleanup destroys it. Helpers build TLoginQX rights
 * from the pointer-to-member table of rightColumns, find widgets and their labels by object name,
 * and drive focus and keys through QTest. The tests cover the Enter key order, the changed and
 * lookup signals seen through QSignalSpy, and the round trip of setFields and fields. They also
 * cover fields locked by rights and by a read-only entry, and choices loaded from a GBK list file
 * in a temporary folder or from PatientChoices over SQLite.
 */
#include "ui/record/PatientPage.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/text/GbkCodec.h"
#include "record/PatientChoices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace rezori;

namespace {

// Sets every right in rightColumns to granted, except the ones whose column name is listed, which
// get the opposite. Example: withRights(false, {"B_SysSetup"}) grants only B_SysSetup. A listed
// name that matches no column changes nothing.
TLoginQX withRights(bool granted, std::initializer_list<const char*> except = {})
{
    TLoginQX rights;
    rights.name = QStringLiteral("张医生");
    rights.number = QStringLiteral("1001");
    for (const RightColumn& right : rightColumns()) {
        bool listed = false;
        for (const char* column : except)
            listed = listed || qstrcmp(column, right.column) == 0;
        // Writes the flag through the pointer-to-member that rightColumns gives for this column.
        rights.*right.field = listed ? !granted : granted;
    }
    return rights;
}

TLoginQX everyRight()
{
    return withRights(true);
}

// Only the rights named.
TLoginQX only(std::initializer_list<const char*> rights)
{
    return withRights(false, rights);
}

// Every right but those named.
TLoginQX allBut(std::initializer_list<const char*> rights)
{
    return withRights(true, rights);
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Line edits and date edits count as editable when they are not read-only, whatever their enabled
// state. Any other widget counts as editable when it is enabled.
bool editable(const QWidget* field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QDateTimeEdit*>(field))
        return !edit->isReadOnly();
    return field->isEnabled();
}

// Types text as key presses, Chinese included.
void type(QWidget* widget, const QString& text)
{
    // Sends one key press per character with Qt::Key_unknown and the character as its text, so the
    // widget receives typed text as it would from a user.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure QVERIFY records it and returns from this helper only, and the file is not
    // written.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// The patient page on its own, shown on the offscreen platform, for a user
// with every right unless a test says otherwise.
class PatientPageTest : public QObject {
    Q_OBJECT

private:
    // Finds a child by object name. qFatal stops the whole run when the widget is missing, rather
    // than leaving a null pointer for the test to use.
    template <typename T = QWidget> T* field(const char* name) const
    {
        T* found = page_->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no field %s", name);
        return found;
    }

    // Finds the label whose buddy is the named field. qFatal does not return, so no return is
    // needed after it.
    QLabel* labelOf(const char* name) const
    {
        for (QLabel* label : page_->findChildren<QLabel*>()) {
            if (label->buddy() == field(name))
                return label;
        }
        qFatal("no label for %s", name);
    }

    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Presses Enter where the focus is and returns where it went.
    QString enterFrom(const char* name)
    {
        // The key goes to whatever widget holds the focus after setFocus, which is where the
        // user's Enter would go.
        field(name)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return focused();
    }

private slots:
    void init()
    {
        page_ = std::make_unique<PatientPage>();
        page_->applyRights(everyRight());
        page_->show();
        QVERIFY(QTest::qWaitForWindowActive(page_.get()));
    }

    void cleanup() { page_.reset(); }

    void enterFollowsTheOrder()
    {
        // Enter moves from sex to age, stays in age, and jumps from the name to the in-patient
        // number field.
        QCOMPARE(enterFrom("patient_cs_sex"), QStringLiteral("patient_cs_age"));
        QCOMPARE(enterFrom("patient_cs_age"), QStringLiteral("patient_cs_age"));
        QCOMPARE(enterFrom("patient_cs_name"), QStringLiteral("patient_cs_zhuyuanno"));

        field("patient_cs_ageunit")->setFocus();
        QStringList walk;
        // Nine presses from the age unit field walk through the doctor fields; the last press
        // stays on the clinical diagnosis, where the order ends.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            walk << focused();
        }
        QCOMPARE(walk,
            QStringList({"patient_cs_bedno", "patient_cs_sjkeshi", "patient_cs_sqdoc", "patient_jianchadoc",
                "patient_baogaodoc", "patient_huizhendoc", "patient_shenhedoc", "patient_linchunzhenduan",
                "patient_linchunzhenduan"}));

        // A doctor field the user may not edit is passed over.
        page_->applyRights(allBut({"B_ChangeJianChaDocNameOnEditEditReport"}));
        // Without the right to change the examining doctor, Enter from the requesting doctor skips
        // that field and goes to the reporting doctor.
        QCOMPARE(enterFrom("patient_cs_sqdoc"), QStringLiteral("patient_baogaodoc"));
    }

    void enterInThePatientNumberAsksTheHis()
    {
        PatientFields fields;
        fields.numberKind = QStringLiteral("住院号");
        fields.patientNumber = QStringLiteral("123");
        page_->setFields(fields);
        QSignalSpy lookups(page_.get(), &PatientPage::hisLookupRequested);
        QSignalSpy cards(page_.get(), &PatientPage::insuranceCardLookupRequested);

        // Enter in the number field keeps the focus there and asks the HIS once. Worked value: the
        // kind "住院号" and the number "123" give "Z123".
        QCOMPARE(enterFrom("patient_cs_zhuyuanno"), QStringLiteral("patient_cs_zhuyuanno"));
        QCOMPARE(lookups.size(), 1);
        QCOMPARE(lookups.first().first().toString(), QStringLiteral("Z123"));

        // Ctrl+Enter asks for an insurance card lookup instead, and makes no further HIS lookup.
        QTest::keyClick(field("patient_cs_zhuyuanno"), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(lookups.size(), 1);
    }

    void everyUserChangeMarksTheExaminationChangedOnce_data()
    {
        // Each row names a field and says whether it is changed by typing "7" or by an arrow key.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typed");  // else another item is chosen with the arrow keys
        QTest::newRow("text") << "patient_cs_bedno" << true;
        QTest::newRow("number") << "patient_cs_age" << true;
        QTest::newRow("drop-down") << "patient_cs_sex" << false;
        QTest::newRow("number kind") << "LblCbx_numclass" << false;
        QTest::newRow("editable drop-down, chosen") << "patient_cs_psource" << false;
        QTest::newRow("editable drop-down, typed") << "patient_linchunzhenduan" << true;
        QTest::newRow("guarded doctor") << "patient_jianchadoc" << true;
        QTest::newRow("date") << "patient_yuejingmoqi" << false;
    }

    void everyUserChangeMarksTheExaminationChangedOnce()
    {
        QFETCH(QString, name);
        QFETCH(bool, typed);
        QWidget* changedField = field(name.toLatin1().constData());
        QSignalSpy changes(page_.get(), &PatientPage::changed);
        const auto* box = qobject_cast<QComboBox*>(changedField);
        // A combo box moves Down unless it is already on its last item, and then moves Up, so the
        // value really changes. A field that is neither typed into nor a combo box, such as the
        // date, always gets Up.
        if (typed)
            QTest::keyClicks(changedField, QStringLiteral("7"));
        else if (box && box->currentIndex() < box->count() - 1)
            QTest::keyClick(changedField, Qt::Key_Down);
        else
            QTest::keyClick(changedField, Qt::Key_Up);
        // Exactly one changed signal for each user change, whatever kind of field it is.
        QCOMPARE(changes.size(), 1);
    }

    void theFollowUpBoxAndTheReportingDoctorReportTheirChanges()
    {
        QSignalSpy changes(page_.get(), &PatientPage::changed);
        QSignalSpy doctors(page_.get(), &PatientPage::reportingDoctorChosen);
        // Space toggles the follow-up check box.
        QTest::keyClick(field("BSuiFang"), Qt::Key_Space);
        QCOMPARE(changes.size(), 1);
        // Typing into the reporting doctor counts as a change and also reports the typed text as
        // the chosen doctor.
        type(field("patient_baogaodoc"), QStringLiteral("王"));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(doctors.size(), 1);
        QCOMPARE(doctors.first().first().toString(), QStringLiteral("王"));
    }

    // Filling the page, loading choices, taking rights away and clearing it again are not user
    // changes: no signal is emitted and the marker count stays zero. A green-channel kind set by
    // code also creates no request id, unlike a user's choice.
    void fillingThePageMarksNothing()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("探头型号.lst")), encodeGbk(QStringLiteral("C5-1\nL12-5")));
        QSignalSpy changes(page_.get(), &PatientPage::changed);
        QSignalSpy doctors(page_.get(), &PatientPage::reportingDoctorChosen);

        PatientFields fields;
        fields.name = QStringLiteral("李梅");
        fields.numberKind = QStringLiteral("绿色通道");
        fields.reportingDoctor = QStringLiteral("王医生");
        fields.marker = QStringLiteral("阳性");
        page_->setFields(fields);
        // Null choices with the folder path and a source list separated by '|'; the last two
        // entries are left empty.
        page_->loadChoices(nullptr, {folder.path(), QStringLiteral("门诊|住院"), QString(), QString()});
        page_->applyRights(only({}));
        page_->setFields(PatientFields());

        QCOMPARE(changes.size(), 0);
        QCOMPARE(doctors.size(), 0);
        QCOMPARE(page_->markerChangeCount(), 0);
        QVERIFY(page_->fields().requestId.isEmpty());
    }

    void fieldsComeBackAsTheyWereShown()
    {
        PatientFields shown;
        int counter = 0;
        // Each text field gets its own number, so any two fields swapped on the way back make the
        // comparison fail.
        for (QString* text : {&shown.number, &shown.name, &shown.age, &shown.patientNumber, &shown.source,
                 &shown.department, &shown.requestingDoctor, &shown.bed, &shown.ward, &shown.visitCard,
                 &shown.examiningDoctor, &shown.reportingDoctor, &shown.reviewingDoctor, &shown.consultingDoctor,
                 &shown.clinicalDiagnosis, &shown.auxiliaryDiagnosis, &shown.device, &shown.partCount, &shown.parts,
                 &shown.fee, &shown.pregnancies, &shown.births, &shown.gestationWeeks, &shown.gestationDays,
                 &shown.telephone, &shown.address, &shown.socialInsurance, &shown.idCard, &shown.patientId,
                 &shown.hisNumber, &shown.hisItem, &shown.requestId, &shown.probeModel, &shown.probeFrequency,
                 &shown.imageQuality, &shown.birthPermit, &shown.examClass, &shown.examMethod, &shown.examRoute,
                 &shown.examItemName})
            *text = QString::number(++counter);
        shown.sex = QStringLiteral("男");
        // A value the combo box does not offer is still kept and returned unchanged.
        shown.ageUnit = QStringLiteral("周");  // not offered, kept
        shown.numberKind = QStringLiteral("体检号");
        shown.numberKindIndex = 2;
        shown.maritalState = QStringLiteral("已婚");
        shown.bodyShape = QStringLiteral("较瘦");
        shown.marker = QStringLiteral("弱阳性");  // not offered, kept
        shown.examinationDate = QDateTime(QDate(2024, 5, 6), QTime(9, 15));
        shown.lastMenstrualPeriod = QDate(2024, 1, 2);
        shown.followUp = true;
        shown.repeatExamination = true;
        page_->setFields(shown);
        QCOMPARE(page_->fields(), shown);

        // No dates, and a green-channel examination shown to a user who
        // cannot choose that kind.
        page_->applyRights(only({}));
        shown.examinationDate = QDateTime();
        shown.lastMenstrualPeriod = QDate();
        shown.numberKind = QStringLiteral("绿色通道");
        shown.numberKindIndex = 4;
        page_->setFields(shown);
        QCOMPARE(page_->fields(), shown);
    }

    void greenChannelIsOfferedOnlyWithItsRight()
    {
        page_->applyRights(allBut({"B_useGreenMethod"}));
        // Without B_useGreenMethod the green channel is not in the number kinds.
        QVERIFY(!itemsOf(field<QComboBox>("LblCbx_numclass")).contains(QStringLiteral("绿色通道")));

        page_->applyRights(allBut({"B_EnableInputPname"}));
        PatientFields fields;
        fields.number = QStringLiteral("cs-2024-05-06-17");
        page_->setFields(fields);
        // Without B_EnableInputPname the name is locked for an entry that has a number.
        QVERIFY(!editable(field("patient_cs_name")));

        QSignalSpy changes(page_.get(), &PatientPage::changed);
        // End chooses the last kind, the green channel. Choosing it by hand is one change: it
        // fills the HIS id with "S" followed by the number, creates a request id of 38 characters,
        // and unlocks the name.
        QTest::keyClick(field("LblCbx_numclass"), Qt::Key_End);
        QCOMPARE(field<QComboBox>("LblCbx_numclass")->currentText(), QStringLiteral("绿色通道"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(field<QLineEdit>("Edt_HisPid")->text(), QStringLiteral("Scs-2024-05-06-17"));
        QCOMPARE(page_->fields().requestId.size(), 38);
        QVERIFY(editable(field("patient_cs_name")));
    }

    void clickingIntoAPlaceholderNameEmptiesIt()
    {
        PatientFields fields;
        fields.name = QStringLiteral("采");
        page_->setFields(fields);
        // The name "采" alone is emptied by the click, while a longer name holding it is kept.
        QTest::mouseClick(field("patient_cs_name"), Qt::LeftButton);
        QCOMPARE(field<QLineEdit>("patient_cs_name")->text(), QString());

        fields.name = QStringLiteral("张采");
        page_->setFields(fields);
        QTest::mouseClick(field("patient_cs_name"), Qt::LeftButton);
        QCOMPARE(field<QLineEdit>("patient_cs_name")->text(), QStringLiteral("张采"));

        // A user who may not type a name keeps the placeholder.
        page_->applyRights(allBut({"B_EnableInputPname"}));
        fields.name = QStringLiteral("未命名");
        page_->setFields(fields);
        QTest::mouseClick(field("patient_cs_name"), Qt::LeftButton);
        // Without the right to type a name, the click leaves "未命名" in place.
        QCOMPARE(field<QLineEdit>("patient_cs_name")->text(), QStringLiteral("未命名"));
    }

    void leavingTheNameReportsAChangedName()
    {
        // nameLeft fires when the focus leaves the name after it was changed. Leaving it a second
        // time without a change adds nothing.
        QSignalSpy left(page_.get(), &PatientPage::nameLeft);
        field("patient_cs_name")->setFocus();
        type(field("patient_cs_name"), QStringLiteral("李"));
        field("patient_cs_bedno")->setFocus();
        field("patient_cs_name")->setFocus();
        field("patient_cs_bedno")->setFocus();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().first().toString(), QStringLiteral("李"));

        // Another examination shown while the name has the focus is no
        // change of its name.
        field("patient_cs_name")->setFocus();
        PatientFields other;
        other.name = QStringLiteral("王芳");
        // setFields while the name has the focus resets what counts as the shown name, so leaving
        // it afterwards reports nothing.
        page_->setFields(other);
        field("patient_cs_bedno")->setFocus();
        QCOMPARE(left.size(), 1);
    }

    void aProbeListFileGivesTheChoicesAndTheDefault()
    {
        QTemporaryDir folder;
        // The list is GBK-encoded with CRLF line ends. Its lines become the probe models, and the
        // first one becomes the default.
        writeFile(folder.filePath(QStringLiteral("探头型号.lst")), encodeGbk(QStringLiteral("C5-1\r\nL12-5\r\n")));
        PatientFields fields;
        fields.probeFrequency = QStringLiteral("3.5MHz");
        page_->setFields(fields);

        // Only the folder is given; without a frequency list the frequency field is left alone.
        page_->loadChoices(nullptr, {folder.path(), QString(), QString(), QString()});
        QCOMPARE(itemsOf(field<QComboBox>("Patient_CS_TanTouXH")), QStringList({"C5-1", "L12-5"}));
        QCOMPARE(page_->defaults().probeModel, QStringLiteral("C5-1"));
        // No frequency list: the field keeps what it showed.
        QCOMPARE(page_->fields().probeFrequency, QStringLiteral("3.5MHz"));
        QCOMPARE(page_->defaults().marker, QStringLiteral("阳性"));
    }

    void ageTakesDigitsOnlyAndIsSelectedByAClick()
    {
        auto* age = field<QLineEdit>("patient_cs_age");
        age->setFocus();
        // The letter is dropped with a tooltip saying only digits are allowed, and the digits on
        // either side of it are kept.
        QTest::keyClicks(age, QStringLiteral("4a5"));
        QCOMPARE(age->text(), QStringLiteral("45"));
        QCOMPARE(QToolTip::text(), QStringLiteral("只能输入数字"));

        // A click into the age selects its whole text.
        QTest::mouseClick(age, Qt::LeftButton);
        QCOMPARE(age->selectedText(), QStringLiteral("45"));
    }

    // The field table gives the labels and what a field accepts: no more than
    // the column holds.
    void fieldsTakeTheirLabelAndLengthFromTheFieldTable()
    {
        QCOMPARE(labelOf("patient_cs_id")->text(), QStringLiteral("超 声 号:"));
        QCOMPARE(labelOf("patient_jianchadoc")->text(), QStringLiteral("检查医生: "));
        auto* name = field<QLineEdit>("patient_cs_name");
        // 300 copies of one CJK character are cut to 255, the length the field table allows for
        // the name.
        name->setText(QString(300, QChar(0x738B)));
        QCOMPARE(name->text().size(), 255);
        QCOMPARE(field<QComboBox>("Patient_CS_TanTouXH")->lineEdit()->maxLength(), 50);
        QCOMPARE(labelOf("patient_cs_jianchadate")->text(), QStringLiteral("检查日期: "));
    }

    void aLabelUnlocksItsFieldOnlyForHoldersOfTheRight_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("startsLocked");
        QTest::newRow("number") << "patient_cs_id"
                                << "B_SysSetup" << true;
        QTest::newRow("examining doctor") << "patient_jianchadoc"
                                          << "B_ChangeJianChaDocNameOnEditEditReport" << false;
        QTest::newRow("reviewing doctor") << "patient_shenhedoc"
                                          << "B_ChangeSheHeDocNameOnEditEditReport" << false;
        QTest::newRow("date") << "patient_cs_jianchadate"
                              << "B_SysSetup" << true;
    }

    void aLabelUnlocksItsFieldOnlyForHoldersOfTheRight()
    {
        QFETCH(QString, name);
        QFETCH(QString, right);
        QFETCH(bool, startsLocked);
        const QByteArray fieldName = name.toLatin1();
        const QByteArray rightName = right.toLatin1();
        QWidget* guarded = field(fieldName.constData());
        QLabel* label = labelOf(fieldName.constData());

        // Without the right, a double-click on the label never unlocks the field.
        page_->applyRights(allBut({rightName.constData()}));
        QVERIFY(!editable(guarded));
        QTest::mouseDClick(label, Qt::LeftButton);
        QVERIFY(!editable(guarded));

        // With only that right, the field starts locked or open as startsLocked says, and each
        // double-click on the label toggles it.
        page_->applyRights(only({rightName.constData()}));
        QCOMPARE(editable(guarded), !startsLocked);
        QTest::mouseDClick(label, Qt::LeftButton);
        QCOMPARE(editable(guarded), startsLocked);
        QTest::mouseDClick(label, Qt::LeftButton);
        QCOMPARE(editable(guarded), !startsLocked);

        // A read-only examination stays read-only.
        page_->setEntryReadOnly(true);
        // A read-only entry ignores the double-click and locks other fields too. Turning read-only
        // off restores the state from before, showing that the ignored double-click toggled
        // nothing.
        QTest::mouseDClick(label, Qt::LeftButton);
        QVERIFY(!editable(guarded));
        QVERIFY(!editable(field("patient_cs_bedno")));
        page_->setEntryReadOnly(false);
        QCOMPARE(editable(guarded), !startsLocked);
    }

    void choosingADepartmentListsItsDoctors()
    {
        QTemporaryDir folder;
        DataLink link;
        link.fileName = QStringLiteral("test.udl");
        link.provider = QStringLiteral("SQLite");
        link.database = folder.filePath(QStringLiteral("main.db"));
        // A connection to a fresh SQLite file in the temporary folder, given the program's main
        // schema.
        const Connection connection(link, QStringLiteral("patient-page"));
        const schema::Schema& all = schema::programSchema();
        schema::createMissing(
            connection, all, schema::Database::Main, schema::checkSchema(connection, all, schema::Database::Main));
        // Three requesting doctors in two departments.
        for (const auto& [department, doctor] : {std::pair {"内科", "张三"}, {"内科", "李四"}, {"外科", "王五"}}) {
            Statement(connection, QStringLiteral("insert into shenqingdoc (科室名称, 姓名) values (:d, :n)"))
                .bind(QStringLiteral(":d"), QString::fromUtf8(department))
                .bind(QStringLiteral(":n"), QString::fromUtf8(doctor))
                .exec();
        }
        const PatientChoices choices(connection, nullptr);
        page_->loadChoices(&choices, {});
        // Each department is listed once, even though "内科" has two doctors.
        QCOMPARE(itemsOf(field<QComboBox>("patient_cs_sjkeshi")), QStringList({"内科", "外科"}));

        PatientFields fields;
        fields.department = QStringLiteral("内科");
        fields.requestingDoctor = QStringLiteral("李四");
        page_->setFields(fields);
        // Showing a department lists only its doctors.
        QCOMPARE(itemsOf(field<QComboBox>("patient_cs_sqdoc")), QStringList({"张三", "李四"}));

        QSignalSpy changes(page_.get(), &PatientPage::changed);
        // Choosing the next department lists its doctors, and the earlier requesting doctor is
        // cleared because that department does not have them. All of this is one change.
        QTest::keyClick(field("patient_cs_sjkeshi"), Qt::Key_Down);
        QCOMPARE(page_->fields().department, QStringLiteral("外科"));
        QCOMPARE(itemsOf(field<QComboBox>("patient_cs_sqdoc")), QStringList({"王五"}));
        // 李四 is no doctor of 外科.
        QCOMPARE(page_->fields().requestingDoctor, QString());
        QCOMPARE(changes.size(), 1);
    }

    void markerClicksAndChangesAreCounted()
    {
        auto* marker = field<QComboBox>("patient_yangxingbiaoji");
        // Opening the marker's popup with the mouse counts once, and changing the marker with a
        // key counts again; reset brings the count back to zero.
        QTest::mousePress(marker, Qt::LeftButton);
        marker->hidePopup();
        QCOMPARE(page_->markerChangeCount(), 1);
        QTest::keyClick(marker, Qt::Key_Down);
        QCOMPARE(page_->markerChangeCount(), 2);
        page_->resetMarkerChangeCount();
        QCOMPARE(page_->markerChangeCount(), 0);
    }

private:
    // Owned by the test and reset in cleanup, so each test starts with a new page.
    std::unique_ptr<PatientPage> page_;
};

QTEST_MAIN(PatientPageTest)
#include "PatientPageTest.moc"
