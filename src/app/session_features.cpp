/*
 * Connects the features to a session through page makers, hooks and static managers, and takes the
 * session's share out again at its end. The workplace calls takeUserData(), prepare() and start()
 * in that order as it grows, then interrupt() and stop() as it closes. Nearly all the state
 * touched here is static and outlives a workplace, so whatever holds on to a session's objects has
 * to be emptied in the last two steps. Hooks that stay installed hold no such object: they go
 * through static functions or look up the current workplace at each call.
 */
#include "app/session_features.h"

#include "base/clock.h"
#include "base/lists.h"
#include "base/timer_tl.h"
#include "connections/rtmfp_pinger.h"
#include "features/activity/activity_module.h"
#include "features/blackboard/blackboard.h"
#include "features/blackboard/blackboard_partners.h"
#include "features/calendar/calendar_annotation_pushes.h"
#include "features/calendar/calendar_create_window.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_export.h"
#include "features/calendar/calendar_task_notice.h"
#include "features/calendar/export/calendar_pdf_creator.h"
#include "features/calendar/overview/calendars_module.h"
#include "features/calendar/view/calendar_editing_flows.h"
#include "features/calendar/view/calendar_view_module.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/sound_manager.h"
#include "features/conference/video_grid.h"
#include "features/desktop/desktop_module.h"
#include "features/files/file_browsers.h"
#include "features/files/media_viewers.h"
#include "features/files/open_file_page.h"
#include "features/files/page/blog.h"
#include "features/files/page/blog_cap.h"
#include "features/gantt/gantt_additions.h"
#include "features/gantt/gantt_module.h"
#include "features/google/google_calendar_mirror.h"
#include "features/google/google_calendar_service_manager.h"
#include "features/google/google_calendar_sync_util.h"
#include "features/google/google_manager.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/dialogs/worker_pick.h"
#include "features/messenger/group_manager.h"
#include "features/messenger/live_messenger.h"
#include "features/messenger/rows/contact_list_renderer.h"
#include "features/messenger/window/lm_window.h"
#include "features/navigator/contact_removal.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/module_type.h"
#include "features/navigator/modules_tabulator.h"
#include "features/settings/accounts_managment.h"
#include "features/settings/add_user_form.h"
#include "features/settings/user_details.h"
#include "features/sync/data_manager.h"
#include "features/sync/sync_hooks.h"
#include "features/transfers/transfers.h"
#include "features/viewers/annotated_viewers.h"
#include "features/viewers/annotation_backlog.h"
#include "features/viewers/video_stream_manager.h"
#include "features/workplace/menu_data_storage.h"
#include "features/workplace/remind_manager.h"
#include "features/workplace/workplace.h"
#include "model/data_base.h"
#include "model/events/contact_list_event.h"
#include "model/messenger/abstract_group.h"
#include "model/settings/shared_object_utils.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/windows/remind_baloon.h"

namespace qb::session_features {
namespace {

void showReminder(const ReminderRecord& reminder) {
    make<RemindBaloon>(reminder.message());
}

/// A project bar of a workspace's calendar is added and edited in the calendar and project dialog; its "Delete" goes
/// through the page's own delete flow.
void openProjectDialog(CalendarViewModule& page, const CalendarRecord& bar, const Ref<TaskItemVO>& item, Date start) {
    const auto dialog = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_PROJECT, bar);
    // An empty record means a new project. It takes the page's place as its parent and the given
    // start date, and returns before the delete listener is set, as there is nothing to delete
    // yet.
    if (!bar) {
        dialog->parentType = std::string(wireWord(page.parentType()));
        dialog->parentId = page.parentId();
        dialog->startDateInput()->setDate(start);
        return dialog->show();
    }
    dialog->show();
    dialog->data = Value(item);
    const Ref<CalendarEditingFlows> editing = page.editing();
    // The listener is registered under the editing flows and captures them as a plain pointer, so
    // the dialog does not keep them alive. The item is held by reference for as long as the
    // listener lasts.
    dialog->on(CalendarCreateWindow::EVENT_DELETE, editing.get(),
               [editing = editing.get(), item] { editing->deleteItems({item}); });
}

/// The gantt page adds and edits a workspace's project bars in the same dialog; its "Delete" asks about the folder.
void openGanttProjectDialog(GanttModule& page, const CalendarRecord& bar) {
    const auto dialog = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_PROJECT, bar);
    // As in openProjectDialog(), an empty record means a new project, but no start date is preset
    // here.
    if (!bar) {
        dialog->parentType = std::string(wireWord(page.parent().type));
        dialog->parentId = page.parent().id;
        return dialog->show();
    }
    dialog->show();
    const Ref<GanttAdditions> additions = page.additions();
    // Only the id is captured, since deleteTasks() works by id and needs no record.
    dialog->on(CalendarCreateWindow::EVENT_DELETE, additions.get(),
               [additions = additions.get(), id = bar.id()] { additions->deleteTasks({id}); });
}

