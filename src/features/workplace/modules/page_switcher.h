/*
 * Declares the switcher that puts pages into the module tabs, and the two view flags it shares
 * with the module manager. `show` is the way in from outside; its private steps make or reuse a
 * page and end in `put`. The handlers answer events from the messenger, the tabs and the pages.
 */
#pragma once

#include "features/workplace/module_pages.h"
#include "features/workplace/place_page.h"

namespace qb {

class ModulesTabulator;
struct ModuleRequest;

struct ViewSwitches {
    bool useFiles = false;
    bool useGantt = false;
};

/// The module manager's work for one workplace: it fills the tabs, and serves the requests of their pages.
class PageSwitcher : public Object {
public:
    PageSwitcher(Ref<ModulesTabulator> tabs, ModulePages pages, ViewSwitches& switches);

    void show(std::string_view type, ModuleLocation location, bool select);

    const Ref<ModulesTabulator>& tabs() const { return _tabs; }
    std::string selectedType() const;
    const ModuleLocation& lastData() const { return _lastData; }

private:
    using GotoHandler = void (PageSwitcher::*)(const GotoRequest&);

    void showFiles(const ModuleLocation& location, bool select);
    void showCalendar(const ModuleLocation& location, bool select);
    void showActivity(const ModuleLocation& location, bool select);
    Ref<TabContent> filesPage(const ModuleLocation& location) const;
    Ref<PlacePage> calendarPage(const ModuleLocation& location);
    Ref<PlacePage> makePlacePage(const ModulePages::PlaceFactory& factory, GotoHandler onGoto);

    Ref<TabContent> pageIn(std::string_view type) const;
    void put(std::string_view type, const Ref<TabContent>& page, bool select);
    void bringToFront(std::string_view type);

    void onModuleRequest(const ModuleRequest& request);
    void onTabChanged();
    void onChangeModule(PlacePage::CalendarKind kind);
    void followLeader(const Value& activity);
    void gotoItem(const GotoRequest& request);
    void gotoFromActivity(const GotoRequest& request);

    Ref<ModulesTabulator> _tabs;
    ModulePages _pages;
    // Owned by the creator, who must keep it alive longer than this object.
    ViewSwitches& _switches;
    // Used again when a request names a tab but no place.
    ModuleLocation _lastData;
    // Keeps pages and their handlers between visits to the tab. A null slot was not needed yet, or
    // has no factory.
    struct {
        Ref<PlacePage> calendars;
        Ref<PlacePage> calendar;
        Ref<PlacePage> gantt;
    } _calendarCacher;
};

} // namespace qb
