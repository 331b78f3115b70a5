/*
 * Shows the activity feed of the place selected in the navigator. A change of selection goes
 * through setTarget(), a change of the store or calendar through reload(), which first rebuilds
 * _tasks; both lead to showPlace(), which derives the period from the filter bar and refills the
 * list. _savedType and _savedId hold the place asked for, even while the page is hidden, and
 * _parentType and _parentId the place last shown. Clicks on entries leave as GOTO events, and
 * transfers are stopped after a confirmation.
 */
#include "features/activity/activity_module.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "features/activity/activity_records.h"
#include "features/activity/ui/activity_content_shower.h"
#include "features/activity/ui/activity_list_renderer_event.h"
#include "features/activity/ui/activity_title_panel.h"
#include "features/activity/ui/activity_up_panel.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/navigator/data_menu.h"
#include "features/transfers/file_loader_item_vo.h"
#include "features/transfers/files_load_manager.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/icon_button.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/dialog.h"
#include "ui/windows/tool_tip_manager.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr double BAR_HEIGHT = 50;
constexpr double WATERMARK_SIZE = 90;
constexpr double WATERMARK_ALPHA = 0.06;

struct UpToolTip {
    DataType type;
    std::string_view text;
};
constexpr UpToolTip UP_TOOL_TIPS[] = {{DataType::ACCOUNT, "Back to Accounts"},
                                      {DataType::COMPANY, "Back to Workspaces"},
                                      {DataType::PROJECT, "Back to Projects"}};

// Day limits follow the user's local calendar: at 15:30 local time this gives 00:00 of the same
// day.
double todayMidnight() {
    const Date now = Date::now();
    return Date::local(now.fullYear(), now.month(), now.date()).time();
}

// Names what the selected level holds, so the deepest selection is tested first: a project inside
// a company gives "FILES".
std::string watermarkOf(const Selection& selection) {
    if (selection.project)
        return "FILES";
    if (selection.company)
        return "PROJECTS";
    return selection.account ? "WORKSPACE" : "ACCOUNT";
}

// The fixed handler type lets events with different payloads share a reload() that takes no
// arguments.
template <class Event> void listenForRebuild(ActivityModule* page, Event name, void (ActivityModule::*reload)()) {
    Messenger::addEventListener(name, page, reload);
}

} // namespace

void ActivityModule::build() {
    _currentPlaceTextField = add<TextField>(AppFontNames::ARIAL, WATERMARK_SIZE, AppColors::WHITE, true);
    _currentPlaceTextField->setAlpha(WATERMARK_ALPHA);
    _currentPlaceTextField->setMouseEnabled(false);
    _upPanel = make<ActivityUpPanel>();
    _upPanel->setHAlign(LayoutTypes::JUSTIFY);
    _upPanel->setFixedHeight(BAR_HEIGHT);
    _titlePanel = make<ActivityTitlePanel>();
    _titlePanel->setHAlign(LayoutTypes::JUSTIFY);
    _titlePanel->setFixedHeight(ActivityTitlePanel::HEIGHT);
    _shower = make<ActivityContentShower>();
    _shower->setHAlign(LayoutTypes::JUSTIFY);
    _shower->setVAlign(LayoutTypes::JUSTIFY);
    _column = add<VBox>();
    _column->setElements({_upPanel, _titlePanel, _shower});
    _upPanel->on(ActivityUpPanel::CHANGE_TYPE, this, &ActivityModule::onFilterChange);
    _upPanel->btnUp()->on(MouseEvent::MOUSE_DOWN, this, &ActivityModule::onLevelUp);
    _shower->on(ActivityListRendererEvent::ACTIVITY_ITEM_DOWN, this, &ActivityModule::onItemDown);
    _shower->on(ActivityListRendererEvent::ACTIVITY_ITEM_CANCEL, this, &ActivityModule::onItemCancel);
    _shower->on(ActivityListRendererEvent::ACTIVITY_PROGRESS_FINISHED, this, &ActivityModule::onProgressFinished);
    // The entries are built when the page is first shown.
    subscribe();
}

