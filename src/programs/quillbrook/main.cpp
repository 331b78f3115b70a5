// The client.
#include "app/system_manager.h"
#include "platform/display/gui_application.h"
#include "platform/display/stage.h"
#include "platform/system/command_line.h"

using namespace qb;

namespace {

constexpr Size SMALLEST_WINDOW{1024, 700};

} // namespace

int main(int argc, char** argv) {
    if (const auto exitCode = CommandLine::apply(argc, argv))
        return *exitCode;

    int toolkitArgumentCount = 1;
    GuiApplication application(toolkitArgumentCount, argv, "Quillbrook");
    application.openWindow("Quillbrook", SMALLEST_WINDOW);
    return application.run([] { Stage::instance().add<SystemManager>(); });
}