/// The messenger's contact list tells this whom the blackboard is shared with.
Ref<BlackboardPartners>& blackboardPartners() {
    // Made at first use, by the blackboard page or by followContactList(), whichever comes first,
    // so that both share one object. The function returns a reference to the slot so that stop()
    // can empty it; the next call then makes a new one.
    static Ref<BlackboardPartners> partners;
    if (!partners)
        partners = make<BlackboardPartners>();
    return partners;
}

/// The DESKTOP tab keeps one page for the whole session, so that it hears every change of leader.
Ref<DesktopModule>& desktopModule() {
    // Unlike blackboardPartners() this never makes the object. It returns the slot, which the page
    // maker in modulePages() fills and stop() empties.
    static Ref<DesktopModule> page;
    return page;
}

/// The blackboard is shared with whom the messenger's contact list selects.
void followContactList() {
    // The workplace itself is not tested for null: this may run only while one is current, as it
    // is when start() calls it.
    const Ref<LiveMessenger> messenger = Workplace::current()->liveMessenger();
    if (!messenger)
        return;
    // A plain pointer on purpose: the listener below is stored in the list itself, and a counted
    // reference there would make the list keep itself alive.
    ContactList* list = messenger->contactList().get();
    const Ref<BlackboardPartners>& partners = blackboardPartners();
    // Both selections are passed whichever of them changed, so the partners get the user and the
    // conference together.
    const auto follow = [list, partners = partners.get()] {
        partners->follow(list->selectedUser(), list->selectedConference());
    };
    for (const auto& change : {ContactListEvent::CHANGE_SELECTED_USER, ContactListEvent::CHANGE_SELECTED_CONFERENCE})
        list->on(change, partners.get(), follow);
}

/// The live synchronisation shows other users' comments and conversion states on the open file page.
void connectFilePage(SyncHooks& hooks) {
    hooks.showsVersion = &OpenFilePage::showsVersion;
    hooks.addCommentToPage = [](Id version, const Ref<Comment>& comment) {
        OpenFilePage::addComment(version, comment);
    };
    hooks.removeCommentFromPage = [](Id version, const Ref<Comment>& comment, Id parent) {
        OpenFilePage::removeComment(version, comment, parent);
    };
    hooks.changeMediaStatus = [](Id version, Id media, unsigned status) {
        OpenFilePage::changeMediaStatus(version, media, status);
    };
}

// Null while no workplace is current or its messenger has not been made, so callers must test the
// result. A messenger that is not shown still gives its list.
Ref<ContactList> messengerContacts() {
    const Ref<LiveMessenger> messenger = Workplace::current() ? Workplace::current()->liveMessenger() : nullptr;
    return messenger ? messenger->contactList() : nullptr;
}

/// A user who has taken the signed-in user out of an account also stops being his friend.
void connectFriends(SyncHooks& hooks) {
    // The function itself is captured, not its result, so each hook finds the contact list of the
    // workplace that is current when it is called.
    const auto contacts = &messengerContacts;
    hooks.isFriend = [contacts](Id user) {
        const Ref<ContactList> list = contacts();
        // A user whom the data store does not list counts as no friend.
        const Ref<User> known = DataBase::listedUser(user);
        return list && known && list->isFriend(known);
    };
    hooks.removeFriend = [contacts](Id user) {
        if (const Ref<ContactList> list = contacts())
            list->removeUserFromFriend(DataBase::listedUser(user));
    };
}