void ActivityModule::subscribe() {
    for (const auto event : {DataMenuEvent::CHANGE_SELECTED_ACCOUNT, DataMenuEvent::CHANGE_SELECTED_COMPANY,
                             DataMenuEvent::CHANGE_SELECTED_PROJECT, DataMenuEvent::CHANGE_SELECTED_TASK})
        Messenger::addEventListener(event, this, &ActivityModule::changeLocation);
    // These are heard while the page is hidden too; reload() then returns at once, and activate()
    // catches up.
    listenForRebuild(this, PlaceEvent::ADD_TASK, &ActivityModule::reload);
    listenForRebuild(this, PlaceEvent::REMOVE_TASK, &ActivityModule::reload);
    listenForRebuild(this, PlaceEvent::ADD_PROJECT, &ActivityModule::reload);
    listenForRebuild(this, PlaceEvent::REMOVE_PROJECT, &ActivityModule::reload);
    listenForRebuild(this, PlaceEvent::ADD_COMPANY, &ActivityModule::reload);
    listenForRebuild(this, PlaceEvent::REMOVE_COMPANY, &ActivityModule::reload);
    listenForRebuild(this, CalendarTaskEvent::CALENDAR_TASKS_ADD, &ActivityModule::reload);
    listenForRebuild(this, CalendarTaskEvent::CALENDAR_TASK_CHANGE, &ActivityModule::reload);
    listenForRebuild(this, CalendarTaskEvent::CALENDAR_TASKS_REMOVE, &ActivityModule::reload);
    Messenger::addEventListener(DataMenuEvent::CHANGE_TAB_NAME, this, &ActivityModule::refreshTitle);
}

void ActivityModule::changeLocation(const Selection& selection) {
    if (!selection.account) {
        setTarget(0, DataType::NONE, true);
    } else {
        // The deepest selected place wins: with an account, a company and a project set and no
        // task, the project is shown.
        const Ref<Place> place = selection.task      ? Ref<Place>(selection.task)
                                 : selection.project ? Ref<Place>(selection.project)
                                 : selection.company ? Ref<Place>(selection.company)
                                                     : Ref<Place>(selection.account);
        setTarget(place->id, place->itemType, true);
    }
    _currentPlaceTextField->setText(watermarkOf(selection));
    draw();
}

void ActivityModule::setTarget(Id id, DataType type, bool check) {
    // Stored before any return, so a hidden page opens the right place when activate() reloads it.
    _savedType = type;
    _savedId = id;
    // Compares with the place last shown, so selecting it again does not rebuild the list.
    // reload() passes false, because the entries may have changed.
    if (check && type == _parentType && id == _parentId)
        return;
    if (!_active)
        return;
    const Ref<Place> place = nodeOf(type, id);
    // The place is not in the store: the bar falls back to the viewer role, and the list stays
    // untouched.
    if (!place)
        return _upPanel->setRole("viewer");
    _upPanel->setRole(std::string(wireWord(place->role)));
    showPlace(place);
}

Ref<Place> ActivityModule::nodeOf(DataType type, Id id) const {
    return ActivityRecords::getTargetFromTypeAndId(DataBase::accounts(), type, id);
}

void ActivityModule::showPlace(const Ref<Place>& place) {
    // Set first, as refreshTitle() reads both members.
    _parentType = place->itemType;
    _parentId = place->id;
    // Worked out anew each time, so a page left open over midnight moves on at its next refresh.
    _period = periodOf(*_upPanel, todayMidnight());
    if (_upPanel->type() == ActivityUpPanel::RANGE)
        _upPanel->showRange(true);
    refreshTitle();
    fillList(*place);
    const auto tip = std::ranges::find(UP_TOOL_TIPS, place->itemType, &UpToolTip::type);
    if (tip != std::end(UP_TOOL_TIPS))
        ToolTipManager::registerToolTip(_upPanel->btnUp(), std::string(tip->text));
}

