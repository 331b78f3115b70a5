/*
 * Opens the windows shown while a call is being connected, made or received, and checks where
 * their text and buttons land. A window is built from a user, a call or a conference, opened, and
 * left to finish its tweens before anything is measured, since a moving window would give passing
 * positions. The controls are then looked up by text or type, which is why one window is closed
 * before the next opens.
 */
#include "features/conference/conference_fixture.h"
#include "features/conference/engine/rtmp_call.h"
#include "features/conference/windows/incoming_call.h"
#include "features/conference/windows/incoming_conference.h"
#include "features/conference/windows/outgoing_call.h"
#include "features/conference/windows/outgoing_conference.h"
#include "features/conference/windows/start_outgoing_call.h"
#include "model/users/user.h"
#include "platform/text/plain_text_field.h"
#include "ui/controls/button.h"

#include <functional>

namespace qb::test {
namespace {

class CallWindows : public ConferenceFixture {};

// The headset advice runs along the bottom of the window, inside its margin and below the buttons.
TEST_F(CallWindows, TheHeadsetAdviceKeepsClearOfTheBottomEdgeAndTheButtons) {
    const auto user = make<User>(Value::record({{"id", 4}, {"name", "Ann"}, {"color", 0x40A0E0}}));
    const auto window = make<StartOutgoingCall>(user);
    window->open();
    finishTweens();
    const auto advice = find("For best reception please use a headset").as<PlainTextField>();
    ASSERT_TRUE(advice);
    // The window's bottom edge is turned into global coordinates, the space getBounds(nullptr)
    // answers in, so that edge, advice and button can be compared wherever the window stands.
    const double contentBottom = window->localToGlobal({0, window->height()}).y;
    const Rect text = advice->getBounds(nullptr);
    EXPECT_LE(text.bottom(), contentBottom - 5) << "the window's inner margin";
    const Rect cancel = find("Cancel")->getBounds(nullptr);
    EXPECT_GE(text.y, cancel.bottom());
    window->close();
}

// Each window gives its buttons their widths; they are 30 high, 5 apart and centred as a row in the room beside the
// portrait, or in the window without one, 25 above the bottom.
TEST_F(CallWindows, TheButtonsKeepTheirWindowsWidthsInARowCentredInTheRoom) {
    struct Case {
        std::string window;
        std::function<Ref<CallWindow>()> make;
        std::vector<std::pair<std::string, double>> buttons;
        // Left edge of the room the row is centred in: 110 beside a portrait, 5 where there is
        // none and just the margin counts.
        double roomLeft;
    };
    const auto call = make<RTMPCall>(bob);
    const auto conference = make<HandConference>(Users{bob, cat});
    const std::vector<Case> cases{
        {"connecting", [&] { return make<StartOutgoingCall>(bob); }, {{"Cancel", 55}}, 110},
        {"calling", [&] { return make<OutgoingCall>(call, false); }, {{"Cancel", 55}}, 110},
        {"called", [&] { return make<IncomingCall>(call, false); }, {{"Accept", 55}, {"Reject", 50}}, 110},
        {"calling a conference", [&] { return make<OutgoingConference>(conference, false); }, {{"Cancel", 60}}, 5},
        {"called to a conference",
         [&] { return make<IncomingConference>(conference, false, bob); },
         {{"Accept", 60}, {"Reject", 60}},
         5}};
    for (const Case& c : cases) {
        const Ref<CallWindow> window = c.make();
        window->open();
        finishTweens();
        const std::vector<Ref<Button>> buttons = findAll<Button>();
        // The count has to match before the loop, which takes the expected label and width by the
        // button's index.
        ASSERT_EQ(buttons.size(), c.buttons.size()) << c.window;
        std::vector<Rect> row;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto& [label, width] = c.buttons[i];
            const Ref<Button>& button = buttons[i];
            EXPECT_EQ(button->label(), label) << c.window;
            const Point at = window->globalToLocal(button->localToGlobal({0, 0}));
            row.push_back({at.x, at.y, button->width(), button->height()});
            EXPECT_EQ(button->width(), width) << c.window << ": " << label;
            EXPECT_EQ(button->height(), 30) << c.window << ": " << label;
        }
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_EQ(row[i].x, row[i - 1].right() + 5) << c.window;
        // The room ends 5 short of the window's right edge. For a window 300 wide with a portrait
        // the centre is (110 + 300 - 5) / 2 = 202.5; the tolerance of 0.5 admits a row set on
        // whole positions.
        EXPECT_NEAR((row.front().x + row.back().right()) / 2, (c.roomLeft + window->width() - 5) / 2, 0.5) << c.window;
        EXPECT_EQ(row.back().bottom(), window->height() - 25) << c.window;
        window->close();
    }
}

} // namespace
} // namespace qb::test
