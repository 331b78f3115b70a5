#include "features/conference/windows/start_outgoing_call.h"

#include "base/clock.h"
#include "base/messenger.h"
#include "features/conference/windows/portrait.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/sound_assets.h"

namespace qb {

namespace {
/// The next window opens first, so that the veil behind the two does not flicker.
constexpr double HIDE_DELAY = 10;
constexpr double CANCEL_WIDTH = 55;
} // namespace

StartOutgoingCall::StartOutgoingCall(const Ref<User>& user)
    : CallWindow("<b>Connecting...</b>", SoundAssets::OUTGOING_PHONE_RING, false) {
    const auto portrait = make<Portrait>(user, IconAssets::USER_BLUE_HD);
    portrait->showIcon();
    setPortrait(portrait);
    addBusyRing();
    addButton("Cancel", CANCEL_WIDTH, {this, &StartOutgoingCall::cancel});
    Messenger::addEventListener(HIDE_PREPARE_CALL_WINDOW, this, [this] {
        delay(HIDE_DELAY, {this, &StartOutgoingCall::close});
    });
}

void StartOutgoingCall::cancel() {
    // Closing drops the last reference, and with it the listeners that this window owns.
    const Ref<StartOutgoingCall> alive = this;
    close();
    dispatchEvent(CANCEL_CONNECTION);
}

} // namespace qb
