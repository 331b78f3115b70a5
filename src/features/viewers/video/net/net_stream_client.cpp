/*
 * Registers handlers for the operations that a stream's media invokes and passes metadata and play
 * statuses on as events, so that listeners get a plain record whichever form the media sent.
 */
#include "features/viewers/video/net/net_stream_client.h"

#include "features/viewers/video/net/meta_data_event.h"
#include "features/viewers/video/net/play_status_event.h"
#include "platform/net/client_operations.h"

namespace qb {

void NetStreamClient::attachTo(ClientOperations& operations) {
    operations.add("onMetaData", this, &NetStreamClient::onMetaData);
    operations.add("onPlayStatus", this, &NetStreamClient::onPlayStatus);
    for (const char* unused : {"onLastSecond", "onImageData", "onSeekPoint"})
        operations.add(unused, this, &NetStreamClient::ignore);
}

// Some media send their metadata as a list of pairs; the record is made plain.
void NetStreamClient::onMetaData(const Value& record) {
    if (!record.isList())
        return void(dispatchEvent(MetaDataEvent::GET_METADATA, record));
    // An empty list is still announced, as a record without entries, so a listener cannot count on
    // keys such as the duration.
    Value plain = Value::record({});
    for (const auto& [key, value] : record.entries())
        plain.set(key, value);
    dispatchEvent(MetaDataEvent::GET_METADATA, plain);
}

void NetStreamClient::onPlayStatus() {
    dispatchEvent(PlayStatusEvent::PLAY_COMPLETE);
}

} // namespace qb
