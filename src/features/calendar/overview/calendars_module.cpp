/*
 * Shows an account's calendars as a grid of tiles and carries out the toolbar's action on the
 * selected ones. The navigator's selection sets the place, and while the page is active a change
 * of place or store runs applyPlace(), which rebuilds the tiles from the store's records. The
 * toolbar's mode is copied to each tile; the tiles answer with SELECT, which opens a workspace in
 * normal mode and otherwise shows or hides the action button. Since tiles are rebuilt so readily,
 * a selection lasts only until the next change.
 */
#include "features/calendar/overview/calendars_module.h"

#include "base/messenger.h"
#include "base/text.h"
#include "features/calendar/calendar_create_window.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_delete_tasks_or_projects.h"
#include "features/calendar/calendar_export.h"
#include "features/calendar/calendar_place.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/overview/calendar_module_calendar.h"
#include "features/calendar/overview/calendar_module_container.h"
#include "features/calendar/overview/calendar_module_modes.h"
#include "features/calendar/overview/calendars_up_panel.h"
#include "features/navigator/data_menu.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/users/account_permition_rules.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/path_label.h"
#include "ui/core/text_field.h"
#include "ui/windows/dialog.h"

namespace qb {
namespace {

using namespace calendar_modes;

constexpr double GRID_TOP = CalendarsUpPanel::RULE_Y;
constexpr double WATERMARK_SIZE = 34;
constexpr Color WATERMARK_COLOR = AppColors::GRAY_9;
constexpr double WATERMARK_ALPHA = 0.1;
constexpr int FOLDER_QUESTION_WIDTH = 250;

// Without a navigator the selection is an empty one, so callers need no check of their own.
Selection navigatorSelection() {
    const Ref<DataMenu> navigator = DataMenu::current();
    return navigator ? navigator->selection() : Selection{};
}

/// A workspace or project that is a folder of files as well as a calendar.
bool isLinkedFolder(const CalendarRecord& record) {
    if (!record.hasTarget())
        return false;
    const DataType type = record.targetType();
    if (type != DataType::COMPANY && type != DataType::PROJECT)
        return false;
    // findItem() passes over workspaces that are not calendars, so a folder without a calendar
    // does not count here.
    const Ref<Place> target = CalendarsModule::findItem(type, record.targetId());
    return target && target->isFile;
}

} // namespace

void CalendarsModule::build() {
    PlacePage::build();
    _watermark = add<TextField>(AppFontNames::ARIAL, WATERMARK_SIZE, WATERMARK_COLOR);
    _watermark->setText(WATERMARK);
    _watermark->setAlpha(WATERMARK_ALPHA);
    _watermark->setMouseEnabled(false);
    // Added after the watermark, as the grid is, so both are drawn above it.
    _upPanel = add<CalendarsUpPanel>();
    _grid = add<CalendarModuleContainer>();
    _grid->setY(GRID_TOP);
    Messenger::addEventListener(DataMenuEvent::CHANGE_TAB_NAME, this, &CalendarsModule::refreshTitle);
    // Comes last because it attaches listeners to the panel and the grid made above.
    create();
}

void CalendarsModule::create() {
    for (const auto& name : CalendarPlace::NAVIGATOR_EVENTS)
        Messenger::addEventListener(name, this, &CalendarsModule::changeLocation);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, this, &CalendarsModule::onStoreChange);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, this, &CalendarsModule::onStoreChange);
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this, &CalendarsModule::onStoreChange);
    // A calendar whose workspace arrives after it gets its tile then.
    Messenger::addEventListener(PlaceEvent::ADD_COMPANY, this, &CalendarsModule::onStoreChange);
    // Companies matter as much as records here: buildTiles() asks whether a record's target may be
    // shown, and the answer can change when a workspace comes or goes.
    Messenger::addEventListener(PlaceEvent::REMOVE_COMPANY, this, &CalendarsModule::onStoreChange);
    _upPanel->on(Event::CHANGE, this, &CalendarsModule::onModeChange);
    _upPanel->on(Event::COMPLETE, this, &CalendarsModule::onAction);
    _upPanel->btnUp()->on(MouseEvent::MOUSE_DOWN, this, &CalendarsModule::goUp);
    _grid->on(CalendarModuleContainer::EVENT_ADD_CALENDAR, this, &CalendarsModule::addCalendar);
}

