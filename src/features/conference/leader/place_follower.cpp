/*
 * Brings the navigator to the place named in each incoming leader activity. The place is spread
 * into a path with one entry per level, and selectMenuItems selects the first level that differs,
 * then lets the timer call it again for the next. When nothing has to be selected and the target
 * is a file, the activity is repeated as a view event instead.
 */
#include "features/conference/leader/place_follower.h"

#include "base/messenger.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/selection.h"

namespace qb {

namespace {

/// Lets each level of the navigator slide open before the next is chosen.
constexpr double STEP_DELAY = 500;
// The order matters: the index of a level here is also its index in _target and in the array of
// shown places.
constexpr std::array LEVELS{DataType::ACCOUNT, DataType::COMPANY, DataType::PROJECT, DataType::TASK};
constexpr std::size_t PROJECT_LEVEL = 2;
constexpr std::size_t FILE_LEVEL = 3;

constexpr std::pair<std::string_view, EventName<Value>> VIEW_ACTIONS[] = {
    {"switchView", EventType::GO_TO_FULLSCREEN},
    {"zoom", EventType::ZOOM_TASK},
    {"scale", EventType::SCALE_TASK},
    {"move", EventType::MOVE_TASK},
};

Ref<Place> placeOf(const Value& activity) {
    return DataBase::getPlace(toDataType(activity["itemType"].text()), activity["itemID"].toId());
}

std::vector<Ref<Place>> pathTo(Ref<Place> place) {
    std::vector<Ref<Place>> path;
    for (; place; place = place->parent())
        path.insert(path.begin(), place);
    // Fills the levels below the place with null, so a company gives account, company, null, null
    // and all four can be compared.
    path.resize(LEVELS.size());
    return path;
}

void repeatViewAction(const Value& activity) {
    for (const auto& [action, event] : VIEW_ACTIONS)
        if (activity["action"].text() == action)
            Messenger::dispatchEvent(event, activity);
}

} // namespace

PlaceFollower::PlaceFollower(Selector select) : _select(std::move(select)), _pause(make<Timer>(STEP_DELAY, 1)) {
    _pause->on(TimerEvent::TIMER_COMPLETE, this, [this] { selectMenuItems(_nextLevel); });
    Messenger::addEventListener(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, this,
                                &PlaceFollower::leaderActivityHandler);
}

void PlaceFollower::leaderActivityHandler(const Value& message) {
    const Value& activity = message["data"];
    const Ref<Place> place = placeOf(activity);
    if (!place)
        return;
    // A new place replaces the target of a walk under way, and the reset keeps the old walk's next
    // step from running.
    _target = pathTo(place);
    _pause->reset();
    if (!selectMenuItems(0) && _target[FILE_LEVEL])
        repeatViewAction(activity);
}

// Takes one step and returns. With project P1 and one of its files shown and P2 as target, account
// and company match, so P2 is selected and the timer goes on at the file level. There the target
// is null: a file still shown is deselected and P2 selected once more.
bool PlaceFollower::selectMenuItems(std::size_t fromLevel) {
    const Selection& selection = Selection::current();
    const std::array<Ref<Place>, LEVELS.size()> shown{selection.account, selection.company, selection.project,
                                                      selection.task};
    std::size_t level = fromLevel;
    while (level < LEVELS.size() && shown[level] == _target[level])
        ++level;
    if (level == LEVELS.size())
        return false;

    _select(LEVELS[level], _target[level]);
    if (level < FILE_LEVEL) {
        _nextLevel = level + 1;
        _pause->restart();
    } else if (!_target[FILE_LEVEL] && _target[PROJECT_LEVEL]) {
        // Leaving a file does not bring its project's page back by itself.
        _select(DataType::PROJECT, _target[PROJECT_LEVEL]);
    }
    return true;
}

} // namespace qb
