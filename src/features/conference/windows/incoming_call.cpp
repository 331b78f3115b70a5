#include "features/conference/windows/incoming_call.h"

#include "features/conference/windows/portrait.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/sound_assets.h"

namespace qb {

IncomingCall::IncomingCall(const Ref<ICall>& call, bool sync)
    : RingingWindow(call.as<AbstractConference>(),
                    escaped(sync ? "Incoming sync from " : "Incoming call from ") + namesOf({call->user()}),
                    SoundAssets::PHONE_RING, sync) {
    const auto accept = [this, call] {
        close();
        call->accept();
    };
    setPortrait(make<Portrait>(call->user(), IconAssets::USER_ICON_COLOR));
    addButton("Accept", {this, accept});
    addButton("Reject", {this, &IncomingCall::hangUp});
}

} // namespace qb
