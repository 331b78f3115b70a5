#pragma once

#include "model/fwd.h"

namespace qb {

struct ModuleLocation;

/// What the list browser and the thumbnail browser do alike: switch to each other, and send the picked files on.
class BrowserCommands {
public:
    BrowserCommands() = delete;

    /// Opens the place anew in the list browser, or in the thumbnail browser.
    static void switchView(bool toList, const ModuleLocation& location);

    /// Where "Paste" and "Move" send the picked files: the navigator's selected project, when files are picked.
    static Ref<Project> pasteTarget();
    /// Sends the picked files to the project one after another: copied, or moved when `move`.
    static void send(const Project& project, bool move);
};

} // namespace qb
