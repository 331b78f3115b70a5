/*
 * Turns the place picked in the navigator into a filled gantt, and hands selections in the chart
 * back to the navigator. Requests run through setParent, which keeps the place in _saved and, on
 * an active page, has apply rebuild the chart and set _parent. Store events arrive through reload,
 * navigator events through changeLocation. The helpers made in build bring their own listeners,
 * which create attaches and detach removes along with those of the page.
 */
#include "features/gantt/gantt_module.h"

#include "base/messenger.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_dialogs.h"
#include "features/calendar/calendar_place.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/day_watch.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/gantt/gantt_additions.h"
#include "features/gantt/gantt_edits.h"
#include "features/gantt/gantt_leader.h"
#include "features/gantt/gantt_view_actions.h"
#include "features/navigator/data_menu.h"
#include "features/workplace/help_guide.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/time/date_utils.h"
#include "platform/system/platform.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/path_label.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/events/gantt_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/leftpanel/gantt_left_panel.h"
#include "widgets/gantt/tooltip/gantt_tooltip_window.h"
#include "widgets/gantt/ui/gantt_up_panel.h"
#include "widgets/gantt/vo/gantt_mode.h"

#include <cmath>

namespace qb {
namespace {

/// The gantt stands this far below the toolbar's own height, under its second row.
constexpr double GANTT_GAP = 42;

TextFormat arial(double size, Color color) {
    return TextFormat{.font = std::string(AppFontNames::ARIAL), .size = size, .color = color};
}

Ref<GanttStyleItemVO> makeStyle() {
    const auto style = make<GanttStyleItemVO>();
    style->leftPanelPercentPickerTextFormat = arial(12, AppColors::CHART_ITEM_TEXT);
    style->calendarToolsTextFormat = arial(14, AppColors::CHART_TEXT);
    style->leftPanelTextFormat = arial(14, AppColors::CHART_TEXT);
    style->leftPanelTopTextFormat = arial(12, AppColors::TITLE_TEXT);
    style->calendarTopPanelTextFormat = arial(12, AppColors::TITLE_TEXT);
    return style;
}

// Date order and clock are one choice: a 24-hour clock puts the day first, a 12-hour clock the
// month.
unsigned clockFormat() {
    return DateUtils::uses24HourClock() ? GanttStyleItemVO::DAY_FIRST_24_HOURS : GanttStyleItemVO::MONTH_FIRST_12_HOURS;
}

} // namespace

GanttModule::GanttModule() = default;

GanttModule::~GanttModule() = default;

void GanttModule::build() {
    PlacePage::build();
    _editWindow = make<CalendarTaskEditWindow>(false, CalendarTaskEditWindow::TYPE_TASK, "task");
    _upPanel = add<GanttUpPanel>();
    const auto style = makeStyle();
    style->dateFormat = clockFormat();
    _gantt = add<KVGantt>(style);
    if (!Platform::isMobile()) {
        _tooltipWindow = make<GanttTooltipWindow>();
        _gantt->calendar()->tooltipWindow = _tooltipWindow;
    }
    _contentBlocker = add<Sprite>();
    _contentBlocker->setName("ganttContentBlocker");
    // The four helpers must exist before create runs, because create begins with detach, which
    // calls unlisten on each of them.
    _edits = make<GanttEdits>(*this);
    _additions = make<GanttAdditions>(*this);
    _viewActions = make<GanttViewActions>(*this);
    _leader = make<GanttLeader>(*this);
    setParent({});
    create();
    if (DataBase::isFirstStart())
        _guide = add<GanttHelpGuide>();
    // Attached here and not in listenToBus, so detach leaves it on and a closed page still renews
    // its caption.
    Messenger::addEventListener(DataMenuEvent::CHANGE_TAB_NAME, this, &GanttModule::updateCaption);
}

void GanttModule::create() {
    // The tab may create a page that is still attached: each listener is attached once.
    detach();
    listenToBus(true);
    listenToWidget(true);
    _edits->listen();
    _additions->listen();
    _viewActions->listen();
    _leader->listen();
}

void GanttModule::close() {
    detach();
}

void GanttModule::detach() {
    listenToBus(false);
    listenToWidget(false);
    _edits->unlisten();
    _additions->unlisten();
    _viewActions->unlisten();
    _leader->unlisten();
}

// Both branches must name the same events with the same methods: an event added to the first alone
// would still reach the page after close.
void GanttModule::listenToBus(bool listen) {
    for (const auto& name : CalendarPlace::NAVIGATOR_EVENTS)
        if (listen)
            Messenger::addEventListener(name, this, &GanttModule::changeLocation);
        else
            Messenger::removeEventListener(name, this, &GanttModule::changeLocation);
    if (listen) {
        Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, this, &GanttModule::reload);
        Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, this, &GanttModule::reload);
        Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this, &GanttModule::reload);
        Messenger::addEventListener(EventType::TIME_FORMAT_CHANGED, this, &GanttModule::updateDateFormat);
        _dayWatch = make<DayWatch>(Callback<>{this, &GanttModule::followTheDay});
        return;
    }
    _dayWatch = nullptr;
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, this, &GanttModule::reload);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, this, &GanttModule::reload);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this, &GanttModule::reload);
    Messenger::removeEventListener(EventType::TIME_FORMAT_CHANGED, this, &GanttModule::updateDateFormat);
}

