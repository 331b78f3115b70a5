/*
 * Ties a call window to one conference, whose stop or removal closes it. Subclasses end the
 * conference with `decline`, which goes through the manager, or with `hangUp`, which stops the
 * conference itself.
 */
#include "features/conference/windows/ringing_window.h"

#include "features/conference/conference_manager.h"

namespace qb {

RingingWindow::RingingWindow(const Ref<AbstractConference>& conference, const RichText& text, const char* ring,
                             bool sync)
    : CallWindow(text, ring, sync), _conference(conference) {
    _conference->on(ConferenceEvent::STOP, this, &RingingWindow::close);
    _conference->on(Event::REMOVE, this, &RingingWindow::close);
}

bool RingingWindow::isCurrent() const {
    return _conference == ConferenceManager::conference();
}

// For a conference that is no longer current, only the window closes.
void RingingWindow::decline() {
    if (isCurrent()) {
        _conference->rejectCall();
        ConferenceManager::stopConference();
    }
    close();
}

void RingingWindow::hangUp() {
    close();
    _conference->stop();
}

void RingingWindow::onDismissed() {
    if (isCurrent())
        ConferenceManager::stopConference();
    else
        _conference->stop();
}

} // namespace qb
