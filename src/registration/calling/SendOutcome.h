#pragma once

namespace rezori {

// What became of a text handed to one of the call links.
enum class SendOutcome {
    Sent,  // handed to the network
    Dropped,  // not sent by design: blank, or the link is switched off
    Pending,  // held and sent once the link has connected
    Failed,  // not sent
};

}  // namespace rezori