// Handlers go by event and owner, because the lambdas below have no name by which they could be
// removed.
void GanttModule::listenToWidget(bool listen) {
    if (!listen) {
        _gantt->off(GanttEvent::SELECT_TASK_LINE, this);
        _upPanel->btnShowFiles->off(Event::CHANGE, this);
        _upPanel->off(GanttUpPanel::CHANGE_MODULE, this);
        return;
    }
    _upPanel->on(GanttUpPanel::CHANGE_MODULE, this, [this](const std::string& kind) {
        if (kind == GanttUpPanel::CALENDAR_CALENDAR)
            dispatchEvent(CHANGE_MODULE, CalendarKind::CALENDAR_CALENDAR);
    });
    _gantt->on(GanttEvent::SELECT_TASK_LINE, this, &GanttModule::onSelectTaskLine);
    // The button's state is the reverse of the flag: toggled on means files are shown, so
    // setIsHideFiles gets false.
    _upPanel->btnShowFiles->on(Event::CHANGE, this, [this] { setIsHideFiles(!_upPanel->btnShowFiles->toggled()); });
}

// Moving between projects of one workspace gives the same place after setParent has mapped it, so
// with check on only the selected bar changes and the chart is not rebuilt.
void GanttModule::changeLocation(const Selection& selection) {
    setParent(CalendarPlace::of(selection), true, true);
}

// check stays off here: a place asked for while the page was inactive is already in _saved, and
// with check on it would pass for shown although the chart was never built for it.
void GanttModule::activate() {
    PlacePage::activate();
    updateDateFormat();
    setParent(_saved, false, true);
}

// A project is swapped for its workspace before anything is compared or stored. With project 7 in
// workspace 3, a request for project 7 becomes workspace 3; a later checked request for project 8
// of that workspace equals _saved and ends in setSelectedLine. A project that is not found, or has
// no company, stays as the place itself.
void GanttModule::setParent(Place place, bool check, bool pull) {
    if (place.type == DataType::PROJECT)
        if (const Ref<Project> project = DataBase::getProject(place.id); project && project->company)
            place = {DataType::COMPANY, project->company->id};
    if (check && place == _saved)
        return setSelectedLine();
    // Stored before the test for an active page, so that an inactive page remembers the request
    // and activate can apply it.
    _saved = place;
    if (!active())
        return;
    apply(place, pull);
}

