/*
 * Moves the values of one settings group between its controls and their stores: config.xml through
 * TSystemParams, or INI files under the program folder. fill reads each control's value and
 * prefers the running value that the effects hook reports. store validates every value, writes the
 * non-running keys in table order, and saves the touched INI files and config.xml. It then hands
 * the values to runningValueChanged and to the group's effect. storesInteger and refusal share the
 * rule for which kinds hold integers.
 */
#include "workflow/settings/SettingsGroupStore.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/config/SystemParams.h"
#include "core/text/IniFile.h"
#include "workflow/settings/HotKeyCode.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <optional>

namespace rezori::settings {

namespace {

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Number fields and numeric drop-downs store integers; a drop-down whose
// key defaults to text stores text.
bool storesInteger(const Control& control)
{
    switch (control.kind) {
    case ControlKind::NumberField:
    case ControlKind::HotKey:
    case ControlKind::ChoiceIndex:
        return true;
    // A text drop-down stores a number only when its default parses as one and it writes to
    // config.xml. A default of "COM1" stays text, and so does any INI-stored drop-down.
    case ControlKind::ChoiceText: {
        bool number = false;
        utf8(control.key.defaultText).toInt(&number);
        return number && control.store == Store::ConfigXml;
    }
    default:
        return false;
    }
}

// The strict conversion: optional sign and decimal digits, within 32 bits.
std::optional<int> strictInteger(const QString& text)
{
    // The pattern admits only an optional sign and digits, so hex, exponents, decimals and empty
    // text fail. toInt then refuses what overflows, such as 2147483648.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString fieldName(const Control& control)
{
    QString caption = utf8(control.caption);
    // Both the ASCII colon and the full-width colon U+FF1A end captions, so "端口：" names the field
    // 端口 in the refusal message.
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A)))
        caption.chop(1);
    return caption;
}

// Nothing is written when a value is refused: the message says which.
QString refusal(const Control& control, const QVariant& value)
{
    if (control.kind == ControlKind::HotKey)
        return hotKeyAccepted(value.toInt()) ? QString() : hotKeyRefusedMessage();
    // ChoiceIndex values arrive as int from the view and need no text check. NumberField, and a
    // ChoiceText that stores a number, must pass strictInteger.
    if (storesInteger(control) && control.kind != ControlKind::ChoiceIndex && !strictInteger(value.toString()))
        return QStringLiteral("“%1”必须是整数,请重新输入!").arg(fieldName(control));
    return {};
}

int integerOf(const Control& control, const QVariant& value)
{
    if (control.kind == ControlKind::HotKey || control.kind == ControlKind::ChoiceIndex)
        return value.toInt();
    // The dereference relies on store running refusal over every control first, which rejects any
    // text that strictInteger cannot read.
    return *strictInteger(value.toString());
}

}  // namespace

QString storedLines(const QString& text)
{
    // An empty field stores empty text, not a lone CR LF.
    if (text.isEmpty())
        return {};
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // One trailing newline is dropped before splitting so it does not become an extra empty line.
    // "a\nb\n" is stored as "a\r\nb\r\n", while "a\n\n" keeps one empty line and gives
    // "a\r\n\r\n".
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    QString stored;
    for (const QString& line : lines.split(QLatin1Char('\n')))
        stored += line + QLatin1String("\r\n");
    return stored;
}

