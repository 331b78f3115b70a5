/*
 * Describes calendar items in one shared window that is shown in two ways. Under a pointer, the
 * widget places the window through its style, and a capture listener here puts in the text
 * beforehand. On a press, the same window becomes a card that the page holds as a child. The next
 * click on the stage dismisses the card, but that listener is armed after a delay, so closing has
 * to undo either a pending timer or a stage listener.
 */
#include "features/calendar/view/calendar_item_tooltip.h"

#include "base/text.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/view/calendar_editing_flows.h"
#include "features/calendar/view/calendar_view_module.h"
#include "model/time/date_utils.h"
#include "model/users/account_permition_rules.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "widgets/calendar/basic_calendar_tool.h"
#include "widgets/calendar/kv_calendar.h"
#include "widgets/calendar/tool_event.h"
#include "widgets/gantt/tooltip/gantt_tooltip_window.h"

#include <algorithm>

namespace qb {
namespace {

/// "3 March, 2015", and for a timed item " - 10:00".
std::string dateText(const Date& date, bool allDay) {
    std::string text = concat(date.date(), " ", DateUtils::getMonthName(date.month()), ", ", date.fullYear());
    if (!allDay)
        text += " - " + DateUtils::getTimeString(date.hours(), date.minutes());
    return text;
}

CalendarRecord storedRecord(const TaskItemVO& item) {
    return CalendarDataManager::getCalendarTaskById(item.data["id"].toId());
}

} // namespace

CalendarItemTooltip::CalendarItemTooltip(CalendarViewModule& page) : _page(page), _window(make<GanttTooltipWindow>()) {}

void CalendarItemTooltip::listen() {
    // On the way down, so that the widget places the window with its new text.
    if (!Platform::isMobile())
        _page.calendar()->on(ToolEvent::TOOL_OVER, this, &CalendarItemTooltip::onToolOver, CAPTURE);
    _window->on(GanttTooltipWindow::EVENT_EDIT_CLICK, this, &CalendarItemTooltip::onEditClick);
}

// A timed item from 10:00 to 11:30 on one day gives both dates with their times and a duration
// made from 5400000 milliseconds. A milestone returns early, so its end and duration are left out.
std::string CalendarItemTooltip::itemText(const TaskItemVO& item, const CalendarRecord& record) {
    const bool allDay = record["allday"].looselyEquals(1);
    const Date start = item.startDate();
    const Date end = item.endDate();
    if (item.isMileStone)
        return concat("Milestone: ", item.title, "\nDate: ", dateText(start, allDay));
    return concat(item.title, "\nStart: ", dateText(start, allDay), "\nFinish: ", dateText(end, allDay),
                  "\nDuration: ", DateUtils::getDurationStringFromMiliseconds(end.time() - start.time()));
}

void CalendarItemTooltip::onToolOver(const Ref<BasicCalendarTool>& tool) {
    if (!tool || !tool->itemVO())
        return;
    // An item without a stored record leaves the window's text as it was.
    if (const CalendarRecord record = storedRecord(*tool->itemVO()))
        _window->setLable(itemText(*tool->itemVO(), record));
}

void CalendarItemTooltip::showCard(const Ref<TaskItemVO>& item) {
    const CalendarRecord record = storedRecord(*item);
    if (!record)
        return;
    // Ends the earlier card's timer and listener first, or they could dismiss the new card too
    // soon.
    close();
    _window->setShowEditButton(AccountPermitionRules::canAddProject(_page.role()));
    // The window carries the item, which is how onEditClick knows what to edit.
    _window->data = Value(item);
    _window->setLable(itemText(*item, record));
    // At the press, as far as the page has room for it.
    _window->setPosition(std::clamp(_page.mouseX(), 0.0, std::max(_page.width() - _window->width(), 0.0)),
                         std::clamp(_page.mouseY(), 0.0, std::max(_page.height() - _window->height(), 0.0)));
    _page.addChild(_window);
    _arming = delay(DISMISS_DELAY, {this, &CalendarItemTooltip::armDismissal});
}

// The press that shows the card must not take it away again.
void CalendarItemTooltip::armDismissal() {
    // The page may have left the stage during the delay; then nothing is registered and the flag
    // stays false.
    Stage* const stage = _page.stage();
    if (!stage || !_window->parent())
        return;
    stage->on(MouseEvent::CLICK, this, &CalendarItemTooltip::onStageClick, CAPTURE);
    _dismissing = true;
}

void CalendarItemTooltip::onStageClick() {
    close();
}

void CalendarItemTooltip::close() {
    // Before arming there is a timer to cancel, after it a listener to remove. Clearing the flag
    // in the same step lets close run repeatedly.
    _arming.cancel();
    if (std::exchange(_dismissing, false))
        Stage::instance().off(MouseEvent::CLICK, this, &CalendarItemTooltip::onStageClick, CAPTURE);
    _window->removeFromParent();
}

void CalendarItemTooltip::detach() {
    close();
    _page.calendar()->off(ToolEvent::TOOL_OVER, this, &CalendarItemTooltip::onToolOver, CAPTURE);
}

void CalendarItemTooltip::onEditClick() {
    const Ref<TaskItemVO> item = _window->data.as<TaskItemVO>();
    close();
    if (item)
        _page.editing()->editItem(item);
}

} // namespace qb
