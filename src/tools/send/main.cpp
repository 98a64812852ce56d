// rezori-send: delivers a copy-data text or a window message to the
// workstation running on this user's station folder, as outside programs
// did with the Windows workstation.
//
//   rezori-send [--] TEXT
//   rezori-send --window-message 101|102 [--id ID]
//
// --id hands the calling system's registration id with 102 (what the Windows
// workstation read from the registry value "jhid"); the workstation opens the
// registration list on it.
//
// Exit status: 0 delivered, 1 no workstation listens, 2 bad usage.

#include "core/Error.h"
#include "core/message/StationMessageClient.h"
#include "core/message/StationSocketName.h"
#include "core/station/StationFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

enum ExitStatus { kDelivered = 0, kNobodyListens = 1, kBadUsage = 2 };

int badUsage(const QCommandLineParser& parser, const QString& problem)
{
    QTextStream(stderr) << "rezori-send: " << problem << "\n\n" << parser.helpText();
    return kBadUsage;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rezori-send"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sends a text or a window message to the running workstation of the station folder "
                       "($REZORI_HOME, or ~/.local/share/RezoriUS)."));
    parser.addHelpOption();
    const QCommandLineOption windowMessage(QStringLiteral("window-message"),
        QStringLiteral("Send the window message WM_USER+<code> (101 or 102)."), QStringLiteral("code"));
    parser.addOption(windowMessage);
    const QCommandLineOption registrationId(QStringLiteral("id"),
        QStringLiteral("With --window-message 102: the registration id the calling system hands over."),
        QStringLiteral("id"));
    parser.addOption(registrationId);
    parser.addPositionalArgument(QStringLiteral("text"), QStringLiteral("The text to send (GBK on the socket)."));
    if (!parser.parse(QCoreApplication::arguments()))
        return badUsage(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(kDelivered);

    const QStringList texts = parser.positionalArguments();
    const bool sendsWindowMessage = parser.isSet(windowMessage);
    if (texts.size() != (sendsWindowMessage ? 0 : 1))
        return badUsage(parser, QStringLiteral("give either one TEXT or --window-message CODE"));

    const QString socketName = rezori::socketNameForStation(rezori::stationFolderLocation());
    try {
        bool delivered = false;
        if (sendsWindowMessage) {
            bool isNumber = false;
            const int code = parser.value(windowMessage).toInt(&isNumber);
            if (!isNumber)
                return badUsage(parser, QStringLiteral("the window message must be 101 or 102"));
            if (parser.isSet(registrationId) && code != 102)
                return badUsage(parser, QStringLiteral("--id goes only with --window-message 102"));
            delivered = rezori::StationMessageClient::sendWindowMessage(socketName, code, parser.value(registrationId));
        } else {
            delivered = rezori::StationMessageClient::send(socketName, texts.first());
        }
        if (!delivered) {
            QTextStream(stderr) << "rezori-send: no workstation listens on " << socketName << " (station folder "
                                << rezori::stationFolderLocation() << ")\n";
            return kNobodyListens;
        }
    } catch (const rezori::Error& error) {
        return badUsage(parser, error.message());
    }
    return kDelivered;
}
