/*
 * Joins the calendar widget, tool bar, drawing board, editing flows and tooltip into a page that
 * shows the records of one place. Navigation and changes of the store arrive as messages and lead
 * through setParent to refresh, which sets the role, lists the items and restyles the widget if
 * its look has changed. Items are cached by record id: additions can join the list, while changes
 * and removals empty the cache. An inactive page just remembers its place until activate shows it.
 * Listeners are registered by create, which may run repeatedly, and close takes the page off the
 * messenger events registered there.
 */
#include "features/calendar/view/calendar_view_module.h"

#include "base/messenger.h"
#include "features/calendar/board/calendar_drawing_board.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_items.h"
#include "features/calendar/calendar_place.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/day_watch.h"
#include "features/calendar/editing/calendar_task_edit_window.h"
#include "features/calendar/view/calendar_editing_flows.h"
#include "features/calendar/view/calendar_item_tooltip.h"
#include "features/calendar/view/calendar_up_panel.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/navigator/data_menu.h"
#include "features/transfers/save_target_to_pdf.h"
#include "features/viewers/drawing_board_event.h"
#include "features/workplace/help_guide.h"
#include "features/workplace/workplace.h"
#include "model/data_base.h"
#include "model/events/conference_event.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/events/place_event.h"
#include "model/events/service_status_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/settings/stage_settings.h"
#include "model/time/date_utils.h"
#include "model/users/account_permition_rules.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/shape.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/path_label.h"
#include "ui/core/text_field.h"
#include "widgets/calendar/basic_calendar.h"
#include "widgets/calendar/calendar_controller.h"
#include "widgets/calendar/calendar_event.h"
#include "widgets/calendar/kv_calendar.h"
#include "widgets/calendar/style_item_vo.h"
#include "widgets/calendar/top_panel.h"
#include "widgets/gantt/tooltip/gantt_tooltip_window.h"

#include <algorithm>
#include <map>
#include <span>