void GanttModule::apply(Place place, bool pull) {
    // Must be compared before _parent is overwritten; showWholeChart below depends on the answer.
    const bool newPlace = place != _parent;
    _parent = place;
    // An open dialog keeps the place that it was opened for.
    if (!_editWindow->parent()) {
        _editWindow->setParentType(std::string(wireWord(place.type)));
        _editWindow->setParentId(place.id);
    }
    const Ref<qb::Place> object = DataBase::getPlace(place.type, place.id);
    // A place that the data base does not know gets the lowest footing, a viewer's, which also
    // turns editing off in the gantt's style.
    setRole(object ? object->role : UserRole::VIEWER);
    // The function is empty until something assigns it, and calling an empty std::function throws,
    // so it is tested first. Only activate and changeLocation ask for a pull; reload does not, so
    // a change in the store starts no new pull.
    if (pull && pullFromGoogle && place.type == DataType::COMPANY)
        if (const CalendarRecord calendar = CalendarDataManager::getTaskByTargetTypeAndId(DataType::COMPANY, place.id);
            calendar && !calendar.googleCalendarId().empty())
            pullFromGoogle(calendar);
    updateCaption();
    _gantt->leftPanel()->setSectorName(0, place.type == DataType::COMPANY ? "Project/Task name" : "Task Name");
    _gantt->removeAll();
    _gantt->style()->dateFormat = clockFormat();
    _gantt->addTasks(GanttTree::build(CalendarDataManager::calendarTasks(), place, _isHideFiles));
    // Only a change of place moves the view; a rebuild of the same place leaves the scroll and
    // zoom to the caller.
    if (newPlace)
        showWholeChart();
    ToolTipManager::registerToolTip(_upPanel->btnUp(), "Back to Calendars");
    // Comes after addTasks, since it looks for the bar among the gantt's new items; those selected
    // before the rebuild were removed.
    setSelectedLine();
}

/// A place is first shown with all of its entries in view, or at today when it has none.
void GanttModule::showWholeChart() {
    // NAN stands for "nothing seen yet". Comparing with it is false, so the negated tests below
    // accept the first root's dates without a special case. Roots of 10 to 20 and 5 to 12 give 5
    // to 20. With no roots both stay NAN and the chart goes to today.
    double start = NAN;
    double end = NAN;
    for (const Ref<GanttTaskItemVO>& root : _gantt->tasks()) {
        if (!(root->startDate() >= start))
            start = root->startDate();
        if (!(root->endDate() <= end))
            end = root->endDate();
    }
    if (std::isfinite(start) && std::isfinite(end))
        _gantt->calendar()->gotoDateRange(start, end);
    else
        _gantt->gotoToday();
}

// The date is read before the rebuild and put back after it, because apply empties the gantt on
// the way. setParent runs without check here; otherwise the unchanged place would only refresh the
// selection and the new records would not show.
void GanttModule::reload() {
    const double shown = _gantt->calendar()->getCurrentDate();
    setParent(_saved);
    _gantt->calendar()->setCurrentDate(shown);
}

// Only the roots are searched, as project bars hang directly under the workspace. When the
// navigator's target is no project, or its bar is not shown, the null bar clears the selection in
// both halves of the gantt.
void GanttModule::setSelectedLine() {
    const Ref<Project> project = Selection::current().currentTarget().as<Project>();
    Ref<GanttTaskItemVO> bar;
    if (project)
        for (const Ref<GanttTaskItemVO>& root : _gantt->tasks())
            if (GanttTree::targetOf(*root) == Place{DataType::PROJECT, project->id}) {
                bar = root;
                break;
            }
    _gantt->leftPanel()->setSelectedTaskLine(bar);
    _gantt->calendar()->setSelectedTaskLine(bar);
}

