#pragma once

#include "base/event_dispatcher.h"
#include "base/observable.h"
#include "model/fwd.h"

namespace qb {

/// An open conversation and, while one runs in it, its conference.
class Conversation : public ObservableObject {
public:
    Conversation(Users members, Id id, Messages history = {}, const Ref<EventDispatcher>& conference = {});

    const Id id;
    /// Without the signed-in user.
    Users members;
    /// The oldest first.
    Messages history;

    /// Not kept alive by the conversation. Every write tells the observers of "conference".
    Ref<EventDispatcher> conference() const { return _conference.lock(); }
    void setConference(const Ref<EventDispatcher>& conference);

private:
    Weak<EventDispatcher> _conference;
};

} // namespace qb
