/*
 * Tests of SettingsGroupStore, which fills the values of one settings group's controls and stores
 * edited values back, following the page tables from settingsPages(). Each test gets a temporary
 * folder holding an empty config.xml, a TSystemParams opened on it, and a store whose
 * SettingsEffects callbacks record what they are asked into fixture fields, so a test can tell
 * which effect fired. storeEachOfKind walks every control of one kind across all pages, changes
 * its value, stores its group and checks the result. Depending on the control's Store kind it
 * checks the control's ini file, config.xml reloaded from disk, or only the running-value
 * callback.
 */
#include "workflow/settings/SettingsGroupStore.h"
#include "workflow/settings/HotKeyCode.h"
#include "workflow/settings/SettingsPages.h"

#include "core/config/SystemParams.h"
#include "core/text/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace rezori::settings {
namespace {

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Linear search by objectName. Returns nullptr when no page matches.
const Page* findPage(const char* objectName)
{
    for (const Page& page : settingsPages())
        if (std::strcmp(page.objectName, objectName) == 0)
            return &page;
    return nullptr;
}

// Locates a control as its group plus its position in group.controls, which is also its position
// in the group's value list.
struct Located {
    const Group* group;
    std::size_t index;
};

// Every control of the page tables of one kind, with its group.
std::vector<Located> controlsOfKind(ControlKind kind)
{
    // Collected in page, group, control order; tests that pick an entry by position rely on that
    // order.
    std::vector<Located> found;
    for (const Page& page : settingsPages())
        for (const Group& group : page.groups)
            for (std::size_t i = 0; i < group.controls.size(); ++i)
                if (group.controls[i].kind == kind)
                    found.push_back({&group, i});
    return found;
}

// A station folder with an empty config.xml, and a store whose effects
// record what they were asked.
class SettingsGroupStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        configPath = folder.filePath(QStringLiteral("config.xml"));
        QFile file(configPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A minimal document with an empty root, so every key starts out absent.
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config/>\n");
        file.close();
        // The params are opened only after the file exists and is written.
        params = std::make_unique<TSystemParams>(configPath);
        SettingsEffects effects;
        // Records "section|attribute", the same form storeEachOfKind builds to look a control up.
        effects.runningValueChanged = [this](const ConfigKey& key, const QVariant&) {
            running << utf8(key.section) + QLatin1Char('|') + utf8(key.attribute);
        };
        // Always reports success, so registration never fails in these tests.
        effects.registerHotKey = [this](int id, int key) {
            registered.append({id, key});
            return true;
        };
        effects.reopenFootSwitch = [this](const QString& port) { reopenedPort = port; };
        effects.memoryTrim = [this](bool on) { trimming = on; };
        effects.roomLabel = [this](const QString& room) { roomLabel = room; };
        store = std::make_unique<SettingsGroupStore>(*params, folder.path(), effects);
    }

    // The group's current values, made storable (a refused empty first field filled).
    QVariantList storable(const Group& group) const
    {
        // Groups with emptyMessage refuse an empty first field. Filling it with "x" keeps a store
        // from being refused for a reason unrelated to the control under test.
        QVariantList values = store->fill(group);
        if (group.emptyMessage && values.front().toString().isEmpty())
            values.front() = QStringLiteral("x");
        return values;
    }

    // The document as it was saved to disk.
    std::unique_ptr<TSystemParams> reloaded() const { return std::make_unique<TSystemParams>(configPath); }

    static QString raw(TSystemParams& params, const ConfigKey& key)
    {
        // The "<absent>" default keeps a missing key apart from one saved as an empty string.
        return params.ReadString(utf8(key.section), utf8(key.attribute), QStringLiteral("<absent>"));
    }

