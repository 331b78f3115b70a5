#include "features/calendar/view/calendar_view_module.h"

#include "base/messenger.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_items.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/editing/calendar_task_edit_window.h"
#include "features/calendar/view/calendar_editing_flows.h"
#include "features/calendar/view/calendar_up_panel.h"
#include "features/navigator/data_menu.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/time/date_utils.h"
#include "model/users/account_permition_rules.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"
#include "widgets/calendar/kv_calendar.h"
#include "widgets/calendar/style_item_vo.h"
#include "widgets/calendar/top_panel.h"

namespace qb {
namespace {

constexpr double CALENDAR_MARGIN = 2;
/// The widget stands under the toolbar's row of tools and the place's title.
constexpr double CALENDAR_TOP = CalendarUpPanel::RULE_Y;

constexpr EventName<Selection> NAVIGATOR_EVENTS[] = {
    DataMenuEvent::CHANGE_SELECTED_ACCOUNT, DataMenuEvent::CHANGE_SELECTED_COMPANY,
    DataMenuEvent::CHANGE_SELECTED_PROJECT, DataMenuEvent::CHANGE_SELECTED_TASK};

/// Today and the time of day as the selected account's clock shows them, read on the device's calendar.
Date accountToday() {
    const Date wall(DateUtils::selectedAccountTime());
    return Date::local(wall.fullYearUTC(), wall.monthUTC(), wall.dateUTC(), wall.hoursUTC(), wall.minutesUTC());
}

void applyFormats(StyleItemVO& style) {
    const auto format = [](double size, Color color) {
        return TextFormat{.font = std::string(AppFontNames::ARIAL), .size = size, .color = color};
    };
    constexpr Color LIGHT = 0xDCDCDC;
    constexpr Color DARK = 0x000000;
    style.topPanel_DateLableTextFormat = format(22, LIGHT);
    style.monthCalendar_CellLableTextFormat = style.weekCalendar_TitleLableTextFormat = format(12, LIGHT);
    style.dayCalendar_TitleLableTextFormat = format(16, LIGHT);
    for (TextFormat* bar :
         {&style.monthCalendar_TaskTitleLableTextFormat, &style.monthCalendar_TaskDescriptionLableTextFormat,
          &style.dayCalendar_TaskTitleLableTextFormat, &style.dayCalendar_TaskDescriptionLableTextFormat,
          &style.weekCalendar_TaskTitleLableTextFormat, &style.weekCalendar_TaskDescriptionLableTextFormat,
          &style.allDayPanel_TaskTextFormat})
        *bar = format(14, DARK);
    style.agendaCalendar_CellTextFormat = format(22, LIGHT);
    style.agendaCalendar_SubCellsTextFormat = format(18, LIGHT);
    style.dayCalendar_LeftPanel_TimeHoursTextFormat = style.weekCalendar_LeftPanel_TimeHoursTextFormat =
        format(12, LIGHT);
    style.dayCalendar_LeftPanel_TimeMinutesTextFormat = style.weekCalendar_LeftPanel_TimeMinutesTextFormat =
        format(9, LIGHT);
}

unsigned clockFormat() {
    return DateUtils::uses24HourClock() ? StyleItemVO::DAY_FIRST_24_HOURS : StyleItemVO::MONTH_FIRST_12_HOURS;
}

bool canEdit(UserRole role) {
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
    default:
        return false;
    }
}

} // namespace

CalendarViewModule::CalendarViewModule() = default;

void CalendarViewModule::build() {
    const auto style = make<StyleItemVO>();
    applyFormats(*style);
    style->dateFormat = clockFormat();
    _calendar = add<KVCalendar>(accountToday(), CalendarType::MONTH, style);
    _calendar->setY(CALENDAR_TOP);
    _calendar->style()->host = Ref<CalendarViewModule>(this);
    if (Platform::isMobile())
        _calendar->setAllowAnimation(false);
    _calendar->updateStyle();
    _editing = make<CalendarEditingFlows>(*this);
    _upPanel = add<CalendarUpPanel>();
    Messenger::addEventListener(DataMenuEvent::CHANGE_TAB_NAME, this, &CalendarViewModule::refreshTitle);
    create();
}

