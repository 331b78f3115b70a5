/*
 * Shows the calendar's items as a scrolled list of groups that open and close. build() makes the
 * list and its scroll bar before it calls recreateTasks(), which needs both. Each rebuild throws
 * the cells away and sorts the items anew through AgendaGroups, so the open state of the two later
 * groups lives outside the cells, in a map that all agendas share.
 */
#include "widgets/calendar/agenda/agenda_calendar.h"

#include "ui/core/default_sizes.h"
#include "ui/kit/items_container.h"
#include "ui/kit/qb_calendar_vertical_scroll_bar.h"
#include "widgets/calendar/agenda/agenda_cell.h"
#include "widgets/calendar/agenda/agenda_groups.h"

#include <map>

namespace qb {

namespace {

constexpr double SCROLL_BAR_GAP = 2;

// Returns a reference, so the same call serves to read and to write. A name asked for the first
// time is inserted as false, that is, closed.
bool& isOpen(const std::string& group) {
    static std::map<std::string, bool> states;
    return states[group];
}

} // namespace

void AgendaCalendar::build() {
    BasicCalendar::build();
    _cellsContainer = _groups = add<ItemsContainer>();
    _groups->on(Event::RESIZE, this, &AgendaCalendar::coverGroups);
    _scrollBar = add<QbCalendarVerticalScrollBar>(_groups, Rect{});
    _scrollBar->setWidth(DefaultSizes::SCROLL_BAR_WIDTH);
    _scrollBar->setAutoVisible(true);
    recreateTasks();
}

void AgendaCalendar::draw() {
    const double listWidth = _width - DefaultSizes::SCROLL_BAR_WIDTH;
    // With a width of 300 and, say, a bar of 10, the groups get 288 and the bar stands at 290.
    _groups->setWidth(listWidth - SCROLL_BAR_GAP);
    _scrollBar->setX(listWidth);
    _scrollBar->setHeight(_height);
    _scrollBar->setScrollRect({0, 0, listWidth, _height});
}

void AgendaCalendar::recreateTasks() {
    // The list is empty for a moment, which would lose the reader's place.
    const double scrolledTo = _groups->y();
    _groups->removeAllItems();
    AgendaGroups groups(tasks(), showDate(), *style());
    // Today is opened at every rebuild, even if the user had closed it; its state is not
    // remembered.
    if (const auto today = addGroup("Today", std::move(groups.today)))
        today->setOpened(true);
    addRememberedGroup("Tommorow", std::move(groups.tomorrow));
    addRememberedGroup("Later", std::move(groups.later));
    _groups->setY(scrolledTo);
    _scrollBar->update();
}

Ref<AgendaCell> AgendaCalendar::addGroup(const std::string& name, std::vector<AgendaEntry> entries) {
    if (entries.empty())
        return nullptr;
    const auto group = make<AgendaCell>(name, std::move(entries), style());
    _groups->addItem(group);
    return group;
}

void AgendaCalendar::addRememberedGroup(const std::string& name, std::vector<AgendaEntry> entries) {
    const auto group = addGroup(name, std::move(entries));
    if (!group)
        return;
    group->setOpened(isOpen(name));
    // Attached after the stored state is applied, so only later changes are written back. The name
    // is captured by value because the listener outlives this call.
    group->on(Event::CHANGE, this, [name](const Event& event) { isOpen(name) = event.target<AgendaCell>()->opened(); });
}

/// So that the wheel works between the texts too.
void AgendaCalendar::coverGroups() {
    // The fill has zero alpha, so it is not seen; it is redrawn at each resize to keep covering
    // the whole list.
    _groups->graphics().clear().beginFill(0, 0).drawRect(0, 0, _groups->width(), _groups->height());
}

} // namespace qb
