/*
 * Drives the client through a virtual display with xdotool's mouse and keys, then compares a
 * photograph of that display with the client's own picture of its stage.
 */
#include "support/client.h"
#include "support/virtual_screen.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

// One common pixel format lets the two pictures be compared directly.
QImage load(const std::string& path) {
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

TEST(RealWindow, TakesClicksAndKeysFromTheDisplayAndShowsTheStage) {
    const VirtualScreen screen;
    Client a("A", {.arguments = {"--scene", "form"}, .environment = screen.environment()});
    const std::string window = screen.run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Quillbrook$"});
    // At the display's origin, stage coordinates are also screen coordinates, for the clicks and
    // for the cropped photograph.
    screen.run({"xdotool", "windowmove", "--sync", window, "0", "0", "windowfocus", "--sync", window});
    const auto click = [&](const Target& target) {
        const Point middle = a.boundsOf(target).center();
        screen.run({"xdotool", "mousemove", concat(toInt(middle.x)), concat(toInt(middle.y)), "click", "1"});
    };

    click(input().nth(1));
    screen.run({"xdotool", "type", "Ada Byron"});
    // Cuts "Byron" from "Ada Byron", pastes it in front and adds a comma and a space: "Byron, Ada
    // ". The last two keys remove the trailing space.
    screen.run({"xdotool", "key", "ctrl+shift+Left", "ctrl+x", "Home", "ctrl+v", "comma", "space", "End", "BackSpace"});
    click("Sign");
    a.sees(exactly("Welcome, Byron, Ada"));

    const std::string photograph = screenshotPath("real-window");
    a.waitUntil(
        [&] {
            // Both pictures are taken anew at each try, since the display may lag behind the
            // stage.
            screen.photograph(photograph);
            const QImage stage = load(a.screenshot("real-window-stage"));
            return !stage.isNull() && load(photograph).copy(stage.rect()) == stage;
        },
        "the display to show the stage");
}

} // namespace
} // namespace qb::test
