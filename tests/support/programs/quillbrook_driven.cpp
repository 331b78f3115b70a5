// The client with a driver on its standard input, and with stand-ins for the desktop and the devices around it.
#include "base/text.h"
#include "platform/display/gui_application.h"
#include "platform/system/command_line.h"
#include "platform/system/platform.h"
#include "support/driver/driver.h"
#include "support/driver/scene.h"
#include "support/driver/surroundings.h"
#include "support/environment.h"
#include "support/fatal_signals.h"

#include <csignal>
#include <iostream>

using namespace qb;
using driver::Scene;

namespace {

constexpr const char* HELP =
    R"(quillbrook-driven reads commands from standard input ("help" lists them), and also takes:
  --scene NAME          show a test scene in place of the application
  --system WORD         report LNX, WIN, MAC, IOS or AND
  --cameras RRGGBB,...  the colour that each camera shows, or "none"
  --tones HERTZ,...     the tone that each microphone plays, or "none"
It opens a real window only when QT_QPA_PLATFORM says so.

)";

std::string takeOption(std::vector<std::string>& arguments, std::string_view name, std::string fallback) {
    for (auto option = arguments.begin(); std::distance(option, arguments.end()) > 1;) {
        if (*option != name) {
            ++option;
            continue;
        }
        fallback = option[1];
        option = arguments.erase(option, option + 2);
    }
    return fallback;
}

template <class Number> std::vector<Number> numbersIn(const std::string& list, int radix) {
    std::vector<Number> numbers;
    for (const std::string& item : split(list, ","))
        if (item != "none")
            numbers.push_back(toUint(parseInt(item, radix)));
    return numbers;
}

int refuseScene(const std::string& name) {
    std::cerr << "quillbrook-driven: There is no scene '" << name << "'. Give --scene with one of:";
    for (const auto& scene : Scene::all())
        std::cerr << ' ' << scene.first;
    std::cerr << '\n';
    return CommandLine::EXIT_BAD_USAGE;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    const std::string scene = takeOption(arguments, "--scene", Scene::APPLICATION);
    const auto cameras = numbersIn<Color>(takeOption(arguments, "--cameras", "2080E0"), 16);
    const auto tones = numbersIn<double>(takeOption(arguments, "--tones", "440"), 10);
    Platform::set(takeOption(arguments, "--system", Platform::word()));
    if (std::ranges::count(arguments, "--help") > 0)
        std::cout << HELP;
    if (scene == Scene::APPLICATION || arguments.size() > 1)
        if (const auto exitCode = CommandLine::apply(arguments, std::cout, std::cerr))
            return *exitCode;
    if (!Scene::all().contains(scene))
        return refuseScene(scene);

    std::signal(SIGPIPE, SIG_IGN);
    test::printStackOnFatalSignals();
    setenv("QT_QPA_PLATFORM", test::offscreenOnDesktop().c_str(), 0);
    int qtArgumentCount = 1;
    GuiApplication application(qtArgumentCount, argv, "Quillbrook");
    driver::Surroundings surroundings(cameras, tones);
    driver::Driver driver;
    application.openWindow("Quillbrook");
    return application.run([&] {
        driver.listen();
        Scene::all().at(scene)();
    });
}
