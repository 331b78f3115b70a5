/*
 * Keeps the user's place in a tree of accounts, companies, projects and files, and announces its
 * changes. Picks in a tab and selections made by code meet in `cascade`, which clears the deeper
 * levels, takes the tab's choice into `_selected` through `adopt` and announces it unless that
 * level's flag is raised. A new choice also refills the next tab, at once or, while that tab is
 * open, once it has closed or its list is needed. A file's page opens only when `refreshTask` has
 * its answer. `build` must run before anything that touches a level, since it creates `_levels`.
 */
#include "features/navigator/data_menu.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/channel.h"
#include "features/navigator/cloud/dropbox_get_size_util.h"
#include "features/navigator/levels/add_forms.h"
#include "features/navigator/levels/level_renamer.h"
#include "features/navigator/levels/level_stack.h"
#include "features/navigator/levels/place_removal.h"
#include "features/navigator/levels/start_place.h"
#include "features/workplace/module_manager.h"
#include "model/events/contact_list_event.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/places/task.h"
#include "model/settings/local_so.h"
#include "model/users/user.h"
#include "model/utils/data_utils.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"
#include "platform/system/device/page_bridge.h"

namespace qb {
namespace {

// The position in this array is the level number used throughout, so `LEVEL_EVENTS` and the flags
// in `isSuppressed` must keep the same order.
constexpr std::array LEVEL_TYPES{DataType::ACCOUNT, DataType::COMPANY, DataType::PROJECT, DataType::TASK};
constexpr std::array LEVEL_EVENTS{DataMenuEvent::CHANGE_SELECTED_ACCOUNT, DataMenuEvent::CHANGE_SELECTED_COMPANY,
                                  DataMenuEvent::CHANGE_SELECTED_PROJECT, DataMenuEvent::CHANGE_SELECTED_TASK};
/// While one of these is in front, a change of place does not bring FILES forward.
constexpr std::array<std::string_view, 5> STAYING_MODULES{ModuleType::ACTIVITY, ModuleType::CALENDAR,
                                                          ModuleType::ACCOUNTS, ModuleType::FILES, ModuleType::DESKTOP};

// Set by `build` and emptied by `close`. Being weak, it does not keep the navigator alive, so
// `current` can return null.
Weak<DataMenu> currentNavigator;

/// Raises a flag, and gives it its earlier value back at the end of the scope.
class Borrowed {
public:
    // With `raise` false the flag keeps its value. Scopes may nest: if an outer one has raised the
    // flag, an inner one puts back true, not false, and the outer silence holds.
    explicit Borrowed(bool& flag, bool raise = true) : _flag(flag), _before(std::exchange(flag, flag || raise)) {}
    ~Borrowed() { _flag = _before; }
    Borrowed(const Borrowed&) = delete;

private:
    bool& _flag;
    bool _before;
};

// The account level is 0, so a missing level needs a value of its own; callers test for presence,
// not for zero.
std::optional<std::size_t> levelOf(DataType type) {
    const int index = indexOf(LEVEL_TYPES, type);
    return index < 0 ? std::nullopt : std::optional<std::size_t>(index);
}

// A vector of `Ref<Account>` does not convert to one of `Ref<Place>`, so the items are converted
// one by one, in the same order.
template <class T> Places asPlaces(const std::vector<Ref<T>>& items) {
    return {items.begin(), items.end()};
}

Places childrenOf(const Ref<Place>& parent) {
    if (const Ref<Account> account = parent.as<Account>())
        return asPlaces(account->companies);
    if (const Ref<Company> company = parent.as<Company>())
        return asPlaces(company->projects);
    if (const Ref<Project> project = parent.as<Project>())
        return asPlaces(project->tasks);
    return {};
}

Id idOf(const Ref<Place>& place) {
    return place ? place->id : 0;
}

// Runs for each place that `cascade` ends on, announced or not, but the channel is called only
// when the place carries a mark.
void markSeen(const Ref<Place>& place) {
    // A file's comments stay unseen until they are scrolled to, so only two of its marks go.
    if (place->isChanged() || place->isNew())
        Channel::feedDelete(*place, place.is<Task>() ? Channel::seenFileColors() : std::vector<std::string>{});
    DataUtils::validateStatus(place);
}

void showInFiles(const ModuleLocation& location) {
    const bool needSelectBlog = !contains(STAYING_MODULES, ModuleManager::getSelectedModuleType());
    ModuleManager::newModule(ModuleType::BLOG, location, needSelectBlog);
}

} // namespace

DataMenu::DataMenu(Accounts items) : _accounts(std::move(items)) {}

Ref<DataMenu> DataMenu::current() {
    return currentNavigator.lock();
}

void DataMenu::build() {
    // From here on `current` finds this navigator, even while its tabs are still being set up.
    currentNavigator = this;
    _levels = add<LevelStack>();
    for (std::size_t level = 0; level < LEVEL_COUNT; ++level) {
        DMTab& tab = _levels->tab(level);
        // `level` is captured by value, as the loop variable is gone when the handlers run.
        tab.on(DMTab::PICKED, this, [this, level] { cascade(level); });
        tab.on(DMTab::OPENING, this, [this, level] { runPendingRefill(level); });
    }
    _forms = make<AddForms>(this);
    _renamer = make<LevelRenamer>(this);
    // The accounts are moved out of `_accounts`, which only holds them between construction and
    // this call. The other tabs are filled from their parents' selections.
    _levels->tabAccounts().setPlaces(asPlaces(std::exchange(_accounts, {})));

    Messenger::addEventListener(EventType::REFRESH_BLOG, this, &DataMenu::refreshTask);
    Messenger::addEventListener(PlaceEvent::ADD_TASK, this, &DataMenu::onTaskAdded);
    Messenger::addEventListener(PlaceEvent::REMOVE_TASK, this, &DataMenu::onTaskRemoved);
    Messenger::addEventListener(ContactListEvent::CHANGE_SELECTED_NEW_MESSAGE, this, &DataMenu::jumpToContact);
    if (PageBridge* page = PageBridge::installed())
        page->addCallback("goLevelUp", {this, &DataMenu::goLevelUpHandler});
}

void DataMenu::draw() {
    _levels->setSize(_width, _height);
}

void DataMenu::close() {
    Messenger::removeEventListeners(this);
    _renamer->close();
    // Folder measurements are listed application-wide, and their answers no longer come once the session ends.
    DropboxGetSizeUtil::killAll();
    _refillPending = {};
    // The places are dropped without `cascade`, so closing announces nothing and refills no tab.
    _selected = {};
    // Another navigator may have been built already; its registration must stay.
    if (currentNavigator == this)
        currentNavigator = {};
}

LevelStack& DataMenu::levels() const {
    return *_levels;
}

Selection DataMenu::selection() const {
    return {selectedAccount(), selectedCompany(), selectedProject(), selectedTask()};
}

Ref<Account> DataMenu::selectedAccount() const {
    return _selected[Level::ACCOUNT].as<Account>();
}

Ref<Company> DataMenu::selectedCompany() const {
    return _selected[Level::COMPANY].as<Company>();
}

Ref<Project> DataMenu::selectedProject() const {
    return _selected[Level::PROJECT].as<Project>();
}

Ref<Task> DataMenu::selectedTask() const {
    return _selected[Level::TASK].as<Task>();
}

void DataMenu::setSelectedAccount(const Ref<Account>& account) {
    select(Level::ACCOUNT, account);
}

void DataMenu::setSelectedCompany(const Ref<Company>& company) {
    select(Level::COMPANY, company);
}

void DataMenu::setSelectedProject(const Ref<Project>& project) {
    select(Level::PROJECT, project);
}

// Setting the open file again does nothing, while the other setters run `cascade` even for the
// same place and so close what is open below it. `announceUpdates` is the way to fetch the open
// file again.
void DataMenu::setSelectedTask(const Ref<Task>& task) {
    if (task != selectedTask())
        select(Level::TASK, task);
}

// Selects the place at its own level without going through its parents, so they should be selected
// already; `setSelect` walks the whole chain. Null is ignored here, whereas there it clears the
// selection.
void DataMenu::setSelectedPlace(const Ref<Place>& place) {
    if (!place)
        return;
    if (place->itemType == DataType::TASK)
        return setSelectedTask(place.as<Task>());
    if (const auto level = levelOf(place->itemType))
        select(*level, place);
}

void DataMenu::setSelect(const Ref<Place>& target, bool silent) {
    // One slot per level, filled from the target upwards. For a project the file slot stays null;
    // for a null target all four do, which clears the whole selection.
    std::array<Ref<Place>, LEVEL_COUNT> chain;
    // A stand-in for a file that is still to be created has no id, and cannot be gone to.
    if (target && target->id && levelOf(target->itemType))
        for (Ref<Place> place = target; place; place = place->parent())
            chain.at(levelOf(place->itemType).value()) = place;
    // Files are listed under TYPE_FILE. The switch must come before the selections below, because
    // it refills the company tab and thereby clears the levels from there down.
    if (chain[Level::TASK])
        setType(TYPE_FILE);

    const Borrowed quiet[] = {Borrowed(notDispatchChangeAccount, silent), Borrowed(notDispatchChangeCompany, silent),
                              Borrowed(notDispatchChangeProject, silent), Borrowed(notDispatchChangeTask, silent)};
    // Parents go first, since choosing one refills the next tab. Going from file T in project P to
    // project Q of the same company skips account and company, then selects Q, which clears T; the
    // file slot then matches already.
    for (std::size_t level = 0; level < LEVEL_COUNT; ++level)
        if (chain[level] != _selected[level])
            select(level, chain[level]);
}

void DataMenu::goLevelUpHandler() {
    // Selecting the parent again clears the level below it. With a file open, its project is
    // reselected and its page shown; with only an account selected, the call after the loop clears
    // that. The copy keeps the argument apart from `_selected`, which `select` can change.
    for (std::size_t level = Level::TASK; level > Level::ACCOUNT; --level)
        if (_selected[level])
            return select(level - 1, Ref(_selected[level - 1]));
    if (_selected[Level::ACCOUNT])
        select(Level::ACCOUNT, {});
}

void DataMenu::jumpToContact(const Ref<User>& user) {
    const auto hasUser = [&](const Ref<Place>& place) {
        return std::ranges::any_of(place->users, [&](const Ref<User>& member) { return member->id == user->id; });
    };
    // The account comes first because choosing it changes which companies are listed; the pending
    // refill then makes sure that the new ones are searched. A level without a match keeps its
    // selection.
    for (const std::size_t level : {Level::ACCOUNT, Level::COMPANY}) {
        runPendingRefill(level);
        if (const Ref<Place> place = findFirst(_levels->tab(level).places(), hasUser))
            select(level, place);
    }
}

bool& DataMenu::isSuppressed(std::size_t level) {
    constexpr std::array FLAGS{&DataMenu::notDispatchChangeAccount, &DataMenu::notDispatchChangeCompany,
                               &DataMenu::notDispatchChangeProject, &DataMenu::notDispatchChangeTask};
    return this->*FLAGS.at(level);
}

void DataMenu::select(std::size_t level, const Ref<Place>& item) {
    // A file that still waits for its creation is no place to go to.
    if (item.is<StubTask>())
        return;
    // A refill clears its level, so one left pending would later undo this choice. Clearing can
    // leave it pending, as the refill clears the level itself when it runs.
    if (item)
        runPendingRefill(level);
    _levels->tab(level).select(item);
    cascade(level);
}

// Spares listeners the intermediate states: a change higher up is announced once, at the level
// where it was made.
void DataMenu::clearSilently(std::size_t level) {
    const Borrowed quiet(isSuppressed(level));
    select(level, {});
}

void DataMenu::cascade(std::size_t level) {
    // The pages of the new place take the place of what was clicked, so the rest of a double click must not reach them.
    Stage::instance().input().absorbDoubleClick();
    // The file level is the last one, so it has no level below to clear or refill.
    const bool isFile = level == Level::TASK;
    // Going through `select` repeats this for each deeper level, the deepest being emptied first.
    // Picking another project while a file is open first drops the file silently, then adopts the
    // project and announces only that.
    if (!isFile && _selected[level + 1])
        clearSilently(level + 1);

    // The tab already has the new choice while `_selected` still has the old one. When they are
    // equal, as on a repeated pick, the lists stay but the place is announced again.
    const Ref<Place> item = _levels->tab(level).selectedPlace();
    if (item != _selected[level])
        adopt(level, item);
    if (!isFile) {
        saveStateToSO();
        _levels->showRightsAndFocus(selection());
    } else if (item && !selectedTask()->hasActiveUpload()) {
        // A file whose upload is still active is not fetched.
        refreshTask();
    }
    if (!isSuppressed(level))
        announce(level);
    if (item)
        markSeen(item);
}

// Takes over the tab's choice. `_selected` must change first: the shared selection and the
// captions are read from it, and the refill finds its parent there.
void DataMenu::adopt(std::size_t level, const Ref<Place>& item) {
    const Ref<Place> previous = std::exchange(_selected[level], item);
    Selection::setCurrent(selection());
    if (level == Level::COMPANY) {
        // The handler moves from the old company to the new one, so renamed levels of a company
        // that was left no longer change the captions.
        if (previous)
            previous->removeHandlers(this);
        if (item)
            item->addHandler(this, &DataMenu::onLevelNamesChanged, "levels");
        _levels->showCaptions(selectedCompany());
    }
    if (level != Level::TASK)
        scheduleRefill(level + 1);
}

void DataMenu::announce(std::size_t level) {
    Messenger::dispatchEvent(LEVEL_EVENTS.at(level), selection());
    // The page of a file opens when it has been fetched.
    if (selectedTask())
        return;
    ModuleLocation location = ModuleLocation::of(selection());
    // True only when no account is selected although the list has some.
    location.notEmpty = !selectedAccount() && !_levels->tabAccounts().places().empty();
    showInFiles(location);
}

void DataMenu::onLevelNamesChanged() {
    _levels->showCaptions(selectedCompany());
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_COMPANY_LEVELS, selection());
}

