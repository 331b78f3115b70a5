// Tab and Shift+Tab: the stops they visit, in which order, and within which group.
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/locker.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <functional>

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

// Two columns side by side whose rows do not line up, as the navigation and the contacts of the workplace: each is read
// whole before the next to its right, and what stands apart from them keeps its place in reading order, the header
// above both, a button beside them and the footer below. The right column starts lower, and a row of it is a column
// of its own.
TEST_F(FocusChain, ColumnsSideBySideAreReadOneAfterTheOther) {
    named(add<Button>("Header"), "header", {150, 10});
    const auto left = add<Sprite>();
    left->setTabColumn(true);
    for (int row = 0; row < 3; ++row)
        named(left->add<Button>("Left"), "left " + std::to_string(row + 1), {10, 100.0 + row * 100});
    const auto right = add<Sprite>();
    right->setTabColumn(true);
    named(right->add<Button>("Right"), "right 1", {300, 150});
    const auto pair = right->add<Sprite>();
    pair->setTabColumn(true);
    named(pair->add<Button>("B"), "right 3", {360, 250});
    named(pair->add<Button>("A"), "right 2", {300, 252});
    named(add<Button>("Beside"), "beside", {600, 120});
    named(add<Button>("Footer"), "footer", {10, 500});

    EXPECT_THAT(visited(9), testing::ElementsAre("header", "left 1", "left 2", "left 3", "right 1", "right 2",
                                                 "right 3", "beside", "footer"));
    EXPECT_THAT(visited(3, WITH_SHIFT), testing::ElementsAre("beside", "right 3", "right 2"));
    left->setTabColumn(false);
    right->setTabColumn(false);
    Stage::instance().setFocus(nullptr);
    EXPECT_THAT(visited(5), testing::ElementsAre("header", "left 1", "beside", "right 1", "left 2"))
        << "read across, row by row";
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

// A control that stops being a stop while it holds the focus keeps its place in the chain: Tab goes on to the one after
// it and Shift+Tab to the one before, in reading order as in a declared order.
TEST_F(FocusChain, TabLeadsOnFromWhereTheFocusStoodWhenItStoppedBeingAStop) {
    struct Way {
        const char* name;
        std::function<void(Button& held, Sprite& panel)> apply;
    };
    const std::vector<Way> ways{{"disabled", [](Button& held, Sprite&) { held.setEnabled(false); }},
                                {"hidden", [](Button& held, Sprite&) { held.setVisible(false); }},
                                {"hidden with its panel", [](Button&, Sprite& panel) { panel.setVisible(false); }},
                                {"hidden with its group", [](Button&, Sprite& panel) {
                                     panel.setTabGroup(true);
                                     panel.setVisible(false);
                                 }}};
    for (const bool declared : {false, true})
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << way.name << (declared ? ", declared order" : ", reading order"));
            const auto form = add<Sprite>();
            const auto first = named(form->add<Button>("First"), "first", {100, 100});
            const auto panel = form->add<Sprite>();
            const auto held = named(panel->add<Button>("Held"), "held", {200, 100});
            const auto third = named(form->add<Button>("Third"), "third", {300, 100});
            const auto fourth = named(form->add<Button>("Fourth"), "fourth", {400, 100});
            if (declared)
                form->setTabOrder({fourth, panel, first, third});
            Stage::instance().setFocus(held);
            way.apply(*held, *panel);

            EXPECT_THAT(visited(1), testing::ElementsAre(declared ? "first" : "third"));
            Stage::instance().setFocus(held);
            EXPECT_THAT(visited(1, WITH_SHIFT), testing::ElementsAre(declared ? "fourth" : "first"));
            form->removeFromParent();
        }
}