// Mirrors create() one for one. A listener added there needs its counterpart here, or the
// messenger would go on calling a closed page.
void CalendarsModule::close() {
    for (const auto& name : CalendarPlace::NAVIGATOR_EVENTS)
        Messenger::removeEventListener(name, this, &CalendarsModule::changeLocation);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, this, &CalendarsModule::onStoreChange);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, this, &CalendarsModule::onStoreChange);
    Messenger::removeEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this, &CalendarsModule::onStoreChange);
    Messenger::removeEventListener(PlaceEvent::ADD_COMPANY, this, &CalendarsModule::onStoreChange);
    Messenger::removeEventListener(PlaceEvent::REMOVE_COMPANY, this, &CalendarsModule::onStoreChange);
    _upPanel->off(Event::CHANGE, this);
    _upPanel->off(Event::COMPLETE, this);
    _upPanel->btnUp()->off(MouseEvent::MOUSE_DOWN, this);
    _grid->off(CalendarModuleContainer::EVENT_ADD_CALENDAR, this);
}

void CalendarsModule::activate() {
    PlacePage::activate();
    // While the page was inactive, store changes were passed over, so the place is read and the
    // tiles are built afresh.
    readPlace();
}

void CalendarsModule::readPlace() {
    changeLocation(navigatorSelection());
}

void CalendarsModule::changeLocation(const Selection& selection) {
    const CalendarPlace place = CalendarPlace::of(selection);
    // The place is remembered even when the page is inactive; only the drawing waits.
    _placeType = place.type;
    _placeId = place.id;
    if (active())
        applyPlace();
}

// Looks up accounts directly, but workspaces and projects only within companies that are
// calendars. Any other type, or an id not found, gives null.
Ref<Place> CalendarsModule::findItem(DataType type, Id id) {
    if (type == DataType::ACCOUNT)
        return DataBase::getAccount(id);
    for (const Ref<Company>& company : DataBase::companies()) {
        if (!company->isCalendar)
            continue;
        if (type == DataType::COMPANY && company->id == id)
            return company;
        if (type == DataType::PROJECT)
            for (const Ref<Project>& project : company->projects)
                if (project->id == id)
                    return project;
    }
    return nullptr;
}

void CalendarsModule::refreshTitle() {
    const Ref<Place> item = findItem(_placeType, _placeId);
    // An unknown place leaves the earlier role and title standing.
    if (!item)
        return;
    _upPanel->setRole(std::string(wireWord(item->role)));
    _upPanel->positionLable->setText(CalendarDataManager::getTitleFromParentTypeAndId(_placeType, _placeId));
}

void CalendarsModule::onStoreChange() {
    if (active())
        applyPlace();
}

// The old tiles leave the grid before buildTiles() clears _tiles and fills both again.
void CalendarsModule::applyPlace() {
    refreshTitle();
    _grid->removeAll();
    buildTiles();
}

void CalendarsModule::buildTiles() {
    _tiles.clear();
    const Ref<Place> item = findItem(_placeType, _placeId);
    // One right governs two things: showing the add tile and renaming calendars. A place that
    // isn't found grants neither.
    const bool mayAdd = item && AccountPermitionRules::canAddCompany(item->role);
    std::vector<Ref<DisplayObject>> tiles;
    // Loops over a list of its own, so changes to the store's list do not disturb the loop.
    for (const CalendarRecord& record : CalendarRecords(CalendarDataManager::calendarTasks())) {
        // Keeps the records that hang directly from this account and whose target may be shown;
        // the tasks inside a calendar have other parents and are passed over.
        if (record.parentType() != DataType::ACCOUNT || record.parentId() != _placeId ||
            !CalendarDataManager::isShowCalendarByTargetTypeAndTargetId(record.targetType(), record.targetId()))
            continue;
        const auto tile = make<CalendarModuleCalendar>(record);
        // A new tile takes the page's mode, so a rebuild in the middle of a mode keeps the
        // markers, though not the selection.
        tile->setMode(_mode);
        tile->setMayRename(mayAdd);
        // Captures a plain pointer because the tile owns this handler; a counted reference in it
        // would keep the tile alive for good.
        tile->on(Event::SELECT, this, [this, tile = tile.get()] { onTileSelect(*tile); });
        _tiles.push_back(tile);
        tiles.push_back(tile);
    }
    if (_placeType == DataType::ACCOUNT) {
        // Must come before removeAll(), which puts the add tile back only if it is set to be
        // shown, and before addItems(), which appends behind it.
        _grid->setShowAddCalendar(mayAdd);
        // Shown or not, the add tile must stand first.
        _grid->removeAll();
    }
    _grid->addItems(tiles);
    // New tiles start unselected, so there is nothing to act on yet.
    _upPanel->btnAction()->setVisible(false);
}

void CalendarsModule::setMode(std::string_view mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    // Passing the mode on also clears each tile's selection, which is why onModeChange() hides the
    // action button.
    for (const Ref<CalendarModuleCalendar>& tile : _tiles)
        tile->setMode(mode);
}

void CalendarsModule::onModeChange() {
    setMode(_upPanel->mode());
    _upPanel->btnAction()->setVisible(false);
}

