/*
 * Keeps the gantt views of a running conference in step: the leader's date and zoom are relayed to
 * the active members, and a relayed view is applied to the local calendar. The same code runs on
 * both sides, and the leads check decides which half acts. It also covers the page and locks the
 * toolbar while the conference locks its content.
 */
#include "features/gantt/gantt_leader.h"

#include "base/messenger.h"
#include "connections/channel.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "features/gantt/gantt_module.h"
#include "model/events/conference_event.h"
#include "model/events/service_status_event.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/input/mouse_event.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/events/gantt_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/ui/gantt_up_panel.h"

namespace qb {
namespace {

constexpr const char* CHANGE_DATE = "changeDate";

bool leads() {
    const Ref<User> user = UserInfo::user();
    return user && user->isConferenceLeader();
}

/// Only the leader of the running conference drives the view, whoever else may relay.
bool isFromLeader(const RTMPRelayMessage& message) {
    // A user who leads takes no view from others, so the two directions cannot feed each other.
    const Ref<User> leader = ConferenceLeaderActivityManager::conferenceLeader();
    return ConferenceManager::isRunning() && leader && leader->id == message.from && !leads();
}

} // namespace

void GanttLeader::listen() {
    _page.gantt()->on(GanttEvent::CHANGE_SHOW_DATE, this, &GanttLeader::onShowDate);
    if (ServiceManager::rtmpService())
        Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, this, &GanttLeader::onRelay);
    Messenger::addEventListener(ConferenceEvent::LOCK_CONTENT, this, &GanttLeader::lockContent);
    _page.contentBlocker()->on(MouseEvent::CLICK, this,
                               [] { Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW); });
    // The lock may have been set before this page began to listen, so its present state is applied
    // at once.
    lockContent(ConferenceLeaderActivityManager::isContentLocked());
}

void GanttLeader::unlisten() {
    _page.gantt()->off(GanttEvent::CHANGE_SHOW_DATE, this);
    Channel::off(ServiceStatusEvent::NOTIFICATION_FROM, this);
    Messenger::removeEventListener(ConferenceEvent::LOCK_CONTENT, this, &GanttLeader::lockContent);
    _page.contentBlocker()->off(this);
}

void GanttLeader::onShowDate(const GanttViewState& view) {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    if (!ServiceManager::rtmpService() || !leads() || !ConferenceManager::isRunning() || !conference)
        return;
    std::vector<Id> receivers;
    // Members without an id cannot be addressed and are left out.
    for (const Ref<User>& member : conference->activeMembers())
        if (member && member->id)
            receivers.push_back(member->id);
    if (receivers.empty())
        return;
    // Each change restarts the pause, so a run of quick scrolls or zooms sends just the last view.
    _ganttZoomTimeout.cancel();
    _ganttZoomTimeout = delay(RELAY_PAUSE, {this, [this, receivers, view] { send(receivers, view); }});
}

void GanttLeader::send(const std::vector<Id>& receivers, const GanttViewState& view) {
    // Checked again because the connection may have gone during the pause.
    if (!ServiceManager::rtmpService())
        return;
    // The keys written here are the ones that onRelay reads, so both have to change together.
    Channel::notifyOthers(
        RTMPNotifierType::GANTT_NOTIFY, receivers,
        Value::record(
            {{"action", CHANGE_DATE}, {"data", Value::record({{"startDate", view.startDate}, {"zoom", view.zoom}})}}));
}

void GanttLeader::onRelay(const RTMPRelayMessage& message) {
    if (message.type != RTMPNotifierType::GANTT_NOTIFY || !isFromLeader(message))
        return;
    if (message.data["action"].text() != CHANGE_DATE)
        return;
    const Value& view = message.data["data"];
    // If this raises CHANGE_SHOW_DATE in turn, onShowDate stops at its leads check and nothing is
    // sent back.
    _page.gantt()->calendar()->setStartAndZoom(view["startDate"].toNumber(), view["zoom"].toInt());
}

// The blocker takes the clicks on the content, and the toolbar is told separately.
void GanttLeader::lockContent(bool locked) {
    _page.contentBlocker()->setVisible(locked);
    _page.upPanel()->setLockContent(locked);
}

} // namespace qb