// A window may name in its order a list that lies outside it, beside it on the stage: Tab leads from the window's
// field through the rows to its buttons and round, from a row as from the field, and Shift+Tab back. Once the window
// is gone, the rows belong to the stage's chain again.
TEST_F(FocusChain, AWindowLeadsThroughAListOutsideItThatItNamesInItsOrder) {
    named(add<Button>("Elsewhere"), "elsewhere", {10, 10});
    const auto list = add<Sprite>();
    list->setPosition(900, 100);
    named(list->add<Checkbox>(), "ann", {0, 0});
    named(list->add<Checkbox>(), "bob", {0, 30});
    const auto content = make<Sprite>();
    const auto name = named(content->add<TextInput>(), "name", {10, 10});
    name->setSize(150, 30);
    const auto add = named(content->add<Button>("Add"), "add", {10, 60});
    const auto cancel = named(content->add<Button>("Cancel"), "cancel", {10, 120});
    content->setTabOrder({name, list, add, cancel});
    const auto window = WindowManager::createWindow(content, {});
    window->setPosition(300, 300);

    name->setFocus();
    EXPECT_THAT(visited(5), testing::ElementsAre("ann", "bob", "add", "cancel", "name"));
    EXPECT_THAT(visited(2, WITH_SHIFT), testing::ElementsAre("cancel", "add"));
    EXPECT_THAT(visited(2, WITH_SHIFT), testing::ElementsAre("bob", "ann"));
    WindowManager::removeWindow(window);
    EXPECT_THAT(visited(3), testing::ElementsAre("bob", "elsewhere", "ann"));
}

// A list that lies in a window of its own, as the contact list does in the expanded messenger, while a dialog beside it
// names it in its order: the rows are the dialog's, so Tab in the list's window goes round that window's own controls
// and never leads out to the dialog's buttons, while Tab in the dialog leads through the rows and back to its field.
TEST_F(FocusChain, AListThatADialogDeclaresBelongsToTheDialogAndNotToTheWindowItLiesIn) {
    const auto holder = make<Sprite>();
    const auto own = named(holder->add<Button>("Own"), "own", {10, 10});
    named(holder->add<Button>("Other"), "other", {10, 60});
    const auto list = holder->add<Sprite>();
    list->setPosition(10, 120);
    named(list->add<Checkbox>(), "ann", {0, 0});
    named(list->add<Checkbox>(), "bob", {0, 30});
    const auto window = WindowManager::createWindow(holder, {.showCloseButton = false, .modal = false});
    window->setPosition(100, 100);
    const auto dialog = make<Sprite>();
    const auto name = named(dialog->add<TextInput>(), "name", {10, 10});
    name->setSize(150, 30);
    const auto add = named(dialog->add<Button>("Add"), "add", {10, 60});
    dialog->setTabOrder({name, list, add});
    const auto beside = WindowManager::createWindow(dialog, {.showCloseButton = false, .modal = false});
    beside->setPosition(600, 100);

    Stage::instance().setFocus(own);
    EXPECT_THAT(visited(4), testing::ElementsAre("other", "own", "other", "own"));
    Stage::instance().setFocus(nullptr);
    EXPECT_THAT(visited(5), testing::ElementsAre("name", "ann", "bob", "add", "name"));
    WindowManager::removeWindow(beside);
    Stage::instance().setFocus(own);
    EXPECT_THAT(visited(4), testing::ElementsAre("other", "ann", "bob", "own"));
    WindowManager::removeWindow(window);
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

// What covers the workplace, a modal window or a locker, takes Tab from a control beneath that kept the focus, as one
// does that a key pressed to open it; a window that is not modal leaves Tab beside it.
TEST_F(FocusChain, WhatCoversTheStageTakesTabFromAFocusBeneathIt) {
    const auto behind = named(add<Button>("Behind"), "behind", {100, 100});
    named(add<Button>("Beside"), "beside", {200, 100});
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        const auto content = make<Sprite>();
        named(content->add<Button>("Yes"), "yes", {10, 10});
        const auto window = WindowManager::createWindow(content, {.showCloseButton = false, .modal = modal});
        Stage::instance().setFocus(behind);
        EXPECT_THAT(visited(1), testing::ElementsAre(modal ? "yes" : "beside"));
        WindowManager::removeWindow(window);
    }
    const auto locker = make<Locker>(LockerOptions{.message = RichText("Saving")});
    locker->show();
    Stage::instance().setFocus(behind);
    for (int press = 0; press < 2; ++press) {
        key(Keyboard::TAB);
        EXPECT_TRUE(locker->contains(Stage::instance().focus())) << "its Cancel, round";
    }
    locker->removeFromParent();
}

} // namespace
} // namespace qb