// A cleared selection clears the navigator's project, a project's bar opens that project, and an
// item directly under a project opens its parent. Anything else, such as a workspace's own entry,
// leaves the navigator alone.
void GanttModule::onSelectTaskLine(const Ref<GanttTaskItemVO>& item) {
    if (!item)
        return clearNavigatorProject();
    if (const Place target = GanttTree::targetOf(*item); target.type == DataType::PROJECT)
        return gotoProject(target.id);
    const Place parent = GanttTree::parentOf(*item);
    if (parent.type != DataType::PROJECT)
        return;
    gotoProject(parent.id);
    // Selected after gotoProject, because the navigator's answer may come back through
    // changeLocation, whose setSelectedLine picks the project's bar instead of the item clicked.
    _gantt->leftPanel()->setSelectedTaskLine(item);
    _gantt->calendar()->setSelectedTaskLine(item);
}

void GanttModule::gotoProject(Id projectId) {
    if (const Ref<Project> project = DataBase::getProject(projectId))
        dispatchEvent(GOTO_PROJECT, GotoRequest{project, GotoRequest::View::GANTT});
}

void GanttModule::clearNavigatorProject() {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    // The flag is raised for these two setters alone; left up, it would also apply to later
    // changes of the selection.
    navigator->notDispatchChangeTask = true;
    navigator->setSelectedTask(nullptr);
    navigator->setSelectedProject(nullptr);
    navigator->notDispatchChangeTask = false;
}

// NONE changes neither way: the style keeps the allowEdit it had. Viewers and users lose editing,
// the other roles gain it.
void GanttModule::setRole(UserRole role) {
    _role = role;
    _upPanel->setRole(role);
    if (role == UserRole::VIEWER || role == UserRole::USER)
        _gantt->style()->allowEdit = false;
    else if (role != UserRole::NONE)
        _gantt->style()->allowEdit = true;
}

// Rests on the order of the values in UserRole, so a role inserted there can change who may edit.
bool GanttModule::mayEdit() const {
    return _role >= UserRole::ADMIN_TIER_3;
}

void GanttModule::setIsHideFiles(bool hide) {
    if (hide == _isHideFiles)
        return;
    _isHideFiles = hide;
    setParent(_saved);
}

std::string_view GanttModule::mode() const {
    return _additions->mode();
}

void GanttModule::setMode(std::string_view mode) {
    _additions->setMode(mode);
}

void GanttModule::updateCaption() {
    _upPanel->positionLable->setText(CalendarDataManager::getTitleFromParentTypeAndId(_parent.type, _parent.id));
}

void GanttModule::updateDateFormat() {
    // The redraw is spared when the format is already right, which is common because apply writes
    // it too.
    if (_gantt->style()->dateFormat != clockFormat()) {
        _gantt->style()->dateFormat = clockFormat();
        _gantt->update();
    }
    // Stands outside the test: the style may already be up to date through apply while the window
    // still has the old format.
    _editWindow->setDateFormat(static_cast<int>(clockFormat()));
}

/// A chart left open over midnight draws its today line on the new day.
void GanttModule::followTheDay() {
    const double now = Clock::now();
    if (!Date(_gantt->todayDate()).sameDay(Date(now)))
        _gantt->setTodayDate(now);
}

void GanttModule::setSize(double width, double height) {
    PlacePage::setSize(width, height);
    layOut();
}

// A size may be set before build has made the gantt; there is nothing to place then.
void GanttModule::layOut() {
    if (!_gantt)
        return;
    _upPanel->setWidth(_width);
    const double top = _upPanel->height() + GANTT_GAP;
    _gantt->setPosition(0, top);
    _gantt->setWidth(_width);
    // A page lower than the toolbar would give a negative height, so it stops at 0. With a toolbar
    // of 40, top is 82: a page of 600 leaves 518, a page of 60 leaves 0.
    _gantt->setHeight(std::max(0.0, _height - top));
    // Cleared first, or each resize would add another rectangle. The fill has alpha 0, so the
    // blocker spans the page without hiding the chart.
    _contentBlocker->graphics().clear().beginFill(0, 0).drawRect(0, 0, _width, _height);
    if (_guide)
        _guide->setSize(_width, _height);
}

} // namespace qb
