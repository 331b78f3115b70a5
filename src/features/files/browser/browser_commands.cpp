/*
 * Carries out the steps that browsers share by passing them to the navigator, the module manager
 * and the copy manager, and keeps no state of its own.
 */
#include "features/files/browser/browser_commands.h"

#include "features/files/browser/gallery_place.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/module_type.h"
#include "features/transfers/copy_manager.h"
#include "features/workplace/module_manager.h"
#include "model/places/project.h"

namespace qb {

void BrowserCommands::goUp(const GalleryPlace& shown) {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    // A place without a parent is left by clearing the selected account.
    if (shown.parent)
        return navigator->setSelectedPlace(shown.parent);
    navigator->setSelectedAccount(nullptr);
}

void BrowserCommands::switchView(bool toList, const ModuleLocation& location) {
    // Both views open the same module type, so this switch is what tells them apart and is set
    // before the module is opened.
    ModuleManager::setUseFiles(toList);
    ModuleManager::newModule(ModuleType::BLOG, location);
}

// Gives null when nothing has been copied, when there is no navigator, or when it has no selected
// project.
Ref<Project> BrowserCommands::pasteTarget() {
    if (!CopyManager::getInstance()->hasCopyedItems())
        return nullptr;
    const Ref<DataMenu> navigator = DataMenu::current();
    return navigator ? navigator->selectedProject() : nullptr;
}

void BrowserCommands::send(const Project& project, bool move) {
    const Ref<CopyManager> copies = CopyManager::getInstance();
    if (move)
        copies->startMove(project.id);
    else
        copies->startPaste(project.id);
}

} // namespace qb
