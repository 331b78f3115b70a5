#include "app/system_manager.h"
#include "platform/display/gui_application.h"
#include "platform/display/stage.h"
#include "platform/system/command_line.h"

#include <iostream>
#include <sstream>

#include <unistd.h>

int main(int argc, char** argv) {
    std::ostringstream problem;
    if (const auto exitCode = qb::CommandLine::apply({argv, argv + argc}, std::cout, problem)) {
        std::cerr << problem.str();
        // Started from its desktop entry, with no terminal on either side, nobody would read why it ends.
        if (*exitCode != EXIT_SUCCESS && !isatty(STDIN_FILENO) && !isatty(STDERR_FILENO))
            qb::GuiApplication::tellWhyNotStarted(argc, argv, "Quillbrook", problem.str());
        return *exitCode;
    }
    qb::GuiApplication application(argc, argv, "Quillbrook");
    application.openWindow("Quillbrook", qb::SystemManager::MINIMUM_WINDOW);
    return application.run([] { qb::Stage::instance().add<qb::SystemManager>(); });
}