namespace qb {
namespace {

constexpr double CALENDAR_MARGIN = 2;
/// The widget stands under the toolbar's row of tools and the place's title.
constexpr double CALENDAR_TOP = CalendarUpPanel::RULE_Y;

/// The widget's header with its period arrows, Today and the view buttons.
constexpr double HEADER_HEIGHT = 50;
/// The right end of the toolbar, where the calendar and gantt switches are.
constexpr Rect SWITCHES_CORNER{0, 5, 120, 50};
constexpr Color BLOCKER_COLOR = AppColors::BLUE;
/// So that the picture of the period has no transparent parts.
constexpr Color SNAPSHOT_BACKGROUND = AppColors::GRAY_2;
constexpr double SNAPSHOT_RIGHT_MARGIN = 10;
constexpr const char* SNAPSHOT_NAME = "calendar";

/// Today and the time of day as the selected account's clock shows them, read on the device's calendar.
Date accountToday() {
    // The account's wall clock is read from the UTC fields and written into a local date with the
    // same numbers. When the account's clock says 4 May, 23:30, the result reads 4 May, 23:30 in
    // the device's local fields. Seconds are dropped.
    const Date wall(DateUtils::selectedAccountTime());
    return Date::local(wall.fullYearUTC(), wall.monthUTC(), wall.dateUTC(), wall.hoursUTC(), wall.minutesUTC());
}

void applyFormats(StyleItemVO& style) {
    const auto format = [](double size, Color color) {
        return TextFormat{.font = std::string(AppFontNames::ARIAL), .size = size, .color = color};
    };
    style.topPanel_DateLableTextFormat = format(22, AppColors::TITLE_TEXT);
    style.monthCalendar_CellLableTextFormat = format(12, AppColors::CHART_TEXT);
    style.weekCalendar_TitleLableTextFormat = format(12, AppColors::TITLE_TEXT);
    style.dayCalendar_TitleLableTextFormat = format(16, AppColors::TITLE_TEXT);
    for (TextFormat* bar :
         {&style.monthCalendar_TaskTitleLableTextFormat, &style.monthCalendar_TaskDescriptionLableTextFormat,
          &style.dayCalendar_TaskTitleLableTextFormat, &style.dayCalendar_TaskDescriptionLableTextFormat,
          &style.weekCalendar_TaskTitleLableTextFormat, &style.weekCalendar_TaskDescriptionLableTextFormat,
          &style.allDayPanel_TaskTextFormat})
        *bar = format(14, AppColors::CHART_ITEM_TEXT);
    style.agendaCalendar_CellTextFormat = format(22, AppColors::CHART_TEXT);
    style.agendaCalendar_SubCellsTextFormat = format(18, AppColors::CHART_TEXT);
    style.dayCalendar_LeftPanel_TimeHoursTextFormat = style.weekCalendar_LeftPanel_TimeHoursTextFormat =
        format(12, AppColors::CHART_TEXT);
    style.dayCalendar_LeftPanel_TimeMinutesTextFormat = style.weekCalendar_LeftPanel_TimeMinutesTextFormat =
        format(9, AppColors::CHART_TEXT);
}

unsigned clockFormat() {
    // The clock setting decides the order of the date as well: 24 hours go with the day first, 12
    // hours with the month first.
    return DateUtils::uses24HourClock() ? StyleItemVO::DAY_FIRST_24_HOURS : StyleItemVO::MONTH_FIRST_12_HOURS;
}

bool canEdit(UserRole role) {
    // Compares by rank, so it depends on the order in which the roles are declared. A role added
    // to that list at or above ADMIN_TIER_3 may edit without any change here.
    return role >= UserRole::ADMIN_TIER_3;
}

/// Who may add what the page shows at that place, and so delete it.
bool mayAddAt(DataType type, UserRole role) {
    switch (type) {
    case DataType::ACCOUNT:
        return AccountPermitionRules::canAddCompany(role);
    case DataType::COMPANY:
        return AccountPermitionRules::canAddProject(role);
    case DataType::PROJECT:
        return AccountPermitionRules::canAddTasks(role);
    // At any other type of place the tool bar shows no trash.
    default:
        return false;
    }
}

/// The workplace keeps how far the hour grids were scrolled, for the views that this page builds again.
int* rememberedScroll(CalendarType view) {
    // Pointers to members let one lookup serve both reading and writing. Views that are not
    // listed, such as the month, have nothing remembered.
    static const std::map<CalendarType, int UIStateInfo::*> REMEMBERED{
        {CalendarType::DAY, &UIStateInfo::day_calendar_scroll_state},
        {CalendarType::WEEK, &UIStateInfo::week_calendar_scroll_state}};
    Workplace* const workplace = Workplace::current();
    const auto field = REMEMBERED.find(view);
    // Null without a workplace or for a view that is not listed, so callers must test it. The
    // pointer leads into the workplace's own state and is not meant to be kept.
    return workplace && field != REMEMBERED.end() ? &(workplace->uiStateInfo.*field->second) : nullptr;
}

} // namespace

CalendarViewModule::CalendarViewModule() = default;

void CalendarViewModule::build() {
    const auto style = make<StyleItemVO>();
    applyFormats(*style);
    style->dateFormat = clockFormat();
    // Made before the widget, whose style takes over its window. On a touch device the style goes
    // without it, since showCard adds the window to the page itself.
    _tooltip = make<CalendarItemTooltip>(*this);
    if (!Platform::isMobile())
        style->tooltipWindow = _tooltip->window();
    _calendar = add<KVCalendar>(accountToday(), CalendarType::MONTH, style);
    _calendar->setY(CALENDAR_TOP);
    _calendar->style()->host = Ref<CalendarViewModule>(this);
    if (Platform::isMobile())
        _calendar->setAllowAnimation(false);
    _calendar->updateStyle();
    _editing = make<CalendarEditingFlows>(*this);
    _board = make<CalendarDrawingBoard>();
    _board->setName("board");
    _board->setCalendarType(_calendar->type());
    _board->setCalendarDate(_calendar->dynamicDate().time());
    _board->setEnabled(false);
    _board->openFileDate = Clock::now();
    placeBoard();
    _upPanel = add<CalendarUpPanel>();
    Messenger::addEventListener(DataMenuEvent::CHANGE_TAB_NAME, this, &CalendarViewModule::refreshTitle);
    // Hidden until the content is locked. A click on it then brings up the conference balloon.
    _contentBlocker = add<Sprite>();
    _contentBlocker->setVisible(false);
    _contentBlocker->on(MouseEvent::CLICK, this,
                        [] { Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW); });
    if (DataBase::isFirstStart()) {
        _guide = add<CalendarHelpGuide>();
        // Letting go of the guide also makes setSize and onContentLock skip it from then on.
        _guide->on(MouseEvent::CLICK, this, [this] { _guide = nullptr; });
    }
    _calendar->on(CalendarEvent::CALENDAR_TYPE_CHANGE, this, &CalendarViewModule::onTypeChange);
    _calendar->on(CalendarEvent::START_SWITCH_DATE, this, &CalendarViewModule::onSwitchStart);
    _calendar->on(CalendarEvent::END_SWITCH_DATE, this, &CalendarViewModule::settleBoard);
    _board->on(DrawingBoardEvent::DISABLE_ACTIVE, this, [this] { dispatchEvent(DRAW_TOOLS_OFF); });
    // Comes last, because it uses the editing flows, the tooltip, the tool bar and the blocker
    // made above.
    create();
}

