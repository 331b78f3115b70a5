/*
 * Runs one session's workplace from the first data request to its teardown. Building it shows a
 * loading message and asks for the user data; the answer fills the data store and starts the
 * connection sequence, whose callback builds the columns, the header and the pages. Until the
 * content blocker exists, drawing does no more than size the loading message. Closing may come at
 * any of these stages, so parts that are made late are tested for null before they are closed.
 */
#include "app/application.h"

#include "app/session_features.h"
#include "app/workplace/column_layout.h"
#include "app/workplace/connection_sequence.h"
#include "app/workplace/content_blocker.h"
#include "app/workplace/session_upkeep.h"
#include "app/workplace/workplace_header.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/rtmp_service.h"
#include "connections/service_manager.h"
#include "features/diagnostics/inspected_types.h"
#include "features/diagnostics/profiler.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/history_catcher.h"
#include "features/messenger/live_messenger.h"
#include "features/navigator/modules_tabulator.h"
#include "features/navigator/operating_menu.h"
#include "features/settings/user_details.h"
#include "features/workplace/help_guide.h"
#include "features/workplace/module_manager.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/time/date_utils.h"
#include "model/users/user_info.h"
#include "ui/controls/loading_message.h"
#include "ui/core/app_colors.h"
#include "ui/core/circle_shape.h"
#include "ui/windows/pop_up_manager.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double BACKGROUND_CORNER = 10;
/// Between the last module tab and the header's names.
constexpr double HEADER_GAP = 10;
constexpr double ERROR_DOT_RADIUS = 2;
// The profiler's roots for the workplace and the data store.
constexpr const char* APP_KEY = "app";
constexpr const char* DATA_BASE_KEY = "db";

// Handed to the data store, which calls it with an account and a zone. The account changes only
// after the service has accepted the zone, and the offset is taken from the same answer, so the
// two stay in step. An offset that is not a number counts as 0.
void saveTimezone(const Ref<Account>& account, const std::string& zone) {
    const auto onAnswer = [account, zone](const AMFResult& answer) {
        if (!AMFServiceStatus::accepted(answer))
            return;
        account->timezone = zone;
        account->setOffset(answer.data["offset"].numberOr(0));
    };
    amfService().addRequest(AMFServiceMethod::SET_ACCOUNT_TIMEZONE, onAnswer, {}, account->id, zone);
}

} // namespace

Application::Application(RefusalHandler onRefused) : _onRefused(std::move(onRefused)) {}

void Application::build() {
    Container::build();
    _loading = add<LoadingMessage>(true);
    _errorDot = add<CircleShape>(ERROR_DOT_RADIUS, AppColors::GRAY_3);
    _errorDot->setName("errorDot");
    _errorDot->setPosition(1, 1);
    _errorDot->setVisible(false);
    // Registered under `this`, so that close() can take it away with removeEventListeners(this).
    // Nothing hides the dot again: after the first exception it stays for the rest of the session.
    Messenger::addEventListener(Messenger::EXCEPTION_APPEAR, this, [this] { _errorDot->setVisible(true); });
    // The profiler holds a reference to this workplace from here on, which is why close() must
    // remove the key.
    Profiler::registerKey(APP_KEY, Value(Ref<Application>(this)));
    Profiler::registerKey(DATA_BASE_KEY, inspected_types::dataBase());
    amfService().addRequest(AMFServiceMethod::GET_USER_DATA, {this, &Application::onUserData}, {});
}

// Null until onConnected() has made the header.
Ref<TimeView> Application::timeViewLocal() const {
    return _header ? _header->timeViewLocal() : nullptr;
}

// The USERS tab is there only once a place has been selected in the navigator.
void Application::openContactUsers() {
    const Ref<ContactList> contacts = _liveMessenger ? _liveMessenger->contactList() : nullptr;
    if (const Ref<ConferenceContactListTab> users = contacts ? contacts->tabWorkers() : nullptr)
        users->open();
}

// Refuses in two ways. A failed answer is passed on as it came; a successful one whose data the
// store rejects is reported as an empty result instead.
void Application::onUserData(const AMFResult& answer) {
    if (!answer.ok())
        return _onRefused(answer);
    if (!DataBase::setData(answer.data, &saveTimezone))
        return _onRefused(AMFResult(Value()));
    // The service counts in seconds and the clock in milliseconds: 1700000000 becomes
    // 1700000000000. A timestamp of zero or less leaves the clock alone.
    if (const double seconds = DataBase::settings().timestamp; seconds > 0)
        DateUtils::setUtcTime(seconds * MS_PER_SECOND);
    session_features::takeUserData();
    // Kept in a member so that close() can end a sequence that is still under way.
    _connections = make<ConnectionSequence>(Callback<>{this, &Application::onConnected});
    _connections->start();
}