// Methods, not lambdas: `create` runs again each time the page goes into its tab, and a method is heard once.
void CalendarViewModule::listenToToolbar() {
    _upPanel->btnTrash()->on(MouseEvent::CLICK, this, &CalendarViewModule::onTrashClick);
    _upPanel->btnAction()->on(MouseEvent::CLICK, this, &CalendarViewModule::onActionClick);
    _upPanel->btnCancel()->on(MouseEvent::CLICK, this, &CalendarViewModule::onCancelClick);
    _upPanel->btnUp()->on(MouseEvent::MOUSE_DOWN, this, &CalendarViewModule::onUpPress);
    _upPanel->btnShowFiles->on(MouseEvent::CLICK, this, &CalendarViewModule::onShowFilesClick);
}

void CalendarViewModule::onTrashClick() {
    setMode(_upPanel->btnTrash()->toggled() ? Mode::DELETE : Mode::NORMAL);
}

void CalendarViewModule::onActionClick() {
    _editing->deleteSelected();
}

void CalendarViewModule::onCancelClick() {
    setMode(Mode::NORMAL);
}

void CalendarViewModule::onUpPress() {
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->goLevelUpHandler();
}

void CalendarViewModule::onShowFilesClick() {
    setIsHideFiles(!_upPanel->btnShowFiles->toggled());
}

void CalendarViewModule::setMode(Mode mode) {
    _editing->setMode(mode);
    _upPanel->setMode(mode == Mode::DELETE ? CalendarUpPanel::MODE_DELETE : CalendarUpPanel::MODE_NORMAL);
    _upPanel->btnAction()->setVisible(false);
}

void CalendarViewModule::showSelection() {
    _upPanel->btnAction()->setVisible(!_calendar->selectedCalendarTasks().empty());
}

void CalendarViewModule::create() {
    _editing->listen();
    listenToToolbar();
    for (const auto& name : NAVIGATOR_EVENTS)
        Messenger::addEventListener(name, this, &CalendarViewModule::changeLocation);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, this, &CalendarViewModule::onStoreChange);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, this, &CalendarViewModule::onStoreChange);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this, &CalendarViewModule::onStoreChange);
    // A bar whose project arrives after it shows then.
    Messenger::addEventListener(PlaceEvent::ADD_PROJECT, this, &CalendarViewModule::onStoreChange);
    Messenger::addEventListener(PlaceEvent::REMOVE_PROJECT, this, &CalendarViewModule::onStoreChange);
    Messenger::addEventListener(EventType::TIME_FORMAT_CHANGED, this, &CalendarViewModule::onClockChange);
    updateStyle();
}

void CalendarViewModule::close() {
    for (const auto& name : NAVIGATOR_EVENTS)
        Messenger::removeEventListener(name, this, &CalendarViewModule::changeLocation);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, this, &CalendarViewModule::onStoreChange);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, this, &CalendarViewModule::onStoreChange);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this, &CalendarViewModule::onStoreChange);
    Messenger::removeEventListener(PlaceEvent::ADD_PROJECT, this, &CalendarViewModule::onStoreChange);
    Messenger::removeEventListener(PlaceEvent::REMOVE_PROJECT, this, &CalendarViewModule::onStoreChange);
    Messenger::removeEventListener(EventType::TIME_FORMAT_CHANGED, this, &CalendarViewModule::onClockChange);
    for (const Ref<DisplayObject>& button :
         {Ref<DisplayObject>(_upPanel->btnTrash()), Ref<DisplayObject>(_upPanel->btnAction()),
          Ref<DisplayObject>(_upPanel->btnCancel()), Ref<DisplayObject>(_upPanel->btnShowFiles)})
        button->off(MouseEvent::CLICK, this);
    _upPanel->btnUp()->off(MouseEvent::MOUSE_DOWN, this);
}

void CalendarViewModule::changeLocation(const Selection& selection) {
    const struct {
        Ref<Place> place;
        DataType type;
    } levels[] = {{Ref<Place>(selection.task), DataType::FILE},
                  {Ref<Place>(selection.project), DataType::PROJECT},
                  {Ref<Place>(selection.company), DataType::COMPANY},
                  {Ref<Place>(selection.account), DataType::ACCOUNT}};
    for (const auto& level : levels)
        if (level.place)
            return setParent(level.place->id, level.type, true);
    setParent(0, DataType::NONE, true);
}

void CalendarViewModule::activate() {
    PlacePage::activate();
    setParent(_savedId, _savedType);
    _calendar->setReferenceDate(accountToday());
    updateStyle();
    setSize(width(), height());
}