// `create` runs again each time the page goes into its tab; registering the same listeners again replaces them.
void CalendarViewModule::listenToToolbar() {
    // The trash is a toggle, so the same button enters the delete mode and leaves it again,
    // depending on its state at the click.
    _upPanel->btnTrash()->on(MouseEvent::CLICK, this,
                             [this] { setMode(_upPanel->btnTrash()->toggled() ? Mode::DELETE : Mode::NORMAL); });
    _upPanel->btnAction()->on(MouseEvent::CLICK, this, [this] { _editing->deleteSelected(); });
    _upPanel->btnCancel()->on(MouseEvent::CLICK, this, [this] { setMode(Mode::NORMAL); });
    // This one answers the press and not the click, so close has to remove it separately from the
    // others.
    _upPanel->btnUp()->on(MouseEvent::MOUSE_DOWN, this, &CalendarViewModule::goLevelUp);
    // The lit switch stands for visible files, hence the negation for a flag that says hidden.
    _upPanel->btnShowFiles->on(MouseEvent::CLICK, this, [this] { setIsHideFiles(!_upPanel->btnShowFiles->toggled()); });
    _upPanel->btnDownload()->on(MouseEvent::CLICK, this, &CalendarViewModule::downloadSnapshot);
    _upPanel->btnClear()->on(MouseEvent::CLICK, this, &CalendarViewModule::clearDrawings);
    _upPanel->btnUndo()->on(MouseEvent::CLICK, this, &CalendarViewModule::undoDrawing);
    _upPanel->on(Event::CHANGE, this, [this] { setDrawTool(_upPanel->drawType()); });
    on(DRAW_TOOLS_ENABLED, this, [this](bool enabled) { _upPanel->setDrawToolEnabled(enabled); });
    // Part of a round trip: the board reports that its tool is done, this event reaches the tool
    // bar, and the bar's change to NONE comes back through setDrawTool and disables the board.
    on(DRAW_TOOLS_OFF, this, [this] { _upPanel->disablePanel(); });
}

void CalendarViewModule::setMode(Mode mode) {
    _editing->setMode(mode);
    _upPanel->setMode(mode == Mode::DELETE ? CalendarUpPanel::MODE_DELETE : CalendarUpPanel::MODE_NORMAL);
    // Hidden on entering either mode; showSelection brings it up once something is selected.
    _upPanel->btnAction()->setVisible(false);
}

void CalendarViewModule::showSelection() {
    _upPanel->btnAction()->setVisible(!_calendar->selectedCalendarTasks().empty());
}

void CalendarViewModule::create() {
    _editing->listen();
    _tooltip->listen();
    listenToToolbar();
    for (const auto& name : CalendarPlace::NAVIGATOR_EVENTS)
        Messenger::addEventListener(name, this, &CalendarViewModule::changeLocation);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, this, &CalendarViewModule::onStoreAdd);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, this, &CalendarViewModule::onStoreRewrite);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this, &CalendarViewModule::onStoreRewrite);
    // A bar whose project arrives after it shows then.
    Messenger::addEventListener(PlaceEvent::ADD_PROJECT, this, &CalendarViewModule::onStoreRewrite);
    Messenger::addEventListener(PlaceEvent::REMOVE_PROJECT, this, &CalendarViewModule::onStoreRewrite);
    Messenger::addEventListener(EventType::TIME_FORMAT_CHANGED, this, &CalendarViewModule::onClockChange);
    // Today counts on the account's clock, the marks on the device's.
    _dayWatch = make<DayWatch>(Callback<>{this, &CalendarViewModule::followTheDay},
                               std::vector<DayWatch::Reading>{&Clock::now, &DateUtils::utcTime});
    // A page that is off screen neither follows a conference leader nor gets covered by the
    // blocker.
    if (!_offScreen) {
        Messenger::addEventListener(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, this,
                                    &CalendarViewModule::onLeaderActivity);
        Messenger::addEventListener(ConferenceEvent::LOCK_CONTENT, this, &CalendarViewModule::onContentLock);
        // The lock may have begun before this page listened, so its present state is fetched once
        // besides waiting for the message.
        onContentLock(ConferenceLeaderActivityManager::isContentLocked());
    }
    updateStyle();
}

