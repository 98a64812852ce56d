// Feeds arbitrary bytes through the station socket's record splitter and
// decoder, and every copy-data text through the outside-message handling.

#include "core/message/MessageRecord.h"
#include "core/message/OutsideMessage.h"

#include <cstddef>
#include <cstdint>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rezori::RecordSplitter splitter;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Split the input in two reads, as a socket may deliver it.
    splitter.append(bytes.first(size / 2));
    splitter.append(bytes.sliced(size / 2));
    while (const std::optional<QByteArray> record = splitter.takeRecord()) {
        const std::optional<rezori::StationMessage> message = rezori::decodeRecord(*record);
        if (!message)
            continue;
        if (const auto* copyData = std::get_if<rezori::CopyDataMessage>(&*message)) {
            rezori::classifyOutsideMessage(copyData->text);
            rezori::applyLouFi(copyData->text, rezori::FeeCheckFields {});
        }
    }
    return 0;
}