void CalendarViewModule::deactivate() {
    PlacePage::deactivate();
}

void CalendarViewModule::setSize(double width, double height) {
    PlacePage::setSize(width, height);
    if (!_calendar)
        return;
    _calendar->setSize(std::max(width - CALENDAR_MARGIN, 0.0), std::max(height - CALENDAR_TOP - CALENDAR_MARGIN, 0.0));
    _upPanel->setSize(width, CalendarUpPanel::BAR_HEIGHT);
}

void CalendarViewModule::setParent(Id id, DataType type, bool check) {
    if (check && id == _savedId && type == _savedType)
        return;
    _savedId = id;
    _savedType = type;
    if (!active())
        return;
    _parentId = id;
    _parentType = type;
    refresh();
}

void CalendarViewModule::refresh() {
    const Ref<Place> place = findPlace(_parentType, _parentId);
    setRole(place ? place->role : UserRole::VIEWER);
    refreshToolbar(place);
    _calendar->setReferenceDate(accountToday());
    _editing->editWindow()->setParentType(std::string(wireWord(_parentType)));
    _editing->editWindow()->setParentId(_parentId);
    showItems();
    const bool timeList = _parentType != DataType::COMPANY;
    _calendar->style()->dayCalendar_ShowTimeList = timeList;
    _calendar->style()->weekCalendar_ShowTimeList = timeList;
    updateStyle();
}

bool CalendarViewModule::isShown(const CalendarRecord& record) const {
    return record.showsInCalendar() && record.parentType() == _parentType && record.parentId() == _parentId &&
           (!_isHideFiles || record.targetType() != DataType::TASK) &&
           CalendarDataManager::isShowCalendarByTargetTypeAndTargetId(record.targetType(), record.targetId());
}

void CalendarViewModule::showItems() {
    _repeaters.clear();
    _shown.clear();
    if (findPlace(_parentType, _parentId))
        for (const CalendarRecord& record : CalendarRecords(CalendarDataManager::calendarTasks())) {
            if (!isShown(record))
                continue;
            const Ref<TaskItemVO> item = record.isFolder() ? folderItem(record) : CalendarItems::objectToTask(record);
            (item->data["repeated"].truthy() ? _repeaters : _shown).push_back(item);
        }
    _calendar->setTasks(_shown);
}

Ref<TaskItemVO> CalendarViewModule::folderItem(const CalendarRecord& record) const {
    const Ref<TaskItemVO> item = CalendarItems::objectToTask(record);
    item->allDay = true;
    for (const CalendarRecord& child :
         CalendarDataManager::getTasksByParentTypeAndId(record.targetType(), record.targetId())) {
        if (!CalendarDataManager::isShowCalendarByTargetTypeAndTargetId(child.targetType(), child.targetId()))
            continue;
        const Ref<TaskItemVO> sub = CalendarItems::objectToTask(child);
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
    if (role != UserRole::NONE)
        _calendar->style()->allowEdit = canEdit(role);
}

void CalendarViewModule::setIsHideFiles(bool hide) {
    if (hide == _isHideFiles)
        return;
    _isHideFiles = hide;
    setParent(_savedId, _savedType);
}

void CalendarViewModule::updateStyle() {
    _calendar->style()->dateFormat = clockFormat();
    _calendar->updateStyle();
}

void CalendarViewModule::onStoreChange() {
    setParent(_savedId, _savedType);
}

void CalendarViewModule::onClockChange() {
    _calendar->setReferenceDate(accountToday());
    updateStyle();
    _editing->editWindow()->setDateFormat(static_cast<int>(clockFormat()));
}

Ref<Place> CalendarViewModule::findPlace(DataType type, Id id) {
    return type == DataType::FILE ? Ref<Place>() : CalendarDataManager::getTargetFromTypeAndId(type, id);
}

int CalendarViewModule::scrollState(CalendarType view) const {
    const auto found = _scrollStates.find(view);
    return found == _scrollStates.end() ? 0 : found->second;
}

void CalendarViewModule::setScrollState(CalendarType view, int gridTop) {
    _scrollStates[view] = gridTop;
}

bool CalendarViewModule::showsProjectsHint() const {
    return _parentType == DataType::COMPANY;
}

Date CalendarViewModule::toAccountTime(Date date) const {
    return DateUtils::convertNewDateToUserAccountTimezone(date);
}

} // namespace qb
