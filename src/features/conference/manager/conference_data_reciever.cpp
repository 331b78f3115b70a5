/*
 * Plays a caller's info stream until it delivers one offer, fails, or its user's online state
 * changes. An open _stream marks a read in progress, and all three endings go through close.
 */
#include "features/conference/manager/conference_data_reciever.h"

#include "base/lists.h"
#include "base/text.h"
#include "connections/rtmfp_service_method.h"
#include "connections/user_stream.h"
#include "features/conference/engine/connections.h"
#include "model/users/user.h"

namespace qb {

void ConferenceDataReciever::getData(const Ref<User>& user) {
    if (gettingData() || !peerConnection())
        return;
    user->addHandler(this, &ConferenceDataReciever::close, "online");
    _stream = make<UserStream>(peerConnection(), user, user->stratusId);
    _stream->receiveAudio(false);
    _stream->receiveVideo(false);
    _stream->client().add(RTMFPServiceMethod::SEND_INFO, this, &ConferenceDataReciever::onInfo);
    _stream->on(MediaStream::NET_STATUS, this, [this](const RtmpStatus& status) {
        if (status.code == RtmpStatus::PLAY_FAILED || status.code == RtmpStatus::PLAY_UNPUBLISH_NOTIFY)
            close();
    });
    // The name is built from the caller's id: for user 42 it is info42.
    _stream->play(concat("info", user->id));
}

// _stream is emptied first, so a close that arrives during this one finds nothing to do.
void ConferenceDataReciever::close() {
    if (const auto stream = std::exchange(_stream, nullptr)) {
        stream->user()->removeHandlers(this);
        stream->close();
    }
}

void ConferenceDataReciever::onInfo(const Value& members, const Value& id, const Value& sync) {
    // The offer copies what it needs from _stream before close clears it, and the handler runs
    // afterwards, free to start another read.
    const ConferenceOffer offer{_stream->user(), idsIn(members), id.toId(), sync.isSet()};
    close();
    dataHandler(offer);
}

std::vector<Id> idsIn(const Value& list) {
    return mapped(list.items(), &Value::toId);
}

} // namespace qb