/// What the navigator's removal of users leaves to the messenger: the friendship and the chat groups.
void connectContactRemoval() {
    ContactRemoval::setHooks({
        .deleteGroup = [](Id group) { GroupManager::deleteGroups({group}); },
        .removeFriend =
            [](const Ref<User>& user) {
                if (const Ref<ContactList> list = messengerContacts())
                    list->removeUserFromFriend(user);
            },
        .leaveGroups =
            [](const Ref<User>& user) {
                // The loop runs over a copy of the list, since removing a user may change the
                // manager's own list meanwhile.
                for (const Ref<AbstractGroup>& group : Groups(GroupManager::groups()))
                    if (qb::contains(group->users, user))
                        GroupManager::removeUsersFromGroup({user}, group);
            },
    });
}

/// The page in the SETTINGS tab, reloaded after pushed changes of places, users and accounts.
void connectAccountSettings(SyncHooks& hooks) {
    hooks.refreshAccountSettings = [] {
        const Ref<ModulesTabulator> tabs = Workplace::current() ? Workplace::current()->tabulator() : nullptr;
        // The tab is missing for a user who administers no account, and its content may be of
        // another type. In either case there is no page to reload.
        const std::optional<int> index = tabs ? tabs->getIndexByType(ModuleType::ACCOUNTS) : std::nullopt;
        if (const auto page = index ? tabs->getContentByIndex(*index).as<AccountsManagment>() : nullptr)
            page->reload();
    };
}

/// A refresh token that the service announces links this user's Google account here too.
void connectGoogle(SyncHooks& hooks) {
    // The mirror and the pull hook are taken out again by stop(), which has to be kept in step
    // with this function.
    GoogleCalendarMirror::install();
    GanttModule::pullFromGoogle = [](const CalendarRecord& calendar) {
        GoogleCalendarSyncUtil::sync(calendar, calendar.googleCalendarId());
    };
    hooks.googleRefreshToken = [](const std::string& token) {
        // Must be set first: getAccessToken() is passed no token, so it can only work from what
        // the manager holds.
        GoogleManager::refreshToken = token;
        GoogleManager::getAccessToken();
    };
}

} // namespace

// No page is made here. The makers run later, each time a tab asks for a page, and apart from
// DESKTOP each call gives a new one.
ModulePages modulePages() {
    ModulePages pages;
    pages.blog = [](const Ref<Task>& task) -> Ref<TabContent> { return make<Blog>(task); };
    pages.blogCap = [](const ModuleLocation& location) -> Ref<TabContent> { return make<BlogCap>(location); };
    pages.files = &FileBrowsers::makeFileList;
    pages.thumbsGallery = &FileBrowsers::makeThumbsGallery;
    pages.blackboard = [] { return make<Blackboard>(blackboardPartners()); };
    pages.calendars = []() -> Ref<PlacePage> { return make<CalendarsModule>(); };
    pages.calendar = [] { return make<CalendarViewModule>(); };
    pages.gantt = [] { return make<GanttModule>(); };
    pages.desktop = []() -> Ref<TabContent> {
        // Only the first call of a session makes the page; later ones return the same page until
        // stop() closes it.
        if (!desktopModule())
            desktopModule() = make<DesktopModule>();
        return desktopModule();
    };
    pages.activity = []() -> Ref<PlacePage> { return make<ActivityModule>(); };
    pages.accounts = [](const Ref<User>& user) -> Ref<TabContent> { return make<AccountsManagment>(user); };
    return pages;
}

// Reads straight from the data store, so it must follow a successful DataBase::setData(). It runs
// before the connection sequence starts, so the pinger knows its users by then.
void takeUserData() {
    RTMFPPinger::addUsers(DataBase::users());
    CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
    GroupManager::setGroupObjects(DataBase::messenger()["conversations"]);
}

