#pragma once

#include <QStringList>
#include <optional>
#include <span>

namespace rezori {

// An input port of an analog card as its settings window names it.
struct VideoPort {
    const char* name;
    bool sVideo;  // S-Video; otherwise the n-th composite input
    int composite;  // 1-based composite number, 0 for S-Video
};

// The VT card's ports by "DefaultVideoinputPort": 0 AV1, 1 AV2, 2 S-Video.
std::span<const VideoPort> vtPorts();
// The SDK3000 card's ports by "VIDEO_IN_port": 0..3 AV1..AV4, 4 S-Video.
std::span<const VideoPort> sdk3000Ports();

// The V4L2 input that carries a port, found by the driver's input names
// ("Composite1", "S-Video", "CVBS 2" …). When the names say nothing, the
// port number is taken as the input index. Nullopt when the device has no
// such input.
std::optional<int> inputForPort(std::span<const VideoPort> ports, int port, const QStringList& inputNames);

}  // namespace rezori