QString shownLines(const QString& stored)
{
    QString text = stored;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Reverses storedLines: "a\r\nb\r\n" is shown as "a\nb".
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

SettingsGroupStore::SettingsGroupStore(TSystemParams& params, QString programDirectory, SettingsEffects effects)
    : params_(params), programDirectory_(std::move(programDirectory)), effects_(std::move(effects))
{
}

QString SettingsGroupStore::defaultText(const Control& control) const
{
    QString text = utf8(control.key.defaultText);
    // {program} becomes the absolute program folder plus a slash, so
    // "{program}DcmKit/Connect_Local.udl" names a file inside that folder. The room name is read
    // only when the default asks for it.
    text.replace(QLatin1String("{program}"), QDir(programDirectory_).absolutePath() + QLatin1Char('/'));
    if (text.contains(QLatin1String("{room}")))
        text.replace(QLatin1String("{room}"), readString(params_, keys::WorkRoomName));
    return text;
}

QString SettingsGroupStore::iniPath(const Control& control) const
{
    return QDir(programDirectory_).filePath(utf8(control.iniFile));
}

QVariantList SettingsGroupStore::fill(const Group& group) const
{
    QVariantList values;
    for (const Control& control : group.controls) {
        const QString section = utf8(control.key.section);
        const QString attribute = utf8(control.key.attribute);
        if (control.store == Store::ProgramIni) {
            // Each INI control loads its file anew. The default, with its placeholders filled,
            // stands in for a missing key.
            values.append(IniFile::load(iniPath(control)).readString(section, attribute, defaultText(control)));
            continue;
        }
        // A running value, when the hook reports one, wins over the stored value. INI controls,
        // handled above, never consult the hook.
        if (effects_.runningValue) {
            if (const std::optional<QVariant> running = effects_.runningValue(control.key)) {
                values.append(*running);
                continue;
            }
        }
        switch (control.kind) {
        case ControlKind::CheckBox:
            values.append(readBool(params_, control.key));
            break;
        case ControlKind::HotKey:
        case ControlKind::ChoiceIndex:
            values.append(readInteger(params_, control.key));
            break;
        case ControlKind::MultiLineText:
            values.append(shownLines(params_.ReadString(section, attribute, defaultText(control))));
            break;
        // Number fields and text drop-downs reach the view as text even when they are stored as
        // integers; store converts them back.
        default:
            values.append(params_.ReadString(section, attribute, defaultText(control)));
        }
    }
    return values;
}

SettingsGroupStore::Outcome SettingsGroupStore::store(const Group& group, const QVariantList& values, EmptyCheck check)
{
    // Values pair with controls by position, so a count mismatch is a caller error and throws
    // before any part of the group is written.
    if (values.size() != qsizetype(group.controls.size()))
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("设置项的数目不符"));
    // A null emptyMessage skips this test. An empty one returns no message and stores nothing.
    if (check == EmptyCheck::AsTheGroupSays && group.emptyMessage && values.front().toString().isEmpty())
        return {false, utf8(group.emptyMessage)};
    // Every value is checked before any is written, so one refusal leaves every key as it was.
    for (std::size_t i = 0; i < group.controls.size(); ++i) {
        const QString problem = refusal(group.controls[i], values[qsizetype(i)]);
        if (!problem.isEmpty())
            return {false, problem};
    }

    // INI files are collected per path, so each is loaded once, takes all its keys, and is saved
    // once after the loop.
    std::map<QString, IniFile> iniFiles;
    bool written = false;
    for (std::size_t i = 0; i < group.controls.size(); ++i) {
        const Control& control = group.controls[i];
        const QVariant& value = values[qsizetype(i)];
        // RunningValue controls are only passed to runningValueChanged below; they are never
        // written here.
        if (control.store == Store::RunningValue)
            continue;
        // INI controls set this flag too, so config.xml is saved unless every control of the group
        // is RunningValue.
        written = true;
        if (control.store == Store::ProgramIni) {
            const QString path = iniPath(control);
            auto file = iniFiles.find(path);
            if (file == iniFiles.end())
                file = iniFiles.emplace(path, IniFile::load(path)).first;
            file->second.writeString(utf8(control.key.section), utf8(control.key.attribute), value.toString());
        } else if (control.kind == ControlKind::CheckBox) {
            writeBool(params_, control.key, value.toBool());
        } else if (storesInteger(control)) {
            writeInteger(params_, control.key, integerOf(control, value));
        } else if (control.kind == ControlKind::MultiLineText) {
            writeString(params_, control.key, storedLines(value.toString()));
        } else {
            writeString(params_, control.key, value.toString());
        }
    }
    for (const auto& [path, file] : iniFiles) {
        // The INI's folder, such as DcmKit, is created first in case it does not exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        file.save();
    }
    if (written)
        params_.Save();

    // A group not marked running leaves readers on their old value. INI keys never go through this
    // hook, while RunningValue controls do.
    if (group.running && effects_.runningValueChanged) {
        for (std::size_t i = 0; i < group.controls.size(); ++i)
            if (group.controls[i].store != Store::ProgramIni)
                effects_.runningValueChanged(group.controls[i].key, values[qsizetype(i)]);
    }
    perform(group, values);
    return {true, group.message ? utf8(group.message) : QString()};
}

void SettingsGroupStore::perform(const Group& group, const QVariantList& values)
{
    // Every effect reads only the group's first value, so a group with an effect must keep its
    // deciding control first.
    const QVariant& first = values.front();
    switch (group.effect) {
    case Effect::RegisterHotKey:
        if (effects_.registerHotKey)
            effects_.registerHotKey(group.identifier, first.toInt());
        break;
    case Effect::ReopenFootSwitch:
        if (effects_.reopenFootSwitch)
            effects_.reopenFootSwitch(first.toString());
        break;
    case Effect::ApplyToolbar:
        if (effects_.applyToolbar)
            effects_.applyToolbar();
        break;
    case Effect::MemoryTrim:
        if (effects_.memoryTrim)
            effects_.memoryTrim(first.toBool());
        break;
    case Effect::RoomLabel:
        if (effects_.roomLabel)
            effects_.roomLabel(first.toString());
        break;
    case Effect::ShowBackgroundCaptureSwitch:
        if (effects_.showBackgroundCaptureSwitch)
            effects_.showBackgroundCaptureSwitch(first.toBool());
        break;
    case Effect::ShowBufferToolbarItem:
        if (effects_.showBufferToolbarItem)
            effects_.showBufferToolbarItem(first.toBool());
        break;
    case Effect::CopyDemoBitmap:
        // Ticking on copies demptemp.bmp over temp.bmp. The old temp.bmp is removed first because
        // QFile::copy does not overwrite an existing file. Ticking off changes no file.
        if (first.toBool()) {
            const QDir program(programDirectory_);
            const QString demo = program.filePath(QStringLiteral("demptemp.bmp"));
            if (QFile::exists(demo)) {
                QFile::remove(program.filePath(QStringLiteral("temp.bmp")));
                QFile::copy(demo, program.filePath(QStringLiteral("temp.bmp")));
            }
        }
        break;
    case Effect::None:
        break;
    }
}

QString SettingsGroupStore::checkShare() const
{
    // Without a hook, the station reports that it has no share check.
    if (!effects_.checkShare)
        return QStringLiteral("本机未设置共享路径检查");
    return effects_.checkShare() ? QStringLiteral("共享路径可以访问。")
                                 : QStringLiteral("共享路径无法访问,请检查系统挂载(fstab 或 autofs)的共享目录!");
}

}  // namespace rezori::settings