void CalendarViewModule::close() {
    _tooltip->detach();
    for (const auto& name : CalendarPlace::NAVIGATOR_EVENTS)
        Messenger::removeEventListener(name, this, &CalendarViewModule::changeLocation);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, this, &CalendarViewModule::onStoreAdd);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, this, &CalendarViewModule::onStoreRewrite);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this, &CalendarViewModule::onStoreRewrite);
    Messenger::removeEventListener(PlaceEvent::ADD_PROJECT, this, &CalendarViewModule::onStoreRewrite);
    Messenger::removeEventListener(PlaceEvent::REMOVE_PROJECT, this, &CalendarViewModule::onStoreRewrite);
    Messenger::removeEventListener(EventType::TIME_FORMAT_CHANGED, this, &CalendarViewModule::onClockChange);
    // A new watch is made by create when the page goes back into its tab.
    _dayWatch = nullptr;
    // The handlers are lambdas that cannot be named again, so they are removed by their owner and
    // the event.
    for (const Ref<DisplayObject>& button :
         {Ref<DisplayObject>(_upPanel->btnTrash()), Ref<DisplayObject>(_upPanel->btnAction()),
          Ref<DisplayObject>(_upPanel->btnCancel()), Ref<DisplayObject>(_upPanel->btnShowFiles),
          Ref<DisplayObject>(_upPanel->btnDownload()), Ref<DisplayObject>(_upPanel->btnClear()),
          Ref<DisplayObject>(_upPanel->btnUndo())})
        button->off(MouseEvent::CLICK, this);
    _upPanel->off(Event::CHANGE, this);
    _upPanel->btnUp()->off(MouseEvent::MOUSE_DOWN, this);
    Messenger::removeEventListener(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, this,
                                   &CalendarViewModule::onLeaderActivity);
    Messenger::removeEventListener(ConferenceEvent::LOCK_CONTENT, this, &CalendarViewModule::onContentLock);
}

void CalendarViewModule::changeLocation(const Selection& selection) {
    // Passing the check makes a repeated selection of the same place do nothing, whereas changes
    // of the store call setParent without it to force a refresh.
    const CalendarPlace place = CalendarPlace::of(selection);
    setParent(place.id, place.type, true);
}

void CalendarViewModule::activate() {
    // Has to come before setParent, which only saves the place as long as the page does not count
    // as active.
    PlacePage::activate();
    // While the page was inactive, setParent stopped short of refreshing, so cached items may lag
    // behind their records. Emptying the cache makes refresh build them anew.
    _items.clear();
    setParent(_savedId, _savedType);
    _calendar->setReferenceDate(accountToday());
    updateStyle();
    setSize(width(), height());
    placeBoard();
}

void CalendarViewModule::deactivate() {
    _board->saveDrawings();
    PlacePage::deactivate();
}

void CalendarViewModule::setSize(double width, double height) {
    PlacePage::setSize(width, height);
    // A size can arrive before build has made the widget; there is nothing to lay out yet.
    if (!_calendar)
        return;
    _calendar->setY(CALENDAR_TOP);
    // A page of 800 by 600 gives the widget 798 by 496: the margin of 2 comes off both ways, and
    // the 102 above it off the height. A page that is too small yields 0 instead of a negative
    // size.
    _calendar->setSize(std::max(width - CALENDAR_MARGIN, 0.0), std::max(height - CALENDAR_TOP - CALENDAR_MARGIN, 0.0));
    _upPanel->setVisible(!_offScreen);
    _upPanel->setSize(width, CalendarUpPanel::BAR_HEIGHT);
    // The board keeps the size of what it lies over, so that its marks stay on the hours and days they were made on.
    if (const Ref<BasicCalendar> view = boardView())
        fitBoard(boardHost(view));
    // Its areas are computed from the page's width, so they are drawn again at each new size.
    drawContentBlocker();
    if (_guide)
        _guide->setSize(width, height);
}

void CalendarViewModule::setParent(Id id, DataType type, bool check) {
    if (check && id == _savedId && type == _savedType)
        return;
    // Saved ahead of the test for an active page, so that a place chosen meanwhile is the one that
    // activate shows.
    _savedId = id;
    _savedType = type;
    if (!active())
        return;
    // Another place empties the cache. The same place keeps it, and its bars stay the same objects
    // through a refresh.
    if (id != _parentId || type != _parentType)
        _items.clear();
    _parentId = id;
    _parentType = type;
    refresh();
}