// Runs before the first page is made, so that pages find the dialogs, viewers and makers they may
// ask for. Setting them again for the next session simply replaces the earlier values.
void prepare() {
    // Called for its effect, as the result is not used; stop() clears the storage again.
    MenuDataStorage::getInstance();
    connectFilePage(SyncHooks::installed());
    SyncHooks::installed().calendarRelay = [](Id, const Value& notice) { CalendarTaskNotice::apply(notice); };
    SyncHooks::installed().calendarRecordCreated = &CalendarTaskNotice::applyPush;
    SyncHooks::installed().calendarAnnotation = &CalendarAnnotationPushes::applyAnnotation;
    SyncHooks::installed().calendarDrawing = &CalendarAnnotationPushes::applyDrawing;
    SyncHooks::installed().calendarAnnotationRemoved = &CalendarAnnotationPushes::applyRemoval;
    // Plain functions that are given their page as an argument. They hold nothing of the session,
    // so stop() leaves them in place.
    CalendarEditingFlows::projectDialog = &openProjectDialog;
    GanttAdditions::projectDialog = &openGanttProjectDialog;
    CalendarExport::start = [](const CalendarRecords& calendars) -> Ref<Object> {
        return make<CalendarPDFCreator>(calendars);
    };
    MediaViewers::install(&AnnotatedViewers::make);
    LMWindow::setVideoGridMaker([](const Ref<AbstractConference>& conference, bool ownPictureOver, double width) {
        const auto grid = make<VideoGrid>(conference, ownPictureOver);
        // Two tiles abreast, as in the column beside the open USERS tab: a column of tiles 400 wide would outgrow
        // the screen, and the window's close icon with it.
        grid->setCurrentMode(VideoGrid::MODE_GRID);
        grid->setWidth(width);
        return Ref<Container>(grid);
    });
    // The manager gets its way of showing a balloon and the current time before any reminder is
    // added. The reminders come from the same calendar data that takeUserData() gave to the
    // calendar.
    RemindManager::init(&showReminder, Clock::now());
    RemindManager::addReminds(DataBase::data()["calendar"]);
    WorkerPick::setInviteForm([](const Selection& place) -> Ref<DisplayObject> { return make<AddUserForm>(place); });
    ContactListRenderer::setUserCard(
        [](const Ref<User>& user) -> Ref<DisplayObject> { return make<UserDetails>(user); });
}

// Needs a current workplace and a current data menu, both of which are used without a null test.
// So it may run only after the columns and the pages have been built.
void start() {
    SyncHooks& hooks = SyncHooks::installed();
    hooks.refreshThumbs = [](bool) { FileBrowsers::refreshThumbs(); };
    hooks.showsFileList = &FileBrowsers::showsFileList;
    connectFriends(hooks);
    connectAccountSettings(hooks);
    DataManager::init(DataMenu::current(), Workplace::current()->tabulator());
    AnnotationBacklog::follow(*DataMenu::current());
    followContactList();
    ConferenceLeaderActivityManager::initialize();
    // The groups themselves were already set by takeUserData().
    GroupManager::init();
    connectContactRemoval();
    connectGoogle(hooks);
    // Comes after connectGoogle(), so that the mirror and the pull hook are in place when the link
    // is resumed.
    GoogleManager::resumeLink();
}

void interrupt() {
    // An upload carried on would finish under the next user's session.
    endTransfers();
    // start() gave it the tabulator, so it has to finish before the tabs are closed.
    DataManager::close();
    GoogleCalendarServiceManager::kill();
    // Stopped before the screen goes, as a reminder that fell due during the teardown would put up
    // another balloon.
    RemindManager::kill();
}

// May run for a session that never reached prepare() or start(), so each step has to work when
// there is nothing to undo.
void stop() {
    // With both values gone, Core::takeStoredGoogleTokens() does not pick up this user's tokens
    // for the next one.
    SharedObjectUtils::removeValue("accessToken");
    SharedObjectUtils::removeValue("refreshToken");
    RTMFPPinger::removeAll();
    MenuDataStorage::clear();
    TimerTL::stopAll();
    // From here on nothing in this function may call blackboardPartners() again to read it, since
    // that would make a new object for a session that is ending.
    blackboardPartners() = nullptr;
    CalendarDataManager::clear();
    ConferenceLeaderActivityManager::dispose();
    GroupManager::clear();
    // Empty functions take out the two makers that prepare() set.
    WorkerPick::setInviteForm({});
    ContactListRenderer::setUserCard({});
    // The slot is emptied before the page closes, so a closing page can no longer be handed out.
    // It is null if no DESKTOP page was made.
    if (const Ref<DesktopModule> page = std::exchange(desktopModule(), nullptr))
        page->close();
    MediaViewers::clear();
    AnnotationBacklog::stop();
    VideoStreamManager::removeAllStreams();
    SoundManager::stopAllSounds();
    GoogleCalendarMirror::uninstall();
    GanttModule::pullFromGoogle = nullptr;
    GoogleManager::kill();
}

} // namespace qb::session_features
