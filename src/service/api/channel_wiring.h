// Connects the RTMP server, which knows no store, to the sessions, to presence and to the API.
#pragma once

#include "service/channel/channel_server.h"

namespace qb::service {

class Backend;

ChannelRules channelRules(Backend& backend);
void addOperations(ChannelServer& server, Backend& backend);

} // namespace qb::service