// An open tab keeps its list until it has closed. The close handler, the tab's next opening, or a
// `select` or `addItem` on that level may run the refill first; the flag lets only the first of
// them do it.
void DataMenu::scheduleRefill(std::size_t level) {
    DMTab& tab = _levels->tab(level);
    if (!tab.opened())
        return refill(level);
    _refillPending[level] = true;
    tab.close({this, [this, level] { runPendingRefill(level); }});
}

void DataMenu::runPendingRefill(std::size_t level) {
    if (_refillPending[level])
        refill(level);
}

// `level` must be above the account level, as the parent is read from the level before it. The
// flag goes down first, and the level is cleared at the end because its old choice may not be in
// the new list.
void DataMenu::refill(std::size_t level) {
    _refillPending[level] = false;
    const Ref<Place> parent = _selected[level - 1];
    DMTab& tab = _levels->tab(level);
    if (parent)
        tab.setPlaces(filtered(childrenOf(parent), [this](const Ref<Place>& item) { return suits(*item); }));
    else
        tab.removeAll();
    clearSilently(level);
}

// A place can belong to both types, and then stays listed when the type changes.
bool DataMenu::suits(const Place& item) const {
    return _type == TYPE_CALENDAR ? item.isCalendar : item.isFile;
}

void DataMenu::changeTabCompanyContent() {
    refill(Level::COMPANY);
}