    // Stores one changed value of each control of the kind in its group and
    // checks the saved text and the running readers.
    void storeEachOfKind(ControlKind kind, const std::function<QVariant(const Control&, const QVariant&)>& change,
        const std::function<QString(const QVariant&)>& expectedText)
    {
        const std::vector<Located> controls = controlsOfKind(kind);
        // Guards against a kind with no controls, which would let the loop pass without checking
        // anything.
        ASSERT_FALSE(controls.empty());
        for (const auto& [group, index] : controls) {
            const Control& control = group->controls[index];
            SCOPED_TRACE(std::string(control.objectName));
            // Starts from the current storable values each time, so only the one changed control
            // differs from what is stored.
            QVariantList values = storable(*group);
            values[qsizetype(index)] = change(control, values[qsizetype(index)]);
            // Cleared so that only this store's running changes are counted.
            running.clear();
            // For running-value controls the saved text is captured before storing, to show
            // afterwards that the store left it unchanged.
            const QString before = control.store == Store::RunningValue ? raw(*reloaded(), control.key) : QString();
            const SettingsGroupStore::Outcome outcome = store->store(*group, values);
            ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
            // Expects the group's own message when it has one, and otherwise an empty message.
            EXPECT_EQ(outcome.message, group->message ? utf8(group->message) : QString());
            const QString name = utf8(control.key.section) + QLatin1Char('|') + utf8(control.key.attribute);
            if (control.store == Store::RunningValue) {
                // Only the running value follows; the group's button writes it.
                EXPECT_EQ(raw(*reloaded(), control.key), before);
                EXPECT_TRUE(running.contains(name));
                continue;
            }
            if (control.store == Store::ProgramIni) {
                // ProgramIni controls are written to their own ini file in the station folder, not
                // to config.xml.
                const IniFile ini = IniFile::load(folder.filePath(utf8(control.iniFile)));
                EXPECT_EQ(
                    ini.readString(utf8(control.key.section), utf8(control.key.attribute), QStringLiteral("<absent>")),
                    expectedText(values[qsizetype(index)]));
                continue;
            }
            EXPECT_EQ(raw(*reloaded(), control.key), expectedText(values[qsizetype(index)]));
            // A running value is reported exactly when the group's running flag is set.
            EXPECT_EQ(running.contains(name), group->running);
        }
    }

    QTemporaryDir folder;
    QString configPath;
    std::unique_ptr<TSystemParams> params;
    std::unique_ptr<SettingsGroupStore> store;
    QStringList running;
    QList<std::pair<int, int>> registered;
    QString reopenedPort;
    std::optional<bool> trimming;
    QString roomLabel;
};

TEST_F(SettingsGroupStoreTest, CheckBoxesStoreBooleansAndSetTheRunningValueWhereTheTableSays)
{
    // Flips each checkbox; the saved text is "True" or "False".
    storeEachOfKind(
        ControlKind::CheckBox, [](const Control&, const QVariant& value) { return !value.toBool(); },
        [](const QVariant& value) { return value.toBool() ? QStringLiteral("True") : QStringLiteral("False"); });
}

TEST_F(SettingsGroupStoreTest, NumberFieldsStoreDecimalIntegers)
{
    storeEachOfKind(
        ControlKind::NumberField, [](const Control&, const QVariant&) { return QStringLiteral("1234"); },
        [](const QVariant&) { return QStringLiteral("1234"); });
}

TEST_F(SettingsGroupStoreTest, TextFieldsStoreTheirText)
{
    // All three text-like kinds store the text unchanged. The value includes the objectName, so
    // each control gets a different value.
    for (ControlKind kind : {ControlKind::TextField, ControlKind::FileField, ControlKind::PasswordField})
        storeEachOfKind(
            kind,
            [](const Control& control, const QVariant&) { return utf8(control.objectName) + QStringLiteral(" 值"); },
            [](const QVariant& value) { return value.toString(); });
}

TEST_F(SettingsGroupStoreTest, ChoicesStoreTheIndexOrTheText)
{
    // ChoiceIndex stores index 3 as "3", while ChoiceText stores the chosen text itself.
    storeEachOfKind(
        ControlKind::ChoiceIndex, [](const Control&, const QVariant&) { return 3; },
        [](const QVariant&) { return QStringLiteral("3"); });
    storeEachOfKind(
        ControlKind::ChoiceText, [](const Control&, const QVariant&) { return QStringLiteral("20"); },
        [](const QVariant&) { return QStringLiteral("20"); });
}

// The room-screen texts keep a CR LF after every line, the last one included.
TEST_F(SettingsGroupStoreTest, MultiLineFieldsEndEveryLineWithCrLf)
{
    // Two lines joined by "\n" are saved as "第一行\r\n第二行\r\n", with CR LF after each line including
    // the last.
    storeEachOfKind(
        ControlKind::MultiLineText, [](const Control&, const QVariant&) { return QStringLiteral("第一行\n第二行"); },
        [](const QVariant&) { return QStringLiteral("第一行\r\n第二行\r\n"); });
    const Page* calling = findPage("TS_Calling");
    const Group& screen = calling->groups.back();
    // Filling strips the CR LFs back to a "\n" join with no trailing break. The test takes index 3
    // of the last TS_Calling group as the multi-line control.
    EXPECT_EQ(store->fill(screen)[3].toString(), QStringLiteral("第一行\n第二行"));
}

