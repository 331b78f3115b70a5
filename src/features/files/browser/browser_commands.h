#pragma once

#include "model/fwd.h"

namespace qb {

struct GalleryPlace;
struct ModuleLocation;

/// What the list browser and the thumbnail browser do alike: go up, switch to each other, send the picked files on.
class BrowserCommands {
public:
    BrowserCommands() = delete;

    /// Selects the place above the shown one in the navigator; above an account, none.
    static void goUp(const GalleryPlace& shown);
    /// Opens the place anew in the list browser, or in the thumbnail browser.
    static void switchView(bool toList, const ModuleLocation& location);

    /// Where "Paste" and "Move" send the picked files: the navigator's selected project, when files are picked.
    static Ref<Project> pasteTarget();
    /// Sends the picked files to the project one after another: copied, or moved when `move`.
    static void send(const Project& project, bool move);
};

} // namespace qb
