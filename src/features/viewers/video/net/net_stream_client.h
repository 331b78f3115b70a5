#pragma once

#include "base/event_dispatcher.h"
#include "base/value.h"

namespace qb {

class ClientOperations;

/// The client object of a stream: it turns the operations that the media invokes into events. The metadata becomes
/// `MetaDataEvent::GET_METADATA`, every play status `PlayStatusEvent::PLAY_COMPLETE`; the last second, picture data
/// and seek point callbacks are taken and do nothing.
class NetStreamClient : public EventDispatcher {
public:
    /// Installs its operations in the stream's client operations.
    void attachTo(ClientOperations& operations);

private:
    void onMetaData(const Value& record);
    void onPlayStatus();
    void ignore() {}
};

} // namespace qb
