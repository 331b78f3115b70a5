/*
 * Builds a media stream tied to one user and gives it empty handlers for the two transmit notices,
 * so that invoking them has no effect.
 */
#include "connections/user_stream.h"

namespace qb {

void ignoreTransmitNotices(ClientOperations& client, Object* owner) {
    for (const char* operation : {"startTransmit", "stopTransmit"})
        client.add(operation, owner, [] {});
}

UserStream::UserStream(Ref<NetConnection> connection, Ref<User> user, std::string_view peerID)
    : MediaStream(std::move(connection), peerID), _user(std::move(user)) {
    ignoreTransmitNotices(client(), this);
}

} // namespace qb
