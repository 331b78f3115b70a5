/*
 * Builds the ringing window on the called side: the title, the ring tone and the conference go to
 * the base window, then the caller's portrait and two buttons are added.
 */
#include "features/conference/windows/incoming_call.h"

#include "features/conference/windows/portrait.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/sound_assets.h"

namespace qb {

namespace {
constexpr double ACCEPT_WIDTH = 55;
/// A button's own default width.
constexpr double REJECT_WIDTH = 50;
} // namespace

IncomingCall::IncomingCall(const Ref<ICall>& call, bool sync)
    : RingingWindow(call.as<AbstractConference>(),
                    escaped(sync ? "Incoming sync from " : "Incoming call from ") + namesOf({call->user()}),
                    SoundAssets::PHONE_RING, sync) {
    // Accepting closes the window before it answers; rejecting goes through `hangUp`, which stops
    // the conference.
    const auto accept = [this, call] {
        close();
        call->accept();
    };
    setPortrait(make<Portrait>(call->user(), IconAssets::USER_ICON_COLOR));
    addButton("Accept", ACCEPT_WIDTH, {this, accept});
    addButton("Reject", REJECT_WIDTH, {this, &IncomingCall::hangUp});
}

} // namespace qb
