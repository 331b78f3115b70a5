#include "features/blackboard/blackboard_partners.h"

#include "features/conference/abstract_conference.h"
#include "model/events/contact_list_event.h"
#include "model/users/user.h"

namespace qb {

void BlackboardPartners::selectUser(Ref<User> user) {
    _user = std::move(user);
    _conference = nullptr;
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
}

void BlackboardPartners::selectConference(Ref<AbstractConference> conference) {
    _conference = std::move(conference);
    _user = nullptr;
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_CONFERENCE);
}

void BlackboardPartners::follow(Ref<User> user, Ref<AbstractConference> conference) {
    if (conference) {
        if (conference != _conference)
            selectConference(std::move(conference));
        return;
    }
    if (user != _user || _conference)
        selectUser(std::move(user));
}

} // namespace qb