void CalendarsModule::onTileSelect(CalendarModuleCalendar& tile) {
    // In normal mode tiles have no marker, so the click after the press announces nothing and the
    // workspace opens once, on the press.
    if (_mode == MODE_NORMAL)
        return openWorkspace(tile.task());
    // All tiles are asked, not just the one that spoke: clearing one of two selected tiles must
    // leave the button visible.
    const bool any = std::ranges::any_of(_tiles, [](const auto& each) { return each->selected(); });
    _upPanel->btnAction()->setVisible(any);
}

// Tries the calendar workspaces first and then the whole database. When neither knows the id,
// nothing happens.
void CalendarsModule::openWorkspace(const CalendarRecord& record) {
    Ref<Place> workspace = findItem(DataType::COMPANY, record.targetId());
    if (!workspace)
        workspace = DataBase::getCompany(record.targetId());
    if (workspace)
        dispatchEvent(GOTO_COMPANY, GotoRequest{workspace, GotoRequest::View::CALENDAR});
}

// The records come in grid order, as copies in a list that stays valid when the tiles are rebuilt.
CalendarRecords CalendarsModule::selectedRecords() const {
    CalendarRecords records;
    for (const Ref<CalendarModuleCalendar>& tile : _tiles)
        if (tile->selected())
            records.push_back(tile->task());
    return records;
}

// The toolbar announces the action while its mode is still the action's.
void CalendarsModule::onAction() {
    // Collected before anything runs, since the actions can change the store and so replace the
    // tiles.
    const CalendarRecords records = selectedRecords();
    if (_mode == MODE_DOWNLOAD)
        download(records);
    else if (_mode == MODE_STAR)
        star(records);
    else if (_mode == MODE_DELETE)
        remove(records);
}

void CalendarsModule::download(const CalendarRecords& records) {
    // The export starter may be unset, in which case the action does nothing. _exporter holds on
    // to what it returns.
    if (CalendarExport::start && !records.empty())
        _exporter = CalendarExport::start(records);
}

// Flips the mark of each record, as a tile is selected in star mode when its mark is to change. Of
// three records only the third carries the callback, so that readPlace() is asked for once and not
// three times.
void CalendarsModule::star(const CalendarRecords& records) {
    for (std::size_t index = 0; index < records.size(); ++index) {
        CalendarRecord record = records[index];
        record.setMarked(!record.marked());
        const bool last = index + 1 == records.size();
        CalendarDataManager::changeTask(record, last ? Callback<>{this, &CalendarsModule::readPlace} : Callback<>{});
    }
}

// Deletes the records, asking first about linked folders if there are any. With three records of
// which two are linked, the question speaks of 2 folders, but the answer applies to the whole
// list.
void CalendarsModule::remove(const CalendarRecords& records) {
    if (records.empty())
        return;
    const auto folders = std::ranges::count_if(records, &isLinkedFolder);
    // Captures the records by value because the dialog's answer can come after this method has
    // returned.
    const auto deleteAll = [records](RemoveFolders removeFolders) {
        make<CalendarDeleteTasksOrProjects>(records, AllowGoogle::NO, removeFolders);
    };
    // No question is put when no folder is linked or the dialog flag is set; the calendars then go
    // and their folders stay.
    if (folders == 0 || Dialog::isDeletedDialog)
        return deleteAll(RemoveFolders::NO);
    const std::string question = folders == 1 ? std::string("Delete attached Folder to this Workspace Calendar?")
                                              : concat("Delete the ", folders, " linked folders?");
    // Both answers delete the calendars. "No" spares just the folders, so it is not a way to
    // cancel.
    Dialog::show(escaped(question), {this, [deleteAll] { deleteAll(RemoveFolders::YES); }},
                 {this, [deleteAll] { deleteAll(RemoveFolders::NO); }},
                 {.width = FOLDER_QUESTION_WIDTH, .okLabel = "Yes", .cancelLabel = "No"});
}

void CalendarsModule::addCalendar() {
    const auto dialog = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_CALENDAR);
    // The new calendar is created under the place shown now; the type travels as its wire word,
    // the id as it is.
    dialog->parentType = std::string(wireWord(_placeType));
    dialog->parentId = _placeId;
    dialog->show();
}

void CalendarsModule::goUp() {
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->goLevelUpHandler();
}

void CalendarsModule::setSize(double width, double height) {
    PlacePage::setSize(width, height);
    // A size may be set before build() has made the parts, and there is nothing to arrange then.
    if (!_upPanel)
        return;
    _upPanel->setSize(width, CalendarsUpPanel::TOOL_ROW_HEIGHT);
    _grid->setWidth(width);
    // A page lower than the toolbar gives the grid a height of 0, not a negative one.
    _grid->setHeight(std::max(0.0, height - GRID_TOP));
    // Centred along the bottom edge, with x rounded to a whole pixel.
    _watermark->setPosition(std::round((width - _watermark->width()) / 2), height - _watermark->height());
}

} // namespace qb
