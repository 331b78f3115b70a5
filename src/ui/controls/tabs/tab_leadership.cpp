/*
 * Sends the leader's current tab out over the messenger and, on the receiving side, turns incoming
 * leader activity into a tab change. Announcing and following meet in the tabulator: its tab
 * changes call the announcement, and an incoming one changes its tab by name. A new member or a
 * change of leader makes the leading client repeat its tab and then its selection.
 */
#include "ui/controls/tabs/tab_leadership.h"

#include "base/messenger.h"
#include "model/events/data_menu_event.h"
#include "model/events/service_status_event.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/controls/tabs/i_calendar_page.h"
#include "ui/controls/tabs/tabulator.h"

namespace qb {

namespace {

bool userLeads() {
    const auto user = UserInfo::user();
    return user && user->isConferenceLeader();
}

EventName<Selection> deepestLevelOf(const Selection& selection) {
    // The levels are tested from the bottom up, so a selection with a company and a project but no
    // task goes out as a project change.
    if (selection.task)
        return DataMenuEvent::CHANGE_SELECTED_TASK;
    if (selection.project)
        return DataMenuEvent::CHANGE_SELECTED_PROJECT;
    return selection.company ? DataMenuEvent::CHANGE_SELECTED_COMPANY : DataMenuEvent::CHANGE_SELECTED_ACCOUNT;
}

} // namespace

TabLeadership::TabLeadership(Tabulator* tabs) : _tabs(tabs) {
    Messenger::addEventListener(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, this, &TabLeadership::follow);
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_CONFRENCE_LEADER_CHANGED, this,
                                &TabLeadership::announceAgain);
    Messenger::addEventListener(MEMBER_JOINED, this, &TabLeadership::announceAgain);
}

void TabLeadership::announceTab() {
    // Following also ends in a tab change, so this test keeps a member's client from sending the
    // leader's tab back.
    if (!userLeads())
        return;
    try {
        const auto tab = _tabs->selectedTab();
        const auto calendar = _tabs->getTabContent(tab).as<ICalendarPage>();
        const Value period = calendar ? Value(calendar->calendarType()) : Value(nullptr);
        Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY,
                                 Value::record({{"tabName", tab->tabName()}, {"calendarType", period}}));
    } catch (const std::exception&) {
        // The leader's own tab has to change even when the members cannot be told.
    }
}

void TabLeadership::onPicked(const BaseTabRenderer& tab) {
    // The two hooks stay empty until they are filled in, and calling an empty `std::function`
    // throws.
    if (tab.data().label != "DESKTOP" || !conferenceHasMembers || !conferenceHasMembers() || !askToLead)
        return;
    askToLead();
}

void TabLeadership::follow(const Value& activity) {
    const std::string name = activity["data"]["tabName"].text();
    // The tabulator is held weakly and may be gone by now.
    if (_tabs && !name.empty())
        _tabs->gotoTabByName(name == "SETTINGS" ? "FILES" : name);
}

void TabLeadership::announceAgain() {
    if (!userLeads() || !_tabs || !_tabs->selectedTab())
        return;
    if (_tabs->getTabContent(_tabs->selectedTab()))
        announceTab();
    if (const Selection selection = Selection::current(); selection.account)
        Messenger::dispatchEvent(deepestLevelOf(selection), selection);
}

} // namespace qb
