#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

// The input methods of the desktop's fcitx5: those installed in its profile,
// and switching the active one through fcitx5-remote.
class InputMethods {
public:
    // `configFolder` holds "fcitx5/profile"; by default $XDG_CONFIG_HOME, or
    // ~/.config when that is not set.
    explicit InputMethods(
        QString configFolder = defaultConfigFolder(), QString remoteProgram = QStringLiteral("fcitx5-remote"));

    static QString defaultConfigFolder();

    // The names of the profile's groups ("keyboard-us", "pinyin" …) in file
    // order, each once; empty when fcitx5 has no profile. A profile that
    // cannot be read throws Error (FileUnreadable, MalformedFile).
    QStringList installed() const;

    // Makes `name` the active input method; false when the name is not a
    // valid one or fcitx5-remote did not run to success.
    bool activate(const QString& name) const;

    // Letters, digits, "-", "_", ":" and "." only, starting with a letter or
    // digit so that a name is never taken for an option.
    static bool isValidName(const QString& name);

private:
    QString configFolder_;
    QString remoteProgram_;
};

}  // namespace rezori
