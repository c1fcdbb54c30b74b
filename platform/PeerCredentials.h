#pragma once

// Tells which user is at the other end of a connected local socket, so endpoints and their clients deal only with
// processes of their own user. What to do with a stranger (drop the connection) is left to the caller.

#include <QtGlobal>

#include <optional>

namespace zq::platform {

// The user id the kernel recorded for the peer of a connected Unix socket; nullopt when it cannot be read.
std::optional<quint32> peerUid(qintptr socketDescriptor);

// True when the peer runs as the expected user (this process's effective user unless a test changed it).
bool isPeerSameUser(qintptr socketDescriptor);

// Makes isPeerSameUser() expect another user id, to exercise the refusal path; nullopt restores this user.
void setExpectedPeerUidForTesting(std::optional<quint32> uid);

} // namespace zq::platform