void DataMenu::changeTabProjectsContent() {
    refill(Level::PROJECT);
}

void DataMenu::updateMenu() {
    const Ref<DataMenu> navigator = current();
    if (!navigator || !navigator->selectedAccount())
        return;
    // Taken before the refill, which clears company, project and file.
    const Selection before = navigator->selection();
    navigator->changeTabCompanyContent();
    navigator->reselect(before);
}

void DataMenu::refreshLevels() {
    const Ref<DataMenu> navigator = current();
    if (!navigator)
        return;
    const Selection before = navigator->selection();
    navigator->changeTabCompanyContent();
    // If a company was selected, it has just been cleared, so this empties the project tab at
    // once, even an open one. Reselecting the company brings its projects back.
    navigator->changeTabProjectsContent();
    navigator->reselect(before);
}

// A project is only selected inside its workspace.
void DataMenu::reselect(const Selection& before) {
    // A file that was open is not selected again; the user ends on its project.
    if (!before.company)
        return;
    setSelectedCompany(before.company);
    if (before.project)
        setSelectedProject(before.project);
}

void DataMenu::refreshTask() {
    const Ref<Task> task = selectedTask();
    if (!task)
        return;
    // Only the newest request may end the waiting. If file A is asked for as turn 1 and B as turn
    // 2, A's answer finds 2 in `_taskTurn` and sends no TASK_ANSWERED; B's does. A failed request
    // ends the waiting in the same way.
    const int turn = ++_taskTurn;
    const auto answered = [this, turn] {
        if (turn == _taskTurn)
            dispatchEvent(TASK_ANSWERED);
    };
    const auto onAnswer = [this, task, answered](const AMFResult& answer) {
        onTaskFetched(task, answer);
        answered();
    };
    dispatchEvent(TASK_ASKED);
    amfService().addRequest(AMFServiceMethod::GET_TASK, {this, onAnswer}, {this, answered}, task->id);
}