void CalendarViewModule::refresh() {
    // May be null. The page then falls back to the viewer's role, showItems lists nothing and the
    // trash goes from the tool bar.
    const Ref<Place> place = DataBase::getPlace(_parentType, _parentId);
    StyleItemVO& style = *_calendar->style();
    // Read before setRole overwrites it, or a change of rights would go unnoticed in the
    // comparison below.
    const bool couldEdit = style.allowEdit;
    setRole(place ? place->role : UserRole::VIEWER);
    refreshToolbar(place);
    _calendar->setReferenceDate(accountToday());
    _editing->editWindow()->setParentType(std::string(wireWord(_parentType)));
    _editing->editWindow()->setParentId(_parentId);
    showItems();
    const bool timeList = _parentType != DataType::COMPANY;
    // Only another look builds the view anew: a change of the store keeps it, and a bar being dragged with it.
    const bool sameLook = style.allowEdit == couldEdit && style.dayCalendar_ShowTimeList == timeList &&
                          style.weekCalendar_ShowTimeList == timeList && style.dateFormat == clockFormat();
    // Assigned after sameLook has compared the old values; any earlier, a change of these flags
    // could not be seen.
    style.dayCalendar_ShowTimeList = timeList;
    style.weekCalendar_ShowTimeList = timeList;
    if (!sameLook)
        updateStyle();
    // A place without a record sets the board's task to 0. When the record is the one the board
    // already has, its task is left alone.
    const CalendarRecord record = placeRecord();
    if (!record || record.id() != _board->currentTask())
        _board->setCurrentTask(record ? record.id() : 0);
    _board->setMayAnnotate(AccountPermitionRules::canAddDrawings(_role));
    // The same condition stands in onTypeChange; the two have to agree, or a change of view and a
    // refresh would enable the tools differently.
    enableDrawTools(_calendar->type() != CalendarType::AGENDA && _role != UserRole::VIEWER);
    // The view may have been built anew above, in which case the board has to move into the new
    // one.
    placeBoard();
}

bool CalendarViewModule::isShown(const CalendarRecord& record) const {
    // Every condition must hold. File bars are the records that target a TASK, so hiding files
    // drops those and keeps the rest of the place's records.
    return record.showsInCalendar() && record.parentType() == _parentType && record.parentId() == _parentId &&
           (!_isHideFiles || record.targetType() != DataType::TASK) &&
           CalendarDataManager::isShowCalendarByTargetTypeAndTargetId(record.targetType(), record.targetId());
}

void CalendarViewModule::showItems() {
    _repeaters.clear();
    _shown.clear();
    // The loop runs over its own copy of the store's list. When the place is not in the database,
    // both lists stay empty and the widget is given no items.
    if (DataBase::getPlace(_parentType, _parentId))
        for (const CalendarRecord& record : CalendarRecords(CalendarDataManager::calendarTasks())) {
            if (!isShown(record))
                continue;
            // A folder's bar is made from its children, so it is built each time and never put
            // into the cache.
            if (record.isFolder()) {
                listItem(folderItem(record));
                continue;
            }
            // The lookup adds an empty entry for a record seen for the first time, which is then
            // filled. A known record gets its earlier object back, so the widget meets the same
            // item again.
            Ref<TaskItemVO>& made = _items[record.id()];
            if (!made)
                made = CalendarItems::objectToTask(record);
            listItem(made);
        }
    _calendar->setTasks(_shown);
}

// Repeated items are set aside in a list of their own and do not reach the widget through
// setTasks.
void CalendarViewModule::listItem(const Ref<TaskItemVO>& item) {
    (item->data["repeated"].truthy() ? _repeaters : _shown).push_back(item);
}

/// Events new to the store, held by the shown place, are the store's last records: they join the items at their end,
/// as a rebuild would place them. A folder, or a record of another place, may change other items or the board, and
/// the view is built anew.
bool CalendarViewModule::joinAtTheEnd(const CalendarRecords& added) {
    const CalendarRecords& stored = CalendarDataManager::calendarTasks();
    // The size test also protects the span below: asking for more last elements than it holds is
    // undefined.
    if (!active() || added.size() > stored.size() || !DataBase::getPlace(_parentType, _parentId))
        return false;
    // With ten records stored and two added, this views the ninth and tenth, which must match the
    // added ones in order.
    const std::span newest = std::span(stored).last(added.size());
    const auto joins = [this](const CalendarRecord& record, const CalendarRecord& kept) {
        // An id that is already cached has its bar, and joining would list it twice.
        return record.id() == kept.id() && !_items.contains(record.id()) && !record.isFolder() &&
               record.parentType() == _parentType && record.parentId() == _parentId;
    };
    // One record that does not fit refuses them all. Nothing has been touched by then, so the
    // caller can still rebuild everything.
    if (!std::ranges::equal(added, newest, joins))
        return false;
    // Items are made from the stored records, not from the announced ones. A record that is
    // filtered out gets no bar but still counts as handled.
    for (const CalendarRecord& kept : newest)
        if (isShown(kept))
            listItem(_items[kept.id()] = CalendarItems::objectToTask(kept));
    _calendar->setTasks(_shown);
    return true;
}

