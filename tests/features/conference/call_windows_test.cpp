#include "features/conference/windows/start_outgoing_call.h"
#include "model/users/user.h"
#include "platform/text/plain_text_field.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"

namespace qb::test {
namespace {

class CallWindows : public UiFixture {};

// The headset advice runs along the bottom of the window, inside its margin and below the buttons.
TEST_F(CallWindows, TheHeadsetAdviceKeepsClearOfTheBottomEdgeAndTheButtons) {
    const auto user = make<User>(Value::record({{"id", 4}, {"name", "Ann"}, {"color", 0x40A0E0}}));
    const auto window = make<StartOutgoingCall>(user);
    window->open();
    finishTweens();
    const auto advice = find("For best reception please use a headset").as<PlainTextField>();
    ASSERT_TRUE(advice);
    const double contentBottom = window->localToGlobal({0, window->height()}).y;
    const Rect text = advice->getBounds(nullptr);
    EXPECT_LE(text.bottom(), contentBottom - 5) << "the window's inner margin";
    const Rect cancel = find("Cancel")->getBounds(nullptr);
    EXPECT_GE(text.y, cancel.bottom());
    window->close();
}

} // namespace
} // namespace qb::test
