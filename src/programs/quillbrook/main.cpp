#include "app/system_manager.h"
#include "platform/display/gui_application.h"
#include "platform/display/stage.h"
#include "platform/system/command_line.h"

int main(int argc, char** argv) {
    if (const auto exitCode = qb::CommandLine::apply(argc, argv))
        return *exitCode;
    qb::GuiApplication application(argc, argv, "Quillbrook");
    application.openWindow("Quillbrook", qb::SystemManager::MINIMUM_WINDOW);
    return application.run([] { qb::Stage::instance().add<qb::SystemManager>(); });
}
