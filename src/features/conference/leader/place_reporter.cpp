/*
 * Reports each place the leader selects in the navigator and keeps the warning balloons in step
 * with it. All four selection events end in sendConferenceLeaderActivityHandler, which does
 * nothing unless this client leads. Balloons are updated before the place is sent.
 */
#include "features/conference/leader/place_reporter.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/hosts.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "model/events/data_menu_event.h"
#include "model/events/service_status_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "ui/windows/user_rights_baloon.h"
#include "ui/windows/users_rights_baloon.h"

namespace qb {

namespace {

// Lists the joined members who are missing from the place's users. No place, a place without
// isFile, and a task all give an empty list, which makes warnOf close what is open.
Users membersShutOutOf(const Ref<Place>& place) {
    if (!place || !place->isFile || place->itemType == DataType::TASK)
        return {};
    return filtered(ConferenceManager::conference()->activeMembers(), [&](const auto& member) {
        return std::ranges::none_of(place->users, [&](const auto& user) { return user->id == member->id; });
    });
}

// A balloon replaces the one of its own kind by itself, without sliding in again.
void warnOf(const Users& shutOut) {
    // At most one kind of balloon stays. Going from one member shut out to three closes the single
    // balloon and opens the one for several; an empty list closes both and opens none.
    if (const auto single = UserRightsBaloon::lastBallon(); single && shutOut.size() != 1)
        single->close();
    if (const auto several = UsersRightsBaloon::lastBallon(); several && shutOut.size() <= 1)
        several->close();

    if (shutOut.size() == 1)
        make<UserRightsBaloon>(shutOut.front(), Hosts::mediumUserpicUrl(shutOut.front()->userpic()));
    else if (shutOut.size() > 1)
        make<UsersRightsBaloon>(shutOut);
}

} // namespace

PlaceReporter::PlaceReporter() {
    // The member pointer picks which level of the selection a listener reports, so one lambda
    // serves all four events.
    const auto watch = [this](EventName<Selection> change, auto level) {
        Messenger::addEventListener(change, this, [level](const Selection& selection) {
            sendConferenceLeaderActivityHandler(selection.*level);
        });
    };
    watch(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, &Selection::account);
    watch(DataMenuEvent::CHANGE_SELECTED_COMPANY, &Selection::company);
    watch(DataMenuEvent::CHANGE_SELECTED_PROJECT, &Selection::project);
    watch(DataMenuEvent::CHANGE_SELECTED_TASK, &Selection::task);
}

void PlaceReporter::closeRightsBaloons() {
    warnOf({});
}

// When a level is deselected the place is null, and an empty record goes out in its stead.
void PlaceReporter::sendConferenceLeaderActivityHandler(const Ref<Place>& place) {
    if (!ConferenceLeaderActivityManager::isLeading())
        return;
    warnOf(membersShutOutOf(place));
    Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY,
                             place ? Value::record({{"itemID", place->id}, {"itemType", wireWord(place->itemType)}})
                                   : Value::record());
}

} // namespace qb
