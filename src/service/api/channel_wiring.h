// Connects the RTMP server, which knows no store, to the sessions, to presence and to the API.
#pragma once

#include "service/channel/channel_server.h"

namespace qb::service {

class Backend;
class ChannelArrivals;

/// How channels that connect are taken online, which the rules and the operations share.
std::shared_ptr<ChannelArrivals> channelArrivals(Backend& backend);
ChannelRules channelRules(Backend& backend, const std::shared_ptr<ChannelArrivals>& arrivals);
void addOperations(ChannelServer& server, Backend& backend, const std::shared_ptr<ChannelArrivals>& arrivals);

} // namespace qb::service
