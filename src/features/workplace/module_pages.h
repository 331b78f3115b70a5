#pragma once

#include "features/workplace/module_location.h"

#include <functional>

namespace qb {

class PlacePage;
class TabContent;

/// Makes each page that a module tab can show. A tab whose page has no factory stays empty.
struct ModulePages {
    template <class... Args> using Factory = std::function<Ref<TabContent>(const Args&...)>;
    using PlaceFactory = std::function<Ref<PlacePage>()>;

    Factory<Ref<Task>> blog;
    Factory<ModuleLocation> files;
    Factory<ModuleLocation> thumbsGallery;
    Factory<ModuleLocation> blogCap;

    PlaceFactory calendars;
    PlaceFactory calendar;
    PlaceFactory gantt;
    PlaceFactory activity;

    /// With the user whose settings are to be opened, or with nobody.
    Factory<Ref<User>> accounts;
    Factory<> blackboard;
    Factory<> desktop;
};

} // namespace qb