TEST_F(SettingsGroupStoreTest, HotKeysAcceptF2ToF12WithoutModifierAndRegisterAtOnce)
{
    const std::vector<Located> hotKeys = controlsOfKind(ControlKind::HotKey);
    // The tables hold exactly four hot-key controls; the second one's group is used.
    ASSERT_EQ(hotKeys.size(), 4U);
    const Group& scan = *hotKeys[1].group;

    // F12 without a modifier maps to 123.
    const int f12 = virtualKeyCode(Qt::Key_F12, Qt::NoModifier);
    EXPECT_EQ(f12, 123);
    const auto accepted = store->store(scan, {f12});
    EXPECT_TRUE(accepted.stored);
    EXPECT_EQ(accepted.message, QStringLiteral("功能键设置成功!"));
    // Storing registers at once, and this group registers under id 1 with key 123.
    EXPECT_EQ(registered, (QList<std::pair<int, int>> {{1, 123}}));
    EXPECT_EQ(raw(*reloaded(), scan.controls[0].key), QStringLiteral("123"));

    struct Refused {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // F1, F5 with any single modifier, and a letter are each refused with hotKeyRefusedMessage.
    // Nothing more is registered and the saved value stays 123.
    for (const Refused& refused : {Refused {Qt::Key_F1, Qt::NoModifier}, Refused {Qt::Key_F5, Qt::ControlModifier},
             Refused {Qt::Key_F5, Qt::ShiftModifier}, Refused {Qt::Key_F5, Qt::AltModifier},
             Refused {Qt::Key_A, Qt::NoModifier}}) {
        const auto outcome = store->store(scan, {virtualKeyCode(refused.key, refused.modifiers)});
        EXPECT_FALSE(outcome.stored);
        EXPECT_EQ(outcome.message, hotKeyRefusedMessage());
    }
    EXPECT_EQ(registered.size(), 1);
    EXPECT_EQ(raw(*reloaded(), scan.controls[0].key), QStringLiteral("123"));
    // hotKeyName maps 123 back to "F12".
    EXPECT_EQ(hotKeyName(123), QStringLiteral("F12"));
}

// A value that is no decimal integer stops the whole group before anything
// is written or any running value changes; the message names the field.
TEST_F(SettingsGroupStoreTest, AGroupWithOneBadNumberWritesNothing)
{
    const Page* network = findPage("TS_Network");
    const Group& ftp = network->groups.back();
    QVariantList values = store->fill(ftp);
    // Index 2 gets a valid host so that its key still being absent afterwards shows nothing was
    // written. Index 6 gets a port with a trailing letter.
    values[2] = QStringLiteral("ftp.example");
    values[6] = QStringLiteral("21x");
    running.clear();
    const auto outcome = store->store(ftp, values);
    EXPECT_FALSE(outcome.stored);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("Ftp端口"))) << outcome.message.toStdString();
    EXPECT_TRUE(running.isEmpty());
    // The valid host was not written either, because validation stops the whole group first.
    EXPECT_EQ(raw(*reloaded(), ftp.controls[2].key), QStringLiteral("<absent>"));

    // Refused inputs: empty, a leading space, hex, a value beyond int range, and a decimal.
    for (const char* bad : {"", " 21", "0x15", "99999999999", "2.5"}) {
        values[6] = QString::fromLatin1(bad);
        EXPECT_FALSE(store->store(ftp, values).stored) << bad;
    }
}

TEST_F(SettingsGroupStoreTest, EmptyFirstFieldsAreRefusedOrIgnoredAsTheGroupSays)
{
    const Group& hospital = findPage("TS_Hospital")->groups[0];
    // This group ignores an empty first field: nothing is stored and no message is given.
    const auto ignored = store->store(hospital, {QString()});
    EXPECT_FALSE(ignored.stored);
    EXPECT_TRUE(ignored.message.isEmpty());
    EXPECT_EQ(raw(*reloaded(), hospital.controls[0].key), QStringLiteral("<absent>"));

    const Group& device = findPage("TS_ClinicalInfo")->groups[1];
    // This group refuses an empty first field with its own message.
    EXPECT_EQ(store->store(device, {QString()}).message, QStringLiteral("未选择设备型号！"));
}

TEST_F(SettingsGroupStoreTest, EffectsReachTheMainWindow)
{
    // Takes the second ChoiceText control's group; the assert guards the table order the test
    // relies on.
    const Group& port = *controlsOfKind(ControlKind::ChoiceText)[1].group;
    ASSERT_EQ(port.effect, Effect::ReopenFootSwitch);
    // The port text is passed to the reopen effect unchanged.
    EXPECT_TRUE(store->store(port, {QStringLiteral("/dev/ttyUSB0")}).stored);
    EXPECT_EQ(reopenedPort, QStringLiteral("/dev/ttyUSB0"));

    const Group& memory = findPage("TS_System")->groups[2];
    EXPECT_TRUE(store->store(memory, {true}).stored);
    EXPECT_EQ(trimming, true);

    // Ticking "演示" puts the demonstration picture in place of the live one.
    QFile demo(folder.filePath(QStringLiteral("demptemp.bmp")));
    ASSERT_TRUE(demo.open(QIODevice::WriteOnly));
    demo.write("BMdemo");
    demo.close();
    const Group& demonstration = findPage("TS_System")->groups[3];
    ASSERT_EQ(demonstration.effect, Effect::CopyDemoBitmap);
    EXPECT_TRUE(store->store(demonstration, {true}).stored);
    EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("temp.bmp"))), QByteArray("BMdemo"));

    const Group& room = findPage("TS_Rooms")->groups[1];
    // The stored room text reaches the room-label effect.
    EXPECT_TRUE(store->store(room, {QStringLiteral("超声二室")}).stored);
    EXPECT_EQ(roomLabel, QStringLiteral("超声二室"));
}