void DataMenu::onTaskFetched(const Ref<Task>& task, const AMFResult& answer) {
    // An answer for a file that is no longer open is dropped, so it cannot bring its page back.
    if (task != selectedTask() || !AMFServiceStatus::accepted(answer))
        return;
    const Ref<Task> fetched = answer.data.as<Task>();
    // The contents are copied into the existing object, since the tab and `_selected` refer to
    // that one and places are compared by reference. The versions therefore need it as their
    // parent.
    task->description = fetched->description;
    task->comments = fetched->comments;
    task->versions = fetched->versions;
    task->media = fetched->media;
    task->responders = fetched->responders;
    DataUtils::setParents(task->versions, task);
    showInFiles({.task = task});
}

// The selection stays as it is, so this only fetches the open file again, announces it and clears
// its marks.
void DataMenu::announceUpdates() {
    cascade(Level::TASK);
}

void DataMenu::setType(NavigatorType type) {
    // Setting the current type again leaves the selection and the lists alone.
    if (std::exchange(_type, type) == type)
        return;
    const Selection before = selection();
    refill(Level::COMPANY);
    // Remembers a project that the file view cannot list, so that switching back to calendars can
    // return to it. Leaving from a project of both types, or from none, forgets the earlier one.
    if (type == TYPE_FILE)
        _lastCalendarProject = before.project && !before.project->isFile ? before.project : nullptr;
    if (before.company)
        reselect(before.company, before.project);
    _levels->showCalendars(type == TYPE_CALENDAR);
    dispatchEvent(TYPE_CHANGED, type);
}

