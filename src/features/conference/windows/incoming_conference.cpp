/*
 * Rings for an invitation to a conference and turns the answer into calls on it. Accepting starts
 * the conference if it can start and otherwise has the manager stop it; rejecting goes through the
 * base window's `decline`.
 */
#include "features/conference/windows/incoming_conference.h"

#include "features/conference/conference_manager.h"
#include "ui/assets/sound_assets.h"

namespace qb {

namespace {
constexpr double BUTTON_WIDTH = 60;
} // namespace

IncomingConference::IncomingConference(const Ref<AbstractConference>& conference, bool sync,
                                       const Ref<User>& conferenceCreator)
    : RingingWindow(conference,
                    escaped(sync ? "Incoming sync from " : "Incoming call from ") + namesOf(conference->members()),
                    SoundAssets::PHONE_RING, sync),
      _sync(sync) {
    addButton("Accept", BUTTON_WIDTH, {this, &IncomingConference::accept});
    addButton("Reject", BUTTON_WIDTH, {this, &IncomingConference::decline});
    // Only a rejection by the conference's creator ends the ringing; one by another member leaves
    // the window open.
    conference->on(ConferenceEvent::USER_REJECT, this, [this, conferenceCreator](const Ref<User>& rejecter) {
        if (rejecter == conferenceCreator)
            close();
    });
}

void IncomingConference::accept() {
    close();
    // `stopConference()` below takes no conference, so without this check a late answer could stop
    // a different, current one.
    if (!isCurrent())
        return;
    _conference->dispatchEvent(ConferenceEvent::ACCEPT, _conference->members().at(0));
    if (_conference->canStart())
        _conference->start(false, _sync);
    else
        ConferenceManager::stopConference();
}

} // namespace qb
