/*
 * Lists fcitx5 input methods by reading its profile as a UTF-8 INI file. It switches the active
 * one by running the remote program with "-s" and the name. Every name passes isValidName before
 * it is listed or handed to the program.
 */
#include "core/users/InputMethods.h"

#include "core/text/IniFile.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace rezori {

namespace {

constexpr int kRemoteTimeoutMs = 3000;

}  // namespace

InputMethods::InputMethods(QString configFolder, QString remoteProgram)
    : configFolder_(std::move(configFolder)), remoteProgram_(std::move(remoteProgram))
{
}

QString InputMethods::defaultConfigFolder()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    return configHome.isEmpty() ? QDir::home().filePath(QStringLiteral(".config")) : configHome;
}

QStringList InputMethods::installed() const
{
    // Only sections named like "Groups/0/Items/2" are read; their Name key holds the input
    // method's name.
    static const QRegularExpression itemSection(QStringLiteral(R"(^Groups/\d+/Items/\d+$)"));
    const IniFile profile
        = IniFile::load(QDir(configFolder_).filePath(QStringLiteral("fcitx5/profile")), IniFile::Encoding::Utf8);
    QStringList names;
    for (const QString& section : profile.sections()) {
        if (!itemSection.match(section).hasMatch())
            continue;
        const QString name = profile.readString(section, QStringLiteral("Name"), QString());
        // A name listed under several groups appears once, at its first place. Empty or invalid
        // names are dropped.
        if (isValidName(name) && !names.contains(name))
            names.append(name);
    }
    return names;
}

bool InputMethods::activate(const QString& name) const
{
    if (!isValidName(name))
        return false;
    QProcess remote;
    remote.start(remoteProgram_, {QStringLiteral("-s"), name});
    // A timeout and a program that cannot be started both return false here. On timeout the
    // process is killed and awaited, so QProcess is not destroyed while it still runs.
    if (!remote.waitForFinished(kRemoteTimeoutMs)) {
        remote.kill();
        remote.waitForFinished();
        return false;
    }
    // A crash counts as failure even when the exit code reads 0.
    return remote.exitStatus() == QProcess::NormalExit && remote.exitCode() == 0;
}

bool InputMethods::isValidName(const QString& name)
{
    // The first character must be a letter or digit, so a name can never begin with "-".
    static const QRegularExpression valid(QStringLiteral(R"(^[A-Za-z0-9][A-Za-z0-9_.:-]*$)"));
    return valid.match(name).hasMatch();
}

}  // namespace rezori
