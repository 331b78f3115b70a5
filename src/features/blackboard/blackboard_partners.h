#pragma once

#include "base/event_dispatcher.h"
#include "model/fwd.h"

namespace qb {

class AbstractConference;

/// Whom the blackboard is shared with: the contact or the conference that is selected in the messenger's contact
/// list, which tells this of every change of its selection. Announces `ContactListEvent::CHANGE_SELECTED_USER` and
/// `CHANGE_SELECTED_CONFERENCE`. At most one of the two is selected.
class BlackboardPartners : public EventDispatcher {
public:
    /// The selected contact; may be nobody.
    void selectUser(Ref<User> user);
    void selectConference(Ref<AbstractConference> conference);
    /// Takes the list's whole selection after any of its announcements, a conference before a contact, and
    /// announces only a change: the list tells of its selection again whenever it lays its rows out anew.
    void follow(Ref<User> user, Ref<AbstractConference> conference);

    const Ref<User>& user() const { return _user; }
    const Ref<AbstractConference>& conference() const { return _conference; }

private:
    Ref<User> _user;
    Ref<AbstractConference> _conference;
};

} // namespace qb