// Gives the start, the end and today's midnight. With today 10 May, seven days run from 4 May
// 00:00 to 11 May 00:00: six days back plus today. A type without a branch, the transfer view
// included, gets today alone.
ActivityPeriod ActivityModule::periodOf(const ActivityUpPanel& bar, double midnight) {
    const std::string& type = bar.type();
    const double end = midnight + DAY_MILLISECONDS;
    if (type == ActivityUpPanel::LAST_7_DAYS)
        return {midnight - 6 * DAY_MILLISECONDS, end, midnight};
    if (type == ActivityUpPanel::LAST_14_DAYS)
        return {midnight - 13 * DAY_MILLISECONDS, end, midnight};
    if (type == ActivityUpPanel::RANGE)
        return {bar.startDateNumber(), bar.endDateNumber() + DAY_MILLISECONDS, midnight};
    return {midnight, end, midnight};
}

void ActivityModule::fillList(const Place& place) {
    _shower->removeAll();
    if (_upPanel->type() == ActivityUpPanel::UPLOAD_DOWNLOAD)
        return _shower->addItems(ActivitySelection::ofTransfers(_tasks, place));
    ActivitySelection::Result selected = ActivitySelection::ofPeriod(_tasks, DataBase::accounts(), place, _period);
    // Files held back from the list are watched, so that they can be added one by one once their
    // upload ends.
    watchHeldBack(selected.heldBack);
    _shower->addItems(selected.listed);
}

void ActivityModule::watchHeldBack(const Tasks& files) {
    for (const Ref<Task>& file : files)
        file->addHandler(this, &ActivityModule::onTaskChangeUploadStatus, "changeStatus");
}

// A file whose upload has ended joins a period view of a place that holds it.
void ActivityModule::onTaskChangeUploadStatus(const Ref<Task>& file) {
    // The handler hears changes of status, but only NONE means that the upload is over. The
    // transfer view has its own selection and takes no entry from here.
    if (file->realUploadStatus() != RealUploadStatus::NONE || _upPanel->type() == ActivityUpPanel::UPLOAD_DOWNLOAD)
        return;
    // The page may have moved to another place since the handler was added, so the file is tested
    // against the one shown now.
    const Ref<Place> place = nodeOf(_parentType, _parentId);
    if (!place)
        return;
    const Ref<ActivityItem> fresh = ActivityRecords::taskToObject(file);
    if (!ActivitySelection::joinsAfterUpload(*fresh, _shower->items(), *place, _period))
        return;
    // Normally a selection writes dateType; this entry is added past it.
    fresh->dateType = ActivitySelection::dateTypeOf(fresh->created, _period.todayMidnight);
    _shower->addItems({fresh});
}

void ActivityModule::refreshTitle() {
    if (_parentType != DataType::NONE)
        _titlePanel->setLable(CalendarDataManager::getTitleFromParentTypeAndId(_parentType, _parentId));
}

void ActivityModule::reload() {
    if (!_active)
        return;
    // Rebuilt before the list is refilled, because both selections in fillList() draw on _tasks.
    _tasks = ActivityRecords::parseDataToTasks(DataBase::accounts(), CalendarDataManager::calendarTasks());
    setTarget(_savedId, _savedType, false);
}

void ActivityModule::activate() {
    // The base call goes first, since reload() does nothing while _active is false.
    PlacePage::activate();
    reload();
}

void ActivityModule::deactivate() {
    PlacePage::deactivate();
    _upPanel->hideRange();
}

void ActivityModule::close() {
    Messenger::removeEventListeners(this);
    _upPanel->off(this);
    _upPanel->btnUp()->off(this);
    _shower->off(this);
    _shower->removeAll();
}

void ActivityModule::onFilterChange() {
    // A new filter leaves the entries as they are, so only the period and the list are renewed,
    // without parsing the store again.
    if (const Ref<Place> place = nodeOf(_parentType, _parentId))
        showPlace(place);
}

void ActivityModule::onLevelUp() {
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->goLevelUpHandler();
}

