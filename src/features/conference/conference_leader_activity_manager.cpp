/*
 * Holds the four objects that run conference leadership and forwards calls to the election among
 * them. They exist from initialize() until dispose(); outside that span the queries answer false
 * or nobody, and requests to the election are dropped. The follower is given selectInNavigator()
 * as its way to move the navigator.
 */
#include "features/conference/conference_leader_activity_manager.h"

#include "features/conference/conference_manager.h"
#include "features/conference/leader/leader_election.h"
#include "features/conference/leader/leader_notices.h"
#include "features/conference/leader/place_follower.h"
#include "features/conference/leader/place_reporter.h"
#include "features/navigator/data_menu.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

namespace {

struct State {
    Ref<LeaderElection> election;
    Ref<LeaderNotices> notices;
    Ref<PlaceReporter> reporter;
    Ref<PlaceFollower> follower;
};

State& state() {
    static State instance;
    return instance;
}

// Selects the place at the given level, or does nothing while there is no navigator. The level
// must match the place's real type, because it alone picks the conversion; whatever is not an
// account, company or project is handled as a task.
void selectInNavigator(DataType level, const Ref<Place>& place) {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    if (level == DataType::ACCOUNT)
        navigator->setSelectedAccount(place.as<Account>());
    else if (level == DataType::COMPANY)
        navigator->setSelectedCompany(place.as<Company>());
    else if (level == DataType::PROJECT)
        navigator->setSelectedProject(place.as<Project>());
    else
        navigator->setSelectedTask(place.as<Task>());
}

} // namespace

void ConferenceLeaderActivityManager::initialize() {
    // The whole record is replaced at once, so a repeated call lets go of the earlier four
    // objects.
    state() = {make<LeaderElection>(), make<LeaderNotices>(), make<PlaceReporter>(),
               make<PlaceFollower>(&selectInNavigator)};
}

void ConferenceLeaderActivityManager::dispose() {
    state() = {};
}

bool ConferenceLeaderActivityManager::isContentLocked() {
    return state().election && state().election->isContentLocked();
}

Ref<User> ConferenceLeaderActivityManager::conferenceLeader() {
    return state().election ? state().election->leader() : nullptr;
}

void ConferenceLeaderActivityManager::setConferenceLeader(const Ref<User>& leader) {
    if (state().election)
        state().election->setLeader(leader);
}

// Asks the running conference and the signed-in user's own flag, not the election, so it does not
// depend on initialize(). The running check comes first, so the flag counts for nothing outside a
// conference.
bool ConferenceLeaderActivityManager::isLeading() {
    return ConferenceManager::isRunning() && UserInfo::user()->isConferenceLeader();
}

void ConferenceLeaderActivityManager::askToLead() {
    if (state().election)
        state().election->askToLead();
}

void ConferenceLeaderActivityManager::retire() {
    // Done even when there is no election to retire from.
    PlaceReporter::closeRightsBaloons();
    if (state().election)
        state().election->retire();
}

} // namespace qb
