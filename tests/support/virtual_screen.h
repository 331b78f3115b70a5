#pragma once

#include "support/environment.h"
#include "support/piped_process.h"

namespace qb::test {

/// An X display of its own, for tests that need a real window, a real pointer or a screen to grab.
class VirtualScreen {
public:
    static constexpr int WIDTH = 1400;
    static constexpr int HEIGHT = 900;

    explicit VirtualScreen(int width = WIDTH, int height = HEIGHT);
    ~VirtualScreen();

    /// What a client needs in order to open its window here.
    PipedProcess::Environment environment() const { return {{"DISPLAY", _display}, {"QT_QPA_PLATFORM", "xcb"}}; }
    /// Runs a program on this display to its end, and gives its first line of output. Throws when it fails.
    std::string run(const std::vector<std::string>& command) const;
    /// Saves what the display shows as a PNG file.
    void photograph(const std::string& path) const;

private:
    TemporaryFolder _folder;
    PipedProcess _server;
    std::string _display;
};

/// For a fixture whose programs may open windows on a display: a base that comes first, since the display must
/// outlive them.
struct OnVirtualScreen {
    const VirtualScreen screen;
};

} // namespace qb::test
