/*
 * Reads the peer's credentials from the kernel and compares its uid with this process's real uid.
 */
#include "core/message/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace rezori {

bool isPeerOfSameUser(qintptr socketDescriptor)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return size == sizeof peer && peer.uid == ::getuid();
}

}  // namespace rezori
