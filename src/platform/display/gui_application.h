#pragma once

#include "base/geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace qb {

/// The process's connection to the window system, and its event loop. `main` makes one before anything else.
class GuiApplication {
public:
    GuiApplication(int& argc, char** argv, const std::string& name);
    ~GuiApplication();

    /// Shows the stage in the application's window.
    void openWindow(const std::string& title, Size minimumSize = {});
    /// Runs `start` as the first event, then the loop until the window is closed. Returns the exit code.
    int run(const std::function<void()>& start = {});
    static void quit(int exitCode = 0);
    /// Tells in a message box why the program cannot start, for one started from a menu or an icon, who sees no
    /// terminal. Does nothing where there is no display to show it on.
    static void tellWhyNotStarted(int& argc, char** argv, const std::string& name, const std::string& reason);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace qb
