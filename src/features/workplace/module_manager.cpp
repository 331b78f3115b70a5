/*
 * Static front of one session's `PageSwitcher`: calls that build pages are handed on to it, while
 * calls that only ask get an empty answer when there is none. The view switches live here, outside
 * the switcher, which holds a reference to them. So both sides see a change at once, and a new
 * session starts with the last values.
 */
#include "features/workplace/module_manager.h"

#include "base/messenger.h"
#include "features/navigator/modules_tabulator.h"
#include "features/workplace/module_pages.h"
#include "features/workplace/modules/page_switcher.h"
#include "model/events/service_status_event.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

#include <stdexcept>

namespace qb {
namespace {

ViewSwitches switches;
Ref<PageSwitcher> switcher;

PageSwitcher& initialized() {
    if (!switcher)
        throw std::logic_error("ModuleManager must be initialized.");
    return *switcher;
}

// Only a user who leads a conference sends a changed switch to the others; without a user nothing
// is sent.
void tellFollowers(const char* name, bool value) {
    const Ref<User> user = UserInfo::user();
    if (user && user->isConferenceLeader())
        Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, Value::record({{name, value}}));
}

} // namespace

void ModuleManager::init(const Ref<ModulesTabulator>& tabs, ModulePages pages) {
    switcher = make<PageSwitcher>(tabs, std::move(pages), switches);
}

void ModuleManager::close() {
    switcher = nullptr;
}

void ModuleManager::newModule(std::string_view type, const ModuleLocation& location, bool select) {
    initialized().show(type, location, select);
}

void ModuleManager::initModules(const std::vector<std::string>& types) {
    PageSwitcher& pages = initialized();
    for (const std::string& type : types)
        pages.show(type, {}, false);
}

Ref<ModulesTabulator> ModuleManager::tablulator() {
    return switcher ? switcher->tabs() : nullptr;
}

std::string ModuleManager::getSelectedModuleType() {
    return switcher ? switcher->selectedType() : "";
}

ModuleLocation ModuleManager::lastData() {
    return switcher ? switcher->lastData() : ModuleLocation{};
}

bool ModuleManager::useFiles() {
    return switches.useFiles;
}

void ModuleManager::setUseFiles(bool useFiles) {
    switches.useFiles = useFiles;
    tellFollowers("useFiles", useFiles);
}

bool ModuleManager::useGantt() {
    return switches.useGantt;
}

void ModuleManager::setUseGantt(bool useGantt) {
    switches.useGantt = useGantt;
    // The switch must be set by now, because the page is chosen by it. The last location is used
    // again, so the tab keeps its place while the view changes.
    newModule(ModuleType::CALENDAR, lastData());
    tellFollowers("useGantt", useGantt);
}

} // namespace qb