Ref<TaskItemVO> CalendarViewModule::folderItem(const CalendarRecord& record) const {
    const Ref<TaskItemVO> item = CalendarItems::objectToTask(record);
    item->allDay = true;
    for (const CalendarRecord& child :
         CalendarDataManager::getTasksByParentTypeAndId(record.targetType(), record.targetId())) {
        // Children are asked for their target's visibility alone; the filter for hidden files acts
        // further down, on how the part is shown.
        if (!CalendarDataManager::isShowCalendarByTargetTypeAndTargetId(child.targetType(), child.targetId()))
            continue;
        const Ref<TaskItemVO> sub = CalendarItems::objectToTask(child);
        // A child that is a folder itself becomes a plain part of the bar, and this loop does not
        // go on into its own children.
        sub->isFolder = false;
        sub->allDay = false;
        // A hidden file still widens the bar of its project.
        sub->showAsSubtool = !_isHideFiles || child.targetType() != DataType::TASK;
        item->subtasks.push_back(sub);
    }
    return item;
}

void CalendarViewModule::refreshToolbar(const Ref<Place>& place) {
    if (place)
        _upPanel->setShowParams(mayAddAt(_parentType, place->role), AccountPermitionRules::canAddDrawings(place->role));
    else
        _upPanel->setIsShowShowTrash(false);
    refreshTitle();
}

void CalendarViewModule::refreshTitle() {
    _upPanel->positionLable->setText(CalendarDataManager::getTitleFromParentTypeAndId(_parentType, _parentId));
}

void CalendarViewModule::setRole(UserRole role) {
    _role = role;
    // A role of NONE is stored but leaves the widget's right to edit as it stood.
    if (role != UserRole::NONE)
        _calendar->style()->allowEdit = canEdit(role);
}

void CalendarViewModule::setIsHideFiles(bool hide) {
    if (hide == _isHideFiles)
        return;
    _isHideFiles = hide;
    // The same place goes through setParent again, so showItems filters anew. The cache can stay,
    // because the records themselves have not changed.
    setParent(_savedId, _savedType);
}

void CalendarViewModule::updateStyle() {
    _calendar->style()->dateFormat = clockFormat();
    _calendar->updateStyle();
}

void CalendarViewModule::onStoreChange() {
    // On an active page this ends in a refresh. On an inactive one it changes nothing, as activate
    // builds the items afresh.
    setParent(_savedId, _savedType);
}

void CalendarViewModule::onStoreAdd(const CalendarRecords& added) {
    // An inactive page may have saved another place than the one it last showed. Joining would
    // then add to the list of the wrong place, so the ordinary path is taken.
    const bool showsSavedPlace = _savedId == _parentId && _savedType == _parentType;
    if (!showsSavedPlace || !joinAtTheEnd(added))
        onStoreChange();
}

void CalendarViewModule::onStoreRewrite() {
    // Cached items were made from the records as they were before, and showItems would hand them
    // out again unchanged.
    _items.clear();
    onStoreChange();
}

void CalendarViewModule::onClockChange() {
    _calendar->setReferenceDate(accountToday());
    updateStyle();
    // The edit window does not share the widget's style, so it is told the format separately.
    _editing->editWindow()->setDateFormat(static_cast<int>(clockFormat()));
}

// A page left open over midnight marks the new day, and one that showed the day that ended goes on to the new one.
// "Today" counts on the account's clock, the view's marks on the device's.
void CalendarViewModule::followTheDay() {
    const Date today = accountToday();
    // Taken before setReferenceDate moves it on, because the test below needs the day that has
    // ended.
    const Date ended = _calendar->date();
    const Ref<BasicCalendar>& view = _calendar->currentCalendarController()->currentCalendar();
    const bool newAccountDay = !today.sameDay(ended);
    const bool newDeviceDay = view && !view->currentDate().sameDay(Date::now());
    if (!newAccountDay && !newDeviceDay)
        return;
    _calendar->setReferenceDate(today);
    // When 4 May ends, a page showing 4 May goes on to 5 May. A page turned to 20 May stays there
    // and is merely styled again to mark the new day.
    if (newAccountDay && _calendar->dynamicDate().sameDay(ended))
        return _calendar->setDate(today);
    _calendar->updateStyle();
}

