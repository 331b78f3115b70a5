/*
 * Connects the toolbar's view buttons and the calendar's tools to the gantt, the navigator and the
 * PDF export. Tooltip text is written afresh on hovering and while a tool changes an item,
 * combining the item's current dates with its stored record. listen and unlisten work as a pair
 * and reach the widgets through the page, so these must exist before either is called.
 */
#include "features/gantt/gantt_view_actions.h"

#include "base/text.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/conference/conference_manager.h"
#include "features/gantt/gantt_module.h"
#include "features/navigator/data_menu.h"
#include "features/transfers/save_target_to_pdf.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/icon_button.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/calendar/ui/gantt_calendar_task_tool.h"
#include "widgets/gantt/events/gantt_calendar_tool_event.h"
#include "widgets/gantt/events/gantt_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/tooltip/gantt_tooltip_window.h"
#include "widgets/gantt/ui/gantt_up_panel.h"

namespace qb {
namespace {

constexpr const char* MONTH[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
constexpr const char* NAMELESS = "calendar";

// The month indexes the table from 0, so month 2 on day 5 of 2024 gives "5 March, 2024". An
// all-day entry ends there; others get the time after a dash.
std::string dateText(double time, bool allDay) {
    const Date date(time);
    std::string text = concat(date.date(), " ", MONTH[date.month()], ", ", date.fullYear());
    if (!allDay)
        text += " - " + DateUtils::getTimeString(date.hours(), date.minutes());
    return text;
}

} // namespace

void GanttViewActions::listen() {
    const Ref<GanttUpPanel>& bar = _page.upPanel();
    const Ref<KVGantt>& gantt = _page.gantt();
    // The lambdas hold their own copy of the Ref, not the local reference, which is gone once
    // listen returns.
    bar->btnZoomIn->on(MouseEvent::CLICK, this, [gantt] { gantt->zoomIn(); });
    bar->btnZoomOut->on(MouseEvent::CLICK, this, [gantt] { gantt->zoomOut(); });
    bar->btn_today()->on(MouseEvent::CLICK, this, [gantt] { gantt->gotoToday(); });
    bar->btnUp()->on(MouseEvent::CLICK, this, &GanttViewActions::goLevelUp);
    bar->btnDownload()->on(MouseEvent::CLICK, this, &GanttViewActions::download);
    gantt->calendar()->on(GanttEvent::TOOL_MOUSE_OVER, this, [this](const Ref<GanttCalendarTaskTool>& tool) {
        if (tool)
            updateTooltipWindow(tool->task());
    });
    gantt->on(GanttCalendarToolEvent::TOOL_CHANGING, this, &GanttViewActions::updateTooltipWindow);
}

// off without an event drops all of this object's listeners on a control and leaves those of other
// owners. A button wired in listen must also stand in this list, or each new listen would add a
// second handler to it.
void GanttViewActions::unlisten() {
    const Ref<GanttUpPanel>& bar = _page.upPanel();
    for (const Ref<DisplayObject>& control : std::initializer_list<Ref<DisplayObject>>{
             bar->btnZoomIn, bar->btnZoomOut, bar->btn_today(), bar->btnUp(), bar->btnDownload()})
        control->off(this);
    _page.gantt()->calendar()->off(this);
    _page.gantt()->off(this);
}

// During a conference a missing user counts as a follower and stays put too.
void GanttViewActions::goLevelUp() {
    const Ref<User> user = UserInfo::user();
    // A member who follows a leader goes where the leader goes.
    if (ConferenceManager::isRunning() && !(user && user->isConferenceLeader()))
        return;
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->goLevelUpHandler();
}

// Looks for the record that stands for the place shown. The final test for a real place keeps an
// empty one from matching a plain entry, whose target is empty as well.
std::string GanttViewActions::downloadName() const {
    const GanttModule::Place shown = _page.parent();
    for (const CalendarRecord& record : CalendarDataManager::calendarTasks())
        if (record.targetType() == shown.type && record.targetId() == shown.id && shown)
            return safeFileName(record.title());
    return NAMELESS;
}

void GanttViewActions::download() {
    const Ref<KVGantt>& gantt = _page.gantt();
    // The rectangle starts at the gantt's own origin and takes its size at the moment of the
    // click.
    make<SaveTargetToPDF>(gantt, downloadName(), std::nullopt, Rect{0, 0, gantt->width(), gantt->height()});
}

// The item carries only its record's id, so the record is looked up each time. With no window,
// item or record the label stays as it was.
void GanttViewActions::updateTooltipWindow(const Ref<GanttTaskItemVO>& item) {
    const Ref<GanttTooltipWindow>& window = _page.tooltipWindow();
    if (!window || !item)
        return;
    if (const CalendarRecord record = CalendarDataManager::getCalendarTaskById(GanttTree::recordId(*item)))
        window->setLable(tooltipText(*item, record));
}

// Dates come from the item, so the text follows a bar while it is being dragged; the record
// supplies only the all-day flag. A milestone shows its start alone. An entry from 9:00 to 12:00
// passes 10800000 milliseconds as its duration.
std::string GanttViewActions::tooltipText(const GanttTaskItemVO& item, const CalendarRecord& record) {
    const bool allDay = record["allday"].looselyEquals(1);
    if (item.isMileStone)
        return "Milestone: " + item.title + "\nDate: " + dateText(item.startDate(), allDay);
    return item.title + "\nStart: " + dateText(item.startDate(), allDay) +
           "\nFinish: " + dateText(item.endDate(), allDay) +
           "\nDuration: " + DateUtils::getDurationStringFromMiliseconds(item.endDate() - item.startDate());
}

} // namespace qb