// Where a reader keeps its own copy, the page shows the value in use, not
// the one stored since.
TEST_F(SettingsGroupStoreTest, AReaderKeepingItsOwnValueIsShownThatValue)
{
    // The first number group, used to check that a reader returning nullopt falls back to the
    // stored value.
    const Group& other = *controlsOfKind(ControlKind::NumberField)[0].group;
    const Group* footSwitchDelay = nullptr;
    // Keeps the last group whose first control's key attribute is footswitchdelay.
    for (const Located& located : controlsOfKind(ControlKind::NumberField))
        if (std::strcmp(located.group->controls[0].key.attribute, "footswitchdelay") == 0)
            footSwitchDelay = located.group;
    ASSERT_TRUE(footSwitchDelay);
    // 1500 is stored, so the config holds a value different from the one the reader reports.
    ASSERT_TRUE(store->store(*footSwitchDelay, {QStringLiteral("1500")}).stored);

    SettingsEffects effects;
    // Reports 700 for footswitchdelay only; nullopt for any other key means no running copy
    // exists.
    effects.runningValue = [](const ConfigKey& key) -> std::optional<QVariant> {
        if (std::strcmp(key.attribute, "footswitchdelay") == 0)
            return 700;
        return std::nullopt;
    };
    // A second store on the same params, differing only in this runningValue callback.
    SettingsGroupStore inUse(*params, folder.path(), effects);
    // The page shows the running 700, not the stored 1500.
    EXPECT_EQ(inUse.fill(*footSwitchDelay), QVariantList {700});
    EXPECT_EQ(inUse.fill(other), store->fill(other));
}

// The share is mounted by the system: its password has no place in config.xml.
TEST_F(SettingsGroupStoreTest, TheShareGroupStoresNoPassword)
{
    const Group& share = findPage("TS_System")->groups.back();
    for (const Control& control : share.controls)
        EXPECT_STRNE(control.key.attribute, "S_ServerPwd");
    // The three values are the share switch, the share path and the user.
    EXPECT_TRUE(store->store(share, {true, QStringLiteral("//server/images"), QStringLiteral("dom\\user")}).stored);
    // The raw file text is searched, so the key cannot be present under any section.
    EXPECT_FALSE(QString::fromUtf8(fileBytes(configPath)).contains(QStringLiteral("S_ServerPwd")));
    // After the store, config.xml carries no group or other read permission.
    EXPECT_EQ(QFileInfo(configPath).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// The DICOM group has a button of its own and never touches the share keys.
TEST_F(SettingsGroupStoreTest, TheDicomGroupWritesOnlyItsOwnFile)
{
    // A share path and a room name are set first. The room name feeds the DICOM group, and the
    // share path must survive the store.
    params->WriteString(
        QStringLiteral("/config/ServerStore"), QStringLiteral("S_ServerSahrePath"), QStringLiteral("//keep"));
    params->WriteString(QStringLiteral("/config/WorkRoom"), QStringLiteral("WorkRoomName"), QStringLiteral("超声三室"));
    const Group& dicom = findPage("TS_Pacs")->groups[5];
    const QVariantList shown = store->fill(dicom);
    // The first value is derived from the station folder, the second is WorkRoomName from config,
    // and the third shows 15000 with nothing stored for it.
    EXPECT_EQ(shown[0].toString(), folder.path() + QStringLiteral("/DcmKit/Connect_Local.udl"));
    EXPECT_EQ(shown[1].toString(), QStringLiteral("超声三室"));
    EXPECT_EQ(shown[2].toString(), QStringLiteral("15000"));
    // Storing the shown values unchanged still writes LocalName into DcmKit/DicomStorage.ini.
    EXPECT_TRUE(store->store(dicom, shown).stored);
    const IniFile ini = IniFile::load(folder.filePath(QStringLiteral("DcmKit/DicomStorage.ini")));
    EXPECT_EQ(
        ini.readString(QStringLiteral("DicomStorage"), QStringLiteral("LocalName"), {}), QStringLiteral("超声三室"));
    // The share path reads back from disk as it was set.
    EXPECT_EQ(raw(*reloaded(), {"/config/ServerStore", "S_ServerSahrePath", ""}), QStringLiteral("//keep"));
}

}  // namespace
}  // namespace rezori::settings