CalendarRecord CalendarViewModule::placeRecord() const {
    // For other types of place the result is an empty record, which tests as false, so callers
    // fall back to task 0 or the default name.
    const bool folder = _parentType == DataType::COMPANY || _parentType == DataType::PROJECT;
    return folder ? CalendarDataManager::getTaskByTargetTypeAndId(_parentType, _parentId) : CalendarRecord();
}

std::string CalendarViewModule::calendarType() const {
    return std::string(wireWord(_calendar->type()));
}

void CalendarViewModule::setOffScreen(bool offScreen) {
    _offScreen = offScreen;
    setSize(width(), height());
    _board->setVisible(!offScreen);
    // A picture of the page shows the period, not the buttons that would change it.
    _calendar->topPanel()->setButtonsVisible(!offScreen);
    // The flag is already cleared here, so create registers the conference listeners again and
    // applies the present lock.
    if (!offScreen)
        return create();
    Messenger::removeEventListener(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, this,
                                   &CalendarViewModule::onLeaderActivity);
    Messenger::removeEventListener(ConferenceEvent::LOCK_CONTENT, this, &CalendarViewModule::onContentLock);
    // Lifted by hand, since the listener that would have lifted it has just been removed.
    onContentLock(false);
    if (_guide)
        _guide->removeFromParent();
    _guide = nullptr;
}

// The board lies in the newest view, over its scrolling cells where it has them, so that it moves with the hours.
void CalendarViewModule::placeBoard() {
    const Ref<BasicCalendar> view = boardView();
    if (!view)
        return;
    // The host is looked up each time, because a new view brings its own cells, and the board
    // takes the size of whichever it gets.
    const Ref<Sprite> host = boardHost(view);
    fitBoard(host);
    host->addChild(_board);
}

// The view that slides in, while one does, else the one shown.
Ref<BasicCalendar> CalendarViewModule::boardView() const {
    const Ref<CalendarController>& controller = _calendar->currentCalendarController();
    return controller->nextCalendar() ? controller->nextCalendar() : controller->currentCalendar();
}

Ref<Sprite> CalendarViewModule::boardHost(const Ref<BasicCalendar>& view) {
    const Ref<CalendarNoScaleSprite>& cells = view->cellsContainer();
    // Views without scrolling cells, or with hidden ones, carry the board themselves.
    return cells && cells->visible() ? Ref<Sprite>(cells) : Ref<Sprite>(view);
}

void CalendarViewModule::fitBoard(const Ref<Sprite>& host) {
    _board->setSize(host->width(), host->height());
}

// Every new view of the widget comes through here, also those that the widget's own buttons ask for; the board
// follows once the view is built.
void CalendarViewModule::onSwitchStart() {
    // Several starts before the delayed call runs share that one call. The flag is cleared in
    // settleBoard, which the end of the switch reaches as well.
    if (std::exchange(_settling, true))
        return;
    delay(0, {this, &CalendarViewModule::settleBoard});
}

void CalendarViewModule::settleBoard() {
    _settling = false;
    const CalendarType type = _calendar->type();
    const double shown = _calendar->dynamicDate().time();
    // In the agenda the board keeps the type and date of the view before it, as nothing is drawn
    // there.
    if (type != CalendarType::AGENDA) {
        if (_board->calendarType() != type)
            _board->setCalendarType(type);
        // The board's date doubles as the memory of what was last told, so settling twice on one
        // date sends a single message.
        if (_board->calendarDate() != shown) {
            _board->setCalendarDate(shown);
            tellLeaderActivity(Value::record({{"calendarDate", shown}}));
        }
    }
    placeBoard();
}

void CalendarViewModule::onTypeChange(CalendarType type) {
    // The type goes out first and a changed date follows from settleBoard, so a follower switches
    // its view before it moves to the date.
    tellLeaderActivity(Value::record({{"calendarType", std::string(wireWord(type))}}));
    enableDrawTools(type != CalendarType::AGENDA && _role != UserRole::VIEWER);
    settleBoard();
}

void CalendarViewModule::enableDrawTools(bool enabled) {
    // Set before setDrawTool, which reads it.
    _drawToolsEnabled = enabled;
    // Greying the buttons would not stop a tool that is already chosen, so the board is switched
    // off as well.
    if (!enabled)
        setDrawTool(DrawTool::NONE);
    dispatchEvent(DRAW_TOOLS_ENABLED, enabled);
}

