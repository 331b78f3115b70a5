#pragma once

#include "model/fwd.h"
#include "platform/media/media_stream.h"

namespace qb {

/// Answers "startTransmit" and "stopTransmit", which servers and peers may invoke, by doing nothing.
void ignoreTransmitNotices(ClientOperations& client, Object* owner);

/// A stream that belongs to one user, through the server or straight from that user's client.
class UserStream : public MediaStream {
public:
    UserStream(Ref<NetConnection> connection, Ref<User> user, std::string_view peerID = NetStream::CONNECT_TO_SERVER);

    const Ref<User>& user() const { return _user; }

private:
    Ref<User> _user;
};

} // namespace qb
