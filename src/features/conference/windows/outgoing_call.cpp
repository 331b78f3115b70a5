/*
 * Builds the ringing window on the calling side, with a portrait, a busy ring and a Cancel button
 * that hangs up. It closes on `USER_ACCEPT`, or through the base window when the conference stops
 * or is removed.
 */
#include "features/conference/windows/outgoing_call.h"

#include "features/conference/windows/portrait.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/sound_assets.h"

namespace qb {

namespace {
constexpr double CANCEL_WIDTH = 55;
} // namespace

OutgoingCall::OutgoingCall(const Ref<ICall>& call, bool sync)
    : RingingWindow(call.as<AbstractConference>(), escaped(sync ? "Sync with " : "Calling ") + namesOf({call->user()}),
                    SoundAssets::OUTGOING_PHONE_RING, sync) {
    setPortrait(make<Portrait>(call->user(), IconAssets::USER_ICON_COLOR));
    addBusyRing();
    addButton("Cancel", CANCEL_WIDTH, {this, &OutgoingCall::hangUp});
    _conference->on(ConferenceEvent::USER_ACCEPT, this, &OutgoingCall::close);
}

} // namespace qb
