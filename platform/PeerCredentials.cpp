/*
 * Reads the user id the kernel recorded for the peer of a Unix socket through SO_PEERCRED and
 * compares it with this process's effective user, or with a user id set by a test.
 */
#include "platform/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace zq::platform {

namespace {

std::optional<quint32>& expectedUidOverride()
{
    static std::optional<quint32> uid;
    return uid;
}

} // namespace

std::optional<quint32> peerUid(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    // A failed call or a record of the wrong size yields nullopt, which isPeerSameUser treats as
    // another user.
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials))
        return std::nullopt;
    return credentials.uid;
}

bool isPeerSameUser(qintptr socketDescriptor)
{
    const std::optional<quint32> uid = peerUid(socketDescriptor);
    return uid && *uid == expectedUidOverride().value_or(static_cast<quint32>(::geteuid()));
}

void setExpectedPeerUidForTesting(std::optional<quint32> uid)
{
    expectedUidOverride() = uid;
}

} // namespace zq::platform
