/*
 * Fills the module tabs with pages, and keeps tabs and navigator in step. `show` records the
 * location and picks a page, `put` places it in its tab, and a change of tab sets the navigator's
 * type in `onTabChanged`. File lists and thumbnails are made anew each time, while calendar pages
 * are cached and the activity page stays in its tab. Those lasting pages get their place from the
 * navigator, not from the location, and their goto requests end in a navigator selection or a tab
 * brought to the front.
 */
#include "features/workplace/modules/page_switcher.h"

#include "base/messenger.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/modules_tabulator.h"
#include "features/workplace/module_manager.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/places/place.h"

namespace qb {
namespace {

// Calling an empty `std::function` throws, so a missing factory is turned into a null page here.
template <class Factory, class... Args> Ref<TabContent> pageFrom(const Factory& factory, const Args&... args) {
    return factory ? factory(args...) : nullptr;
}

/// A page may be asked for in the midst of a change of place, or after a silent one: only the navigator knows.
Selection navigatorSelection() {
    const Ref<DataMenu> navigator = DataMenu::current();
    return navigator ? navigator->selection() : Selection{};
}

bool isCalendarFolder(const Ref<Place>& item) {
    return item && item->isCalendar && (item->itemType == DataType::COMPANY || item->itemType == DataType::PROJECT);
}

} // namespace

PageSwitcher::PageSwitcher(Ref<ModulesTabulator> tabs, ModulePages pages, ViewSwitches& switches)
    : _tabs(std::move(tabs)), _pages(std::move(pages)), _switches(switches) {
    Messenger::addEventListener(EventType::NEW_MODULE, this, &PageSwitcher::onModuleRequest);
    Messenger::addEventListener(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, this, &PageSwitcher::followLeader);
    _tabs->on(Tabulator::CHANGE_TAB, this, &PageSwitcher::onTabChanged);
}

std::string PageSwitcher::selectedType() const {
    return _tabs->getTypeByIndex(_tabs->selectedIndex());
}

void PageSwitcher::show(std::string_view type, ModuleLocation location, bool select) {
    if (!_tabs->getIndexByType(type))
        return;
    // Accounts, blackboard and desktop depend on no place. They return before `_lastData` is
    // written, so the place shown last survives a visit to them.
    if (type == ModuleType::ACCOUNTS)
        return put(type, pageFrom(_pages.accounts, Ref<User>()), select);
    if (type == ModuleType::BLACKBOARD)
        return put(type, pageFrom(_pages.blackboard), select);
    if (type == ModuleType::DESKTOP)
        return put(type, pageFrom(_pages.desktop), select);

    // Callers may pass `_lastData` itself. `location` is a copy, so it stays the same for the
    // steps below even if `_lastData` is written again meanwhile.
    _lastData = location;
    if (type == ModuleType::BLOG)
        showFiles(location, select);
    else if (type == ModuleType::CALENDAR)
        showCalendar(location, select);
    else
        showActivity(location, select);
}

void PageSwitcher::showFiles(const ModuleLocation& location, bool select) {
    // A new place concerns all three tabs, so activity and calendar are brought up to date without
    // being selected. A file leaves both as they are, and its own page comes to the front even
    // when `select` is false.
    if (!location.isFile()) {
        showActivity(location, false);
        showCalendar(location, false);
    }
    put(ModuleType::BLOG, filesPage(location), select || location.isFile());
}

void PageSwitcher::showCalendar(const ModuleLocation& location, bool select) {
    // `hasAccount()` is also false for a file, so a file location gets the thumbnails page here
    // too.
    if (!location.hasAccount())
        return put(ModuleType::CALENDAR, pageFrom(_pages.thumbsGallery, location), select);
    const Ref<PlacePage> page = calendarPage(location);
    // The page already in the tab follows the navigator by itself, so its content is not built
    // again.
    if (!page || page == pageIn(ModuleType::CALENDAR))
        return;
    // A cached page comes through here each time it returns to the tab, for instance after the
    // user went from one company to the account level and back, and its content is built anew.
    page->create();
    put(ModuleType::CALENDAR, page, select);
    page->changeLocation(navigatorSelection());
}

void PageSwitcher::showActivity(const ModuleLocation& location, bool select) {
    if (!location.hasAccount())
        return put(ModuleType::ACTIVITY, pageFrom(_pages.thumbsGallery, location), select);
    // Unlike the calendar pages, this one is kept only while it sits in the tab. Once a location
    // without an account has put thumbnails there, the next account gets a new page.
    if (pageIn(ModuleType::ACTIVITY).is<PlacePage>())
        return;
    if (const Ref<PlacePage> page = makePlacePage(_pages.activity, &PageSwitcher::gotoFromActivity)) {
        page->changeLocation(navigatorSelection());
        put(ModuleType::ACTIVITY, page, select);
    }
}

Ref<TabContent> PageSwitcher::filesPage(const ModuleLocation& location) const {
    if (location.isFile())
        return pageFrom(_pages.blog, location.task);
    // With nothing selected, `notEmpty` decides: true leads on to the list or the thumbnails,
    // false to `blogCap`.
    if (!location.isBrowsable())
        return pageFrom(_pages.blogCap, location);
    return pageFrom(_switches.useFiles ? _pages.files : _pages.thumbsGallery, location);
}

// Without a company the page is `calendars`; with one, the switch chooses between gantt and
// calendar. Each page is made when first needed and then used again. A missing factory leaves its
// slot null, and is looked up again next time.
Ref<PlacePage> PageSwitcher::calendarPage(const ModuleLocation& location) {
    const auto cached = [this](Ref<PlacePage>& page, const ModulePages::PlaceFactory& factory) {
        if (!page)
            page = makePlacePage(factory, &PageSwitcher::gotoItem);
        return page;
    };
    if (!location.selectedCompany)
        return cached(_calendarCacher.calendars, _pages.calendars);
    return _switches.useGantt ? cached(_calendarCacher.gantt, _pages.gantt)
                              : cached(_calendarCacher.calendar, _pages.calendar);
}

// Handlers are attached here, once for each page made, because a cached page goes into its tab
// many times. One handler serves all four goto events, since the request carries the item.
Ref<PlacePage> PageSwitcher::makePlacePage(const ModulePages::PlaceFactory& factory, GotoHandler onGoto) {
    if (!factory)
        return nullptr;
    const Ref<PlacePage> page = factory();
    for (const auto request :
         {PlacePage::GOTO_ACCOUNT, PlacePage::GOTO_COMPANY, PlacePage::GOTO_PROJECT, PlacePage::GOTO_TASK})
        page->on(request, this, onGoto);
    page->on(PlacePage::CHANGE_MODULE, this, &PageSwitcher::onChangeModule);
    return page;
}

Ref<TabContent> PageSwitcher::pageIn(std::string_view type) const {
    const auto index = _tabs->getIndexByType(type);
    return index ? _tabs->getContentByIndex(*index) : nullptr;
}

void PageSwitcher::put(std::string_view type, const Ref<TabContent>& page, bool select) {
    if (const auto index = _tabs->getIndexByType(type))
        _tabs->setContentByIndex(*index, page);
    if (select)
        bringToFront(type);
}

void PageSwitcher::bringToFront(std::string_view type) {
    const auto index = _tabs->getIndexByType(type);
    if (index && *index != _tabs->selectedIndex())
        _tabs->setSelectedIndex(*index);
}

// `show` opens the settings with nobody, so a request that names a user is served here. The tab is
// checked first, or a page would be built with nowhere to go.
void PageSwitcher::onModuleRequest(const ModuleRequest& request) {
    if (request.moduleType != ModuleType::ACCOUNTS)
        show(request.moduleType, _lastData, true);
    else if (_tabs->getIndexByType(ModuleType::ACCOUNTS))
        put(ModuleType::ACCOUNTS, pageFrom(_pages.accounts, request.userSettings), true);
}

void PageSwitcher::onTabChanged() {
    const Ref<DataMenu> navigator = DataMenu::current();
    const std::string type = selectedType();
    if (!navigator || type == ModuleType::DESKTOP)
        return;
    if (type != ModuleType::CALENDAR)
        return navigator->setType(DataMenu::TYPE_FILE);
    // A file location gets no calendar page, so the selected file is given up before the navigator
    // turns to the calendar type.
    if (_lastData.isFile())
        navigator->setSelectedTask(nullptr);
    navigator->setType(DataMenu::TYPE_CALENDAR);
}

// Goes through the manager instead of writing `_switches`, so that the tab is rebuilt and a
// leader's followers are told.
void PageSwitcher::onChangeModule(PlacePage::CalendarKind kind) {
    ModuleManager::setUseGantt(kind == PlacePage::CalendarKind::CALENDAR_GANTT);
}

// Writes the switches directly, because the manager's setters would send the change out again if
// this user leads too. A field that is absent leaves its switch as it was.
void PageSwitcher::followLeader(const Value& activity) {
    const Value& record = activity["data"];
    if (record.has("useFiles")) {
        _switches.useFiles = record["useFiles"].truthy();
        show(ModuleType::BLOG, _lastData, true);
    }
    if (record.has("useGantt")) {
        _switches.useGantt = record["useGantt"].truthy();
        show(ModuleType::CALENDAR, _lastData, true);
    }
}

void PageSwitcher::gotoItem(const GotoRequest& request) {
    DataMenu::current()->setSelect(request.item);
}

void PageSwitcher::gotoFromActivity(const GotoRequest& request) {
    if (request.item && request.item == navigatorSelection().task)
        return bringToFront(ModuleType::BLOG);
    // A calendar or gantt view is honoured only for a company or project marked as a calendar;
    // everything else is simply selected in the navigator.
    if (request.view == GotoRequest::View::FILE || !isCalendarFolder(request.item))
        return gotoItem(request);

    const bool wantsGantt = request.view == GotoRequest::View::GANTT;
    // `exchange` stores the wanted view and returns the former one. With the gantt off and
    // CALENDAR wanted, false equals false: the view stays, and selecting the item is enough. With
    // GANTT wanted, false differs from true, and the tab needs the other page.
    if (std::exchange(_switches.useGantt, wantsGantt) == wantsGantt) {
        bringToFront(ModuleType::CALENDAR);
        return gotoItem(request);
    }
    // The item must be selected before `show`, because both the location and the new page's place
    // are read back from the navigator.
    DataMenu::current()->setSelect(request.item, true);
    show(ModuleType::CALENDAR, ModuleLocation::of(navigatorSelection()), true);
}

} // namespace qb
