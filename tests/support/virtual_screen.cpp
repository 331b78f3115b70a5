/*
 * Starts an Xvfb server, takes the display number from its output, and runs programs against that
 * display. The server and the programs log to one file, whose text goes into the exception when
 * either fails.
 */
#include "support/virtual_screen.h"

#include "base/text.h"

#include <csignal>

namespace qb::test {
namespace {

constexpr double PATIENCE_SECONDS = 60;

} // namespace

VirtualScreen::VirtualScreen(int width, int height)
    : _server({"Xvfb", "-displayfd", "1", "-screen", "0", concat(width, "x", height, "x24"), "-nolisten", "tcp",
               "-noreset"},
              {}, _folder / "log") {
    // With "-displayfd 1" the server picks a free number itself and writes it to its standard
    // output once it is ready, so the line is also the signal that clients may connect.
    const auto number = _server.readLine(PATIENCE_SECONDS);
    if (!number)
        throw std::runtime_error("Xvfb did not start: " + readFile(_folder / "log"));
    _display = ":" + *number;
}

VirtualScreen::~VirtualScreen() {
    // Asked rather than killed, so that it removes its socket.
    kill(_server.id(), SIGTERM);
    _server.finish(PATIENCE_SECONDS);
}

std::string VirtualScreen::run(const std::vector<std::string>& command) const {
    PipedProcess program(command, environment(), _folder / "log");
    const auto output = program.readLine(PATIENCE_SECONDS);
    if (program.finish(PATIENCE_SECONDS) != 0)
        throw std::runtime_error(command.front() + " failed: " + readFile(_folder / "log"));
    return output.value_or("");
}

void VirtualScreen::photograph(const std::string& path) const {
    run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "x11grab", "-draw_mouse", "0", "-i", _display, "-frames:v",
         "1", path});
}

} // namespace qb::test
