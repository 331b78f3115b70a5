/*
 * Rings while the members of a conference are awaited. The first `USER_JOIN` closes the window,
 * whereas Cancel goes through `decline`, which rejects and stops the conference if it is still the
 * current one.
 */
#include "features/conference/windows/outgoing_conference.h"

#include "ui/assets/sound_assets.h"

namespace qb {

namespace {
constexpr double BUTTON_WIDTH = 60;
} // namespace

OutgoingConference::OutgoingConference(const Ref<AbstractConference>& conference, bool sync)
    : RingingWindow(conference, escaped(sync ? "Syncing with " : "Calling ") + namesOf(conference->members()),
                    SoundAssets::OUTGOING_PHONE_RING, sync) {
    addButton("Cancel", BUTTON_WIDTH, {this, &OutgoingConference::decline});
    conference->on(ConferenceEvent::USER_JOIN, this, &OutgoingConference::close);
}

} // namespace qb