void CalendarViewModule::tellLeaderActivity(const Value& record) const {
    const Ref<User> user = UserInfo::user();
    // A follower obeying a message passes through the same handlers. Testing for the leader keeps
    // it from sending the change out again.
    if (!_offScreen && user && user->isConferenceLeader())
        Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, record);
}

void CalendarViewModule::onLeaderActivity(const Value& message) {
    const Value& record = message["data"];
    // Either key may be missing: a message with only a date leaves the type alone, and a word that
    // names no type is ignored.
    if (const auto type = toCalendarType(record["calendarType"].text()))
        _calendar->setType(*type);
    // A value that is no finite number must not become a date.
    if (record.has("calendarDate") && std::isfinite(record["calendarDate"].toNumber()))
        _calendar->setDate(Date(record["calendarDate"].toNumber()));
}

void CalendarViewModule::onContentLock(bool locked) {
    _contentBlocker->setVisible(locked);
    // Added again to come to the top, with an open guide above it in turn.
    addChild(_contentBlocker);
    if (_guide)
        addChild(_guide);
}

void CalendarViewModule::drawContentBlocker() {
    // On a page 800 wide the first area spans 680 to 800 across and 5 to 55 down, over the view
    // switches. The second is the full width from 102 to 152, over the widget's header. Both are
    // filled with alpha 0 and stay unseen.
    const double header = _calendar->y();
    // One fill for each, so that where they overlap is no hole.
    _contentBlocker->graphics()
        .clear()
        .beginFill(BLOCKER_COLOR, 0)
        .drawRect(width() - SWITCHES_CORNER.width, SWITCHES_CORNER.y, SWITCHES_CORNER.width, SWITCHES_CORNER.height)
        .beginFill(BLOCKER_COLOR, 0)
        .drawRect(0, header, width(), HEADER_HEIGHT);
}

void CalendarViewModule::setDrawTool(DrawTool tool) {
    // Whatever the tool bar asks for, a viewer or a page with its tools disabled ends up with no
    // tool.
    const bool none = tool == DrawTool::NONE || _role == UserRole::VIEWER || !_drawToolsEnabled;
    _board->setInputType(none ? DrawTool::NONE : tool);
    // The stage may turn by itself only while no tool is in use.
    StageSettings::setAutoOrientsEnabled(none);
    _board->setEnabled(!none);
}

void CalendarViewModule::clearDrawings() {
    _board->clearClickHandler();
}

void CalendarViewModule::undoDrawing() {
    _board->undoDrawingByCreator(UserInfo::userId());
}

void CalendarViewModule::goLevelUp() {
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->goLevelUpHandler();
}

void CalendarViewModule::downloadSnapshot() {
    // The page shows the period that its caption names, never the halves of two.
    _calendar->currentCalendarController()->finishSlide();
    const CalendarRecord record = placeRecord();
    // The title is made fit for a file name; a place without a record or title uses the default.
    const std::string name = record && !record.title().empty() ? safeFileName(record.title()) : SNAPSHOT_NAME;
    const auto background = make<Shape>();
    background->graphics().beginFill(SNAPSHOT_BACKGROUND).drawRect(0, 0, _calendar->width(), _calendar->height());
    // At index 0 the background lies behind everything else in the widget.
    _calendar->addChildAt(background, 0);
    // A widget of 800 by 500 gives an area of 790 by 450 that starts at 50, below the header,
    // whose caption is handed over separately. The background must still be in place during this
    // call, as it is removed right after.
    make<SaveTargetToPDF>(
        _calendar, name, _calendar->topPanel()->lable(),
        Rect{0, HEADER_HEIGHT, _calendar->width() - SNAPSHOT_RIGHT_MARGIN, _calendar->height() - HEADER_HEIGHT});
    background->removeFromParent();
}

int CalendarViewModule::scrollState(CalendarType view) const {
    const int* const remembered = rememberedScroll(view);
    // Views that are not remembered start at 0, and setScrollState ignores them likewise.
    return remembered ? *remembered : 0;
}

void CalendarViewModule::setScrollState(CalendarType view, int gridTop) {
    if (int* const remembered = rememberedScroll(view))
        *remembered = gridTop;
}

bool CalendarViewModule::showsProjectsHint() const {
    return _parentType == DataType::COMPANY;
}

Date CalendarViewModule::toAccountTime(Date date) const {
    return DateUtils::convertNewDateToUserAccountTimezone(date);
}

} // namespace qb