void Application::onConnected() {
    removeChild(_loading);
    buildColumns();
    _header = add<WorkplaceHeader>();
    // A maker, not a card: each call builds a new card for whoever UserInfo::user() gives at that
    // moment.
    _header->makeUserCard = [] { return make<UserDetails>(UserInfo::user(), true); };
    // Must come after the columns and the header, since draw() takes the blocker's existence as
    // the sign that it may use both.
    _contentBlocker = make<ContentBlocker>(_operatingMenu);
    // Index 0 puts the blocker beneath the windows of that layer. It is not a child of this
    // workplace, so closeScreen() has to remove it separately.
    WindowManager::layer()->addChildAt(_contentBlocker, 0);
    // Pages lay themselves out as they are made, so the tabs get their size first.
    draw();

    session_features::prepare();
    buildPages();
    session_features::start();
    _columns->collapseSoon();
    if (DataBase::isFirstStart())
        _helpGuide = add<HelpGuide>();
    // The second pass sizes the help guide, which was not there for the first, and places the
    // header again now that the tabs have their pages.
    draw();
    _upkeep = make<SessionUpkeep>();
}

void Application::buildColumns() {
    std::vector<std::string> excludedTabs;
    // Without an administered account there is no ACCOUNTS tab, so code that looks the tab up by
    // type must cope with finding none.
    if (!DataBase::administersAnAccount())
        excludedTabs.emplace_back(ModuleType::ACCOUNTS);
    _tabulator = make<ModulesTabulator>(excludedTabs);
    _operatingMenu = make<OperatingMenu>(DataBase::accounts());

    _columns = add<ColumnLayout>(_tabulator);
    _columns->setNavigation({.node = _operatingMenu,
                             .view = _operatingMenu->view(),
                             .collapse = {this, [this] { _operatingMenu->changeView(false); }}});
    // Once the columns settle, the tab headers may end elsewhere, so the header's left limit is
    // worked out afresh.
    _columns->on(ColumnLayout::SETTLED, this, &Application::draw);

    // Built also without a channel, since other pages take its contact list; then it is not shown. A channel that
    // failed to open at sign-in leaves it out too, as the user has been told.
    _liveMessenger = make<LiveMessenger>();
    const Ref<RTMPService> channel = ServiceManager::rtmpService();
    // Decided once, here. A channel that connects later does not bring the messenger's column in.
    _showsMessenger = channel && channel->connected();
    if (_showsMessenger)
        _columns->setMessenger({.node = _liveMessenger,
                                .view = _liveMessenger->view(),
                                .collapse = {this, [this] { _liveMessenger->switchView(false); }},
                                .showWindow = {this, [this] { _liveMessenger->showWindow(); }}});
}

// The page makers have to be registered before the modules are initialised, and the saved place is
// selected last, when the tabs are there to show it.
void Application::buildPages() {
    ModuleManager::init(_tabulator, session_features::modulePages());
    ModuleManager::initModules({ModuleType::BLACKBOARD, ModuleType::ACTIVITY, ModuleType::DESKTOP, ModuleType::CALENDAR,
                                ModuleType::ACCOUNTS});
    _operatingMenu->selectSaved();
}

void Application::draw() {
    _loading->setSize(_width, _height);
    if (!_contentBlocker)
        return;
    graphics()
        .clear()
        .beginFill(AppColors::GRAY_3)
        .drawRoundRect(0, ColumnLayout::HEADER_HEIGHT, _width, _height - ColumnLayout::HEADER_HEIGHT,
                       BACKGROUND_CORNER);
    _columns->setSize(_width, _height);
    _header->setWidth(_width);
    // The columns must have their size first, because the end of the tabs decides where the
    // header's names may begin: tabs that end at 500 give a left limit of 510.
    _header->setLeftmost(headersEnd() + HEADER_GAP);
    _contentBlocker->setHeight(_height);
    if (_helpGuide)
        _helpGuide->setSize(_width, _height);
}

// Where the shown module tabs end, in this workplace's coordinates: the hidden BLACKBOARD header takes no room.
double Application::headersEnd() const {
    // The tabulator lies inside the columns, so its x goes through global coordinates to get into
    // this workplace's. The y of 0 is a filler, as only x is read.
    const Point end{_tabulator->shownHeadersEnd(), 0};
    return globalToLocal(_tabulator->localToGlobal(end)).x;
}

// The order matters. Listeners go first, so that no message reaches a half-closed workplace. The
// features are interrupted while the tabs still stand and stopped once the screen has closed, but
// before the connections and the data store go.
void Application::close() {
    Messenger::removeEventListeners(this);
    // Its rows would keep this session's objects, and show them to the next user.
    Profiler::close();
    Profiler::removeKey(APP_KEY);
    Profiler::removeKey(DATA_BASE_KEY);
    _upkeep = nullptr;
    session_features::interrupt();
    closeScreen();
    session_features::stop();
    if (_connections)
        _connections->close();
    // Done before the store is cleared: a late answer to GET_USER_DATA could otherwise fill it
    // again for a workplace that is closed.
    amfService().removeAllRequests();
    DataBase::clear();
    resign();
}

// Each part may be missing if the session ends while loading or connecting; the static calls in
// between run in any state.
void Application::closeScreen() {
    if (_columns)
        _columns->close();
    if (_liveMessenger)
        _liveMessenger->close();
    HistoryCatcher::clear();
    if (_operatingMenu)
        _operatingMenu->close();
    if (_tabulator)
        _tabulator->close();
    ModuleManager::close();
    if (_header)
        _header->close();
    if (_contentBlocker)
        _contentBlocker->removeFromParent();
    // A balloon or an open list would show the next user something of this one's.
    PopUpManager::layer()->removeChildren();
}

} // namespace qb
