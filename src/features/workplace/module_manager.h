#pragma once

#include "features/navigator/module_type.h"
#include "features/workplace/module_location.h"

#include <string>
#include <string_view>
#include <vector>

namespace qb {

class ModulesTabulator;
struct ModulePages;

/// Decides which page each module tab shows.
class ModuleManager {
public:
    ModuleManager() = delete;

    static void init(const Ref<ModulesTabulator>& tabs, ModulePages pages);
    /// Forgets the tabs, the last location and the cached calendar pages. The two switches keep their values.
    static void close();

    /// Builds the page of the tab of a `ModuleType`; a type without a tab is ignored. Both throw before `init`.
    static void newModule(std::string_view type, const ModuleLocation& location = {}, bool select = true);
    /// Gives these tabs their first pages, and selects none.
    static void initModules(const std::vector<std::string>& types);

    /// Empty between sessions.
    static Ref<ModulesTabulator> tablulator();
    static std::string getSelectedModuleType();
    /// The location of the last page of FILES, CALENDAR or ACTIVITY.
    static ModuleLocation lastData();

    /// The file list in place of thumbnails. Whoever sets it calls `newModule` next.
    static bool useFiles();
    static void setUseFiles(bool useFiles);
    /// The gantt in place of the calendar view. Setting it rebuilds the CALENDAR tab and brings it to the front.
    static bool useGantt();
    static void setUseGantt(bool useGantt);
};

} // namespace qb
