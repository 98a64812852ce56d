/*
 * Maps a card's port setting to a V4L2 input index by reading the driver's input names. Names are
 * folded by case and separators and sorted into S-Video and composite, and AV n is the n-th
 * composite name. When no name is recognised, the port number itself is taken as the index.
 */
#include "capture/VideoPorts.h"

namespace rezori {

namespace {

constexpr VideoPort kVtPorts[] = {
    {"AV1", false, 1},
    {"AV2", false, 2},
    {"S-Video", true, 0},
};

constexpr VideoPort kSdk3000Ports[] = {
    {"AV1", false, 1},
    {"AV2", false, 2},
    {"AV3", false, 3},
    {"AV4", false, 4},
    {"S_VIDEO", true, 0},
};

bool namesSVideo(const QString& name)
{
    // Lower-cases the name and drops '-', '_' and spaces, so "S-Video", "S_VIDEO" and "s video"
    // all fold to "svideo".
    QString folded = name.toLower();
    folded.remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return folded.contains(QLatin1String("svideo")) || folded.contains(QLatin1String("y/c"));
}

bool namesComposite(const QString& name)
{
    const QString folded = name.toLower();
    // S-Video is tested first, so a name that matches both counts only as S-Video.
    return !namesSVideo(name)
        && (folded.contains(QLatin1String("composite")) || folded.contains(QLatin1String("cvbs"))
            || folded.contains(QLatin1String("av")));
}

}  // namespace

std::span<const VideoPort> vtPorts()
{
    return kVtPorts;
}

std::span<const VideoPort> sdk3000Ports()
{
    return kSdk3000Ports;
}

std::optional<int> inputForPort(std::span<const VideoPort> ports, int port, const QStringList& inputNames)
{
    if (port < 0 || port >= int(ports.size()))
        return std::nullopt;
    const VideoPort& wanted = ports[port];
    // Composite names are counted in input order, so AV2 is the second one found; e.g. inputs
    // "Composite0", "S-Video", "Composite1" give index 2 for AV2.
    int composites = 0;
    bool namesHelp = false;
    for (int index = 0; index < inputNames.size(); ++index) {
        const QString& name = inputNames[index];
        if (wanted.sVideo && namesSVideo(name))
            return index;
        if (namesComposite(name)) {
            namesHelp = true;
            if (!wanted.sVideo && ++composites == wanted.composite)
                return index;
        } else if (namesSVideo(name)) {
            namesHelp = true;
        }
    }
    // Falls back to index = port only when no name was recognised; if names were recognised but
    // none fits the port, there is no such input.
    if (!namesHelp && port < inputNames.size())
        return port;
    return std::nullopt;
}

}  // namespace rezori