void ActivityModule::onItemDown(const Ref<ActivityItem>& item) {
    GotoRequest request;
    if (item->type == ActivityItem::CALENDAR) {
        const CalendarRecord record = CalendarDataManager::getCalendarTaskById(item->id);
        // A record that is gone counts as not Gantt, and its field is not read.
        const bool gantt = record && record["showInOther"].toNumber() == 2;
        request.view = gantt ? GotoRequest::View::GANTT : GotoRequest::View::CALENDAR;
    }
    // The parent stands in only for an entry without a target. A target that is not in the store
    // is not replaced, and the click then does nothing.
    const bool hasTarget = item->targetType != DataType::NONE && item->targetId != 0;
    request.item = hasTarget ? nodeOf(item->targetType, item->targetId) : nodeOf(item->parentType, item->parentId);
    if (!request.item)
        return;
    // The place found decides the event, not the entry's type: an entry whose target is a project
    // goes out as GOTO_PROJECT.
    static constexpr std::pair<DataType, EventName<GotoRequest>> GOTO[] = {{DataType::ACCOUNT, GOTO_ACCOUNT},
                                                                           {DataType::COMPANY, GOTO_COMPANY},
                                                                           {DataType::PROJECT, GOTO_PROJECT},
                                                                           {DataType::TASK, GOTO_TASK}};
    for (const auto& [type, name] : GOTO)
        if (request.item->itemType == type)
            return void(dispatchEvent(name, request));
}

void ActivityModule::onItemCancel(const Ref<ActivityItem>& item) {
    const bool uploading = item->dateType == ActivityItem::UPLOADING;
    if (!uploading && item->dateType != ActivityItem::DOWNLOADING)
        return;
    // Held while the dialog is open; confirming takes it, and declining clears it.
    _actionItem = item;
    Dialog::show(uploading ? RichText("Do you want to stop uploading item?")
                           : RichText("Do you want to stop downloading item?"),
                 {this, &ActivityModule::stopTransfer}, {this, [this] { _actionItem = nullptr; }});
}

void ActivityModule::stopTransfer() {
    // Taken and cleared in one step, so a second confirmation finds nothing to stop.
    const Ref<ActivityItem> item = std::exchange(_actionItem, {});
    if (!item)
        return;
    // Looked up again, as the file may have been removed while the dialog was open.
    const Ref<Task> file = DataBase::getTask(item->targetId);
    if (!file)
        return;
    // Stopping an upload discards the file itself: it leaves the navigator, and the server is
    // asked to remove it.
    if (item->dateType == ActivityItem::UPLOADING) {
        if (const Ref<DataMenu> navigator = DataMenu::current())
            navigator->removeData(file);
        amfService().addRequest(AMFServiceMethod::REMOVE_TASK, {}, {}, file->id);
        return reload();
    }
    const FilesLoadManager::Requests& queue = FilesLoadManager::files();
    const auto download = std::ranges::find_if(
        queue, [&](const Ref<FileLoaderItemVO>& request) { return request->vars.toId() == file->id; });
    // The download may have left the queue while the question stood.
    if (download == queue.end())
        return;
    FilesLoadManager::kill(*download);
    file->setHasActiveDownload(false);
    file->setActiveDownloadProgress(0);
    reload();
}

void ActivityModule::onProgressFinished(const Ref<ActivityItem>& item) {
    // The entry reported may be another object than the one in _tasks, so the match goes by file
    // id.
    const auto own = std::ranges::find_if(_tasks, [&](const Ref<ActivityItem>& entry) {
        return entry->targetType == DataType::TASK && entry->targetId == item->targetId;
    });
    if (own == _tasks.end() || !(*own)->task)
        return;
    // Refreshes that entry in place, so the rest of _tasks need not be parsed again before the
    // refill.
    ActivityRecords::taskToObject((*own)->task, *own);
    if (const Ref<Place> place = nodeOf(_parentType, _parentId))
        showPlace(place);
}

std::string ActivityModule::watermark() const {
    return _currentPlaceTextField->text();
}

void ActivityModule::draw() {
    _column->setSize(_width, _height);
    // Centred and rounded to a whole unit: a width of 800 and a text of 301 give 249.5, rounded to
    // 250. Vertically the text rests on the bottom edge.
    _currentPlaceTextField->setPosition(std::round((_width - _currentPlaceTextField->width()) / 2),
                                        _height - _currentPlaceTextField->height());
}

} // namespace qb
