/*
 * Checks InputMethods, which lists the input methods named in an fcitx5 profile under a config
 * folder, finds that folder from XDG_CONFIG_HOME, checks names, and switches to a method by
 * running a remote program with -s and the name.
 */
#include "core/users/InputMethods.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Creates parent folders, writes the content and sets permissions only when some are given; a
// failed open ends just this helper through ASSERT_TRUE.
void writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

// A profile as fcitx5 writes it, with two groups that share an input method
// and an entry whose name is not one.
constexpr char kProfile[] = R"([Groups/0]
# Group Name
Name=默认
# Layout
Default Layout=us
# Default Input Method
DefaultIM=pinyin

[Groups/0/Items/0]
# Name
Name=keyboard-us
# Layout
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[Groups/1]
Name=Other
Default Layout=de

[Groups/1/Items/0]
Name=pinyin

[Groups/1/Items/1]
Name=keyboard-de-neo

[Groups/1/Items/2]
Name=rm -rf

[GroupOrder]
0=默认
1=Other
)";

TEST(InputMethods, InstalledAreTheProfilesItemsInOrderEachOnce)
{
    QTemporaryDir config;
    writeFile(config.filePath(QStringLiteral("fcitx5/profile")), kProfile);
    // Items come in profile order, with pinyin listed once though both groups hold it, and the rm
    // -rf entry is left out.
    EXPECT_EQ(InputMethods(config.path()).installed(),
        (QStringList {QStringLiteral("keyboard-us"), QStringLiteral("pinyin"), QStringLiteral("keyboard-de-neo")}));

    QTemporaryDir empty;
    // A config folder with no profile gives an empty list.
    EXPECT_TRUE(InputMethods(empty.path()).installed().isEmpty());
}

TEST(InputMethods, TheConfigFolderFollowsXdgConfigHome)
{
    // The variable is saved and restored so the test leaves the environment as it found it.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-config");
    EXPECT_EQ(InputMethods::defaultConfigFolder(), QStringLiteral("/tmp/xdg-config"));
    qunsetenv("XDG_CONFIG_HOME");
    // Without the variable, the folder is .config in the home directory.
    EXPECT_EQ(InputMethods::defaultConfigFolder(), QDir::home().filePath(QStringLiteral(".config")));
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
}

TEST(InputMethods, NamesAreCheckedBeforeTheyReachTheRemoteProgram)
{
    // Accepted names mix letters, digits and the characters -, :, . and _; refused ones include a
    // leading dash, blanks, shell characters, non-ASCII text, a slash and a newline.
    for (const char* name : {"pinyin", "keyboard-us", "mozc:jp", "rime.x", "a_b", "2"})
        EXPECT_TRUE(InputMethods::isValidName(QString::fromUtf8(name))) << name;
    for (const char* name : {"", "-s", "a b", "pinyin;reboot", "$(id)", "拼音", "../x", "a\nb"})
        EXPECT_FALSE(InputMethods::isValidName(QString::fromUtf8(name))) << name;
}

TEST(InputMethods, ActivatingRunsTheRemoteProgramWithTheNameAsItsOwnArgument)
{
    QTemporaryDir folder;
    const QString record = folder.filePath(QStringLiteral("arguments"));
    const QString remote = folder.filePath(QStringLiteral("fcitx5-remote"));
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The fake remote program writes each argument it receives on its own line into record.
    writeFile(remote, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\n", executable);

    const InputMethods methods(folder.path(), remote);
    // An invalid name returns false before the program runs, so record is never created.
    EXPECT_FALSE(methods.activate(QStringLiteral("pinyin; touch x")));
    EXPECT_FALSE(QFile::exists(record));

    EXPECT_TRUE(methods.activate(QStringLiteral("pinyin")));
    QFile arguments(record);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // -s and the name arrive as two separate arguments.
    EXPECT_EQ(arguments.readAll(), QByteArray("-s\npinyin\n"));

    const QString failing = folder.filePath(QStringLiteral("failing-remote"));
    writeFile(failing, "#!/bin/sh\nexit 1\n", executable);
    // A program that exits with status 1 and one that does not exist both make activate return
    // false.
    EXPECT_FALSE(InputMethods(folder.path(), failing).activate(QStringLiteral("pinyin")));
    EXPECT_FALSE(
        InputMethods(folder.path(), folder.filePath(QStringLiteral("missing"))).activate(QStringLiteral("pinyin")));
}

}  // namespace
}  // namespace rezori
