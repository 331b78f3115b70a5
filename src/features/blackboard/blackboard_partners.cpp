#include "features/blackboard/blackboard_partners.h"

#include "features/conference/abstract_conference.h"
#include "model/events/contact_list_event.h"
#include "model/users/user.h"

namespace qb {

void BlackboardPartners::selectUser(Ref<User> user) {
    _user = std::move(user);
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
}

void BlackboardPartners::selectConference(Ref<AbstractConference> conference) {
    _conference = std::move(conference);
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_CONFERENCE);
}

} // namespace qb
