// Tab and Shift+Tab: the stops they visit, in which order, and within which group.
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

struct FocusChain : test::UiFixture {
    /// The names of the stops that the focus reaches, a key at a time.
    static std::vector<std::string> visited(int presses, Modifiers modifiers = {}) {
        std::vector<std::string> names;
        for (int each = 0; each < presses; ++each) {
            key(Keyboard::TAB, modifiers);
            const auto focus = Stage::instance().focus();
            const DisplayObject* named = focus.get();
            while (named && named->name().empty())
                named = named->parent();
            names.push_back(named ? named->name() : "nothing");
        }
        return names;
    }
};

template <class T> Ref<T> named(Ref<T> control, const std::string& name, Point at) {
    control->setName(name);
    control->setPosition(at.x, at.y);
    return control;
}

// Two rows, added out of order, whose controls stand a pixel or two apart in height; what is hidden, disabled or
// inside something deaf to the pointer is passed over, and so is text that cannot be edited.
TEST_F(FocusChain, TabGoesRowByRowFromTheLeftAndShiftTabBackBothWrapping) {
    named(add<Button>("Save"), "save", {300, 202});
    named(add<TextInput>(), "address", {100, 100})->setSize(150, 30);
    named(add<Checkbox>(), "remember", {100, 200});
    named(add<TextInput>(), "password", {300, 101})->setSize(150, 30);
    named(add<Button>("Hidden"), "hidden", {200, 200})->setVisible(false);
    named(add<Button>("Disabled"), "disabled", {250, 200})->setEnabled(false);
    const auto deaf = add<Sprite>();
    deaf->setMouseChildren(false);
    named(deaf->add<Button>("Inside"), "inside", {500, 200});
    add<TextField>(AppFontNames::ARIAL, 12, AppColors::WHITE)->setText("Read only");

    EXPECT_THAT(visited(5), testing::ElementsAre("address", "password", "remember", "save", "address"));
    EXPECT_THAT(visited(3, WITH_SHIFT), testing::ElementsAre("save", "remember", "password"));
}

TEST_F(FocusChain, ADeclaredOrderReplacesReadingOrderAndAContainerInItStandsForItsStops) {
    const auto form = add<Sprite>();
    const auto later = named(form->add<Button>("Later"), "later", {100, 100});
    const auto first = named(form->add<TextInput>(), "first", {100, 300});
    first->setSize(150, 30);
    const auto pair = form->add<Sprite>();
    named(pair->add<Checkbox>(), "left", {100, 200});
    named(pair->add<Checkbox>(), "right", {200, 200});
    named(form->add<Button>("Unlisted"), "unlisted", {300, 100});
    form->setTabOrder({first, pair, later});

    first->setFocus();
    EXPECT_THAT(visited(4), testing::ElementsAre("left", "right", "later", "first"));
    later->setVisible(false);
    EXPECT_THAT(visited(2, WITH_SHIFT), testing::ElementsAre("right", "left"));
}

// Tab stays in the window that has the focus; with the focus nowhere it starts in the topmost window. A listener
// that takes the key keeps it from the chain.
TEST_F(FocusChain, AWindowKeepsTabAmongItsOwnControls) {
    named(add<Button>("Behind"), "behind", {100, 100});
    const auto content = make<Sprite>();
    named(content->add<Button>("Yes"), "yes", {10, 10});
    named(content->add<Button>("No"), "no", {80, 10});
    const auto window = WindowManager::createWindow(content, {});
    window->setPosition(400, 400);

    EXPECT_THAT(visited(3), testing::Each(testing::AnyOf("yes", "no", "close")));
    EXPECT_THAT(visited(1), testing::Not(testing::Contains("behind")));
    window->on(KeyboardEvent::KEY_DOWN, window.get(), [](KeyboardEvent& event) { event.preventDefault(); });
    const auto before = Stage::instance().focus();
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), before);
    WindowManager::removeWindow(window);
}

} // namespace
} // namespace qb