/// Goes back to as much of the place as the new type lists.
void DataMenu::reselect(const Ref<Company>& company, const Ref<Project>& project) {
    // The refill in `setType` has cleared the company silently. Selecting nothing here announces
    // that the user is now at the account.
    if (!suits(*company))
        setSelectedCompany({});
    else if (project && suits(*project))
        setSelect(project, true);
    else if (_type == TYPE_CALENDAR && _lastCalendarProject)
        setSelect(_lastCalendarProject.lock());
    else
        setSelectedCompany(company);
}

void DataMenu::addItem(DataType type, const Ref<Place>& item, bool blink, bool select) {
    const auto level = levelOf(type);
    if (!level)
        return;
    // A refill left for later would replace the list and clear the level, undoing the choice made
    // below.
    runPendingRefill(*level);
    _levels->tab(*level).addPlace(item, blink);
    if (select)
        this->select(*level, item);
}

// A file that this user uploads, pastes or imports joins the list of the project shown, as others' files do. One
// that still waits for its creation shows at once, and its row gives way to the created file.
void DataMenu::onTaskAdded(const Ref<Task>& task) {
    if (task && task->project.lock() == selectedProject() && suits(*task) && !hasItem(DataType::TASK, task))
        addItem(DataType::TASK, task);
}

// A file that left its project, withdrawn, moved away or lost in its upload, takes its row along.
void DataMenu::onTaskRemoved(const Ref<Task>& task) {
    const Ref<Project> project = task->project.lock();
    if (!hasItem(DataType::TASK, task) || (project && qb::contains(project->tasks, task)))
        return;
    // Deselecting first announces the change and shows the project again. `removeItem` then no
    // longer finds the file selected and just takes its row away, where it would otherwise have
    // cleared it silently.
    if (task == selectedTask())
        setSelectedTask({});
    removeItem(DataType::TASK, task);
}

void DataMenu::removeItem(DataType type, const Ref<Place>& item) {
    const auto level = levelOf(type);
    if (!level || !item)
        return;
    _levels->tab(*level).removePlace(item);
    if (item != _selected[*level])
        return;
    // Only the file level is silenced; a selected project, company or account that is removed is
    // still announced.
    const Borrowed quiet(notDispatchChangeTask);
    cascade(*level);
}

bool DataMenu::hasItem(DataType type, const Ref<Place>& item) const {
    const auto level = levelOf(type);
    return level && qb::contains(_levels->tab(*level).places(), item);
}

void DataMenu::removeData(const Ref<Place>& item) {
    PlaceRemoval::remove(*this, item);
}

void DataMenu::removeData(const Tasks& files) {
    PlaceRemoval::removeFiles(files);
}

void DataMenu::sortTasks() {
    _levels->tabTasks().sort();
}

void DataMenu::saveStateToSO() const {
    // Levels without a selection are stored as 0: account 7 and company 12 with no project give 7,
    // 12, 0. The open file is not stored.
    LocalSO::setUser({idOf(selectedAccount()), idOf(selectedCompany()), idOf(selectedProject())});
}

void DataMenu::selectFromSO() {
    // When no place is restored, the files page is still requested, with an empty location.
    if (!StartPlace::restore(*this))
        showInFiles({});
}

} // namespace qb
