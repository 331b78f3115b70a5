/*
 * Walks one client through the windows, pop-ups, hint and balloon of the toolkit scene, and checks
 * that closing them leaves nothing over. The helper goes through them once per call; the test
 * calls it twice and compares the client's census after each round. Many of the expected texts
 * hold a name with markup in it, so the walk also checks that such a name is shown letter for
 * letter.
 */
#include "support/journey.h"

namespace qb::test {
namespace {

using namespace testing;

/// Longer than any opening or closing slide.
constexpr double SLIDE = 500;
const std::string HOSTILE_NAME = R"(<b>x</b> & <img src="/etc/passwd">)";

struct ToolkitJourney : Test {
    /// Opens every window and pop-up of the scene and closes it again, as a person would. Each round picks another
    /// row and day, since the chosen ones take no clicks.
    void openAndCloseEach(int round) {
        // Round 1 picks "choice 10" and day 15, round 2 "choice 11" and day 16.
        const std::string choice = concat("choice ", 9 + round);
        const std::string day = concat(14 + round);

        a.click("Alert");
        a.sees("Saved " + HOSTILE_NAME);
        a.click("OK");
        a.seesNo(part("Saved"));

        a.click("Dialog");
        a.sees("Delete " + HOSTILE_NAME + "?");
        a.click("Cancel");
        a.seesNo(part("Delete"));

        a.click("Prompt");
        // Blanks alone are no name: the prompt must still be open after OK, and goes only once a
        // real one is entered.
        a.type("   ");
        a.click("OK");
        a.sees("Name of the new group");
        a.type("Cut one");
        a.key("enter");
        a.sees(exactly("Cut one"));
        a.seesNo("Name of the new group");

        a.click("Window");
        a.sees(HOSTILE_NAME);
        a.click("close");
        a.seesNo(HOSTILE_NAME);

        a.click("combo");
        a.advanceClock(SLIDE);
        a.wheel(Point{100, 250}, 40);
        a.click(choice);
        a.sees(exactly(choice));
        a.advanceClock(SLIDE);
        // The picked text shows after the click, so a row that no round picks tells whether the
        // list has gone.
        a.seesNo("choice 9");
        a.click("combo");
        a.sees("choice 9");
        a.click(Point{900, 600});
        a.advanceClock(SLIDE);
        a.seesNo("choice 9");

        a.click(named("date"));
        a.click(exactly(day));
        a.advanceClock(SLIDE);
        a.seesNo(exactly(day));

        a.click("colour");
        a.advanceClock(SLIDE);
        a.click(Point{900, 600});
        a.advanceClock(SLIDE);
        a.click("volume");
        a.advanceClock(SLIDE);
        a.click("volume");
        a.advanceClock(SLIDE);
        a.click("Range");
        a.click("Cancel");
        a.seesNo("From:");

        a.click("Wrong");
        a.sees(exactly(HOSTILE_NAME));
        a.click(Point{100, 315});
        a.seesNo(exactly(HOSTILE_NAME));

        a.hover("Hint");
        a.advanceClock(600);
        a.sees(exactly(HOSTILE_NAME + " has shared a file"));
        a.hover(Point{900, 600});
        a.advanceClock(1000);
        a.seesNo(exactly(HOSTILE_NAME + " has shared a file"));

        a.click("Balloon");
        a.sees("Downloaded file: " + HOSTILE_NAME);
        // Nothing clicks the balloon away; the clock alone ends it.
        a.advanceClock(4000);
        a.seesNo(part("Downloaded file"));
    }

    Client a{"A", {.arguments = {"--scene", "toolkit"}}};
};

TEST_F(ToolkitJourney, WindowsAndPopUpsOpenAndCloseAndLeaveNothingBehind) {
    a.screenshot("toolkit-scene");
    openAndCloseEach(1);
    // Counted after a whole round, so that what is made on first use and then kept is in both
    // counts.
    const auto before = a.census();
    openAndCloseEach(2);
    EXPECT_EQ(a.census(), before);
}

} // namespace
} // namespace qb::test
