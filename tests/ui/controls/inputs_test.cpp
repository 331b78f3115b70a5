/*
 * Checks text inputs, the name editor and the date selector through typing, clicks, focus changes
 * and keys. Most tests collect the events a control sends in a string, list or counter, and
 * compare the whole at the end, which catches a wrong order and a repeated event as well as a lost
 * one. Calendars open and close by tweens, so the tests finish those before they look for a sheet
 * or expect it gone.
 */
#include "platform/display/stage.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "support/fake_native_text.h"
#include "support/ui_fixture.h"
#include "ui/controls/inputs/date_selector.h"
#include "ui/controls/inputs/name_editor.h"
#include "ui/controls/inputs/native_text_field.h"
#include "ui/controls/inputs/text_input_with_error_message.h"
#include "ui/controls/pickers/calendar.h"
#include "ui/core/native_text.h"

namespace qb {
namespace {

using InputTest = test::UiFixture;
using testing::ElementsAre;

// Writes each event into one string in the order it comes. A change adds the text as it stands at
// that moment, so every typed letter leaves its own trace.
void record(TextInput& input, std::string& heard) {
    input.on(FocusEvent::FOCUS_IN, &input, [&] { heard += "in "; });
    input.on(FocusEvent::FOCUS_OUT, &input, [&] { heard += "out "; });
    input.on(Event::CHANGE, &input, [&] { heard += input.text() + " "; });
    input.on(TextInputEvent::ENTER, &input, [&] { heard += "enter "; });
}

TEST_F(InputTest, ThePromptGivesWayToTypingAndEachEventComesOnce) {
    const auto input = add<TextInput>();
    std::string heard;
    record(*input, heard);
    input->setPromt("Name");
    clickOn("Name");
    advance(10);
    EXPECT_FALSE(find("Name"));
    type("ab\n");
    click({500, 500});
    // The click on the prompt gives "in", the two letters give "a" and "ab", the line break gives
    // "enter" without a change of text, and the click elsewhere gives "out".
    EXPECT_EQ(heard, "in a ab enter out ");
    EXPECT_THAT(shownTexts(), ElementsAre("ab"));
    input->setText("");
    EXPECT_TRUE(find("Name"));

    input->setEditable(false);
    input->setFocus();
    type("x");
    EXPECT_EQ(input->text(), "");
    // The focus left over from the step before is dropped first; otherwise the last check could
    // not show that a click on a disabled input gives it none.
    stage().setFocus(nullptr);
    input->setEnabled(false);
    click(input);
    advance(10);
    EXPECT_FALSE(stage().focus());
}

TEST_F(InputTest, OnIosTheDevicesEntryDoesTheTyping) {
    const test::FakeNativeText device;
    const auto input = add<TextInput>();
    std::string heard;
    record(*input, heard);
    const auto overlay = input->input().as<NativeText>()->inputObject();
    overlay->assignFocus();
    // The device's entry changes its text silently and reports it by events sent by hand here. The
    // input has to take the text over and pass on each event once.
    overlay->setText("hi");
    overlay->dispatchEvent(Event::CHANGE);
    overlay->dispatchEvent(FocusEvent::FOCUS_OUT, {});
    EXPECT_EQ(heard, "in hi out ");
}

TEST_F(InputTest, OneErrorShowsUntilTheInputIsFocusedOrLeaves) {
    const auto input = add<TextInputWithErrorMessage>();
    input->showError("first");
    input->showError("second");
    EXPECT_FALSE(find("first"));
    EXPECT_TRUE(find("second"));
    input->setFocus();
    EXPECT_FALSE(find("second"));
    EXPECT_FALSE(input->highlighted());
    input->showError("third");
    input->removeFromParent();
    EXPECT_FALSE(find("third"));
}

TEST_F(InputTest, ANameEditorAppliesOnEnterAndCancelsOnEscape) {
    const auto editor = addAt<NameEditor>({100, 0});
    editor->setSize(200, 40);
    std::vector<std::string> heard;
    editor->on(NameEditorEvent::APPLY_EDIT, &scene(), [&](const std::string& text) { heard.push_back(text); });
    editor->on(NameEditorEvent::CANCEL_EDIT, &scene(), [&] { heard.push_back("cancelled"); });
    editor->setText("Cut");
    // Nothing is clicked first, so the editor must have the focus already, with the caret after
    // "Cut". The line break applies the text and is not part of it.
    type(" 2\n");
    key(Keyboard::ESCAPE);
    EXPECT_THAT(heard, ElementsAre("Cut 2", "cancelled"));
}

TEST_F(InputTest, AClickSelectsAllOfAFullSelectField) {
    const auto field = add<NativeTextField>();
    field->setType(TextFieldType::INPUT);
    field->setFullSelect(true);
    field->setText("00:15");
    click(field);
    advance(1);
    type("7");
    EXPECT_EQ(field->text(), "7");
}

TEST_F(InputTest, ADateSelectorPicksADayAndItsOwnClickOnlyCloses) {
    const auto selector = addAt<DateSelector>({20, 770});
    const Date before = selector->selectedDate();
    click(selector);
    finishTweens();
    // The box stands at 770, so a sheet that ends no lower than its top has opened upwards.
    EXPECT_LT(findAll<Calendar>().at(0)->getBounds(nullptr).bottom(), 771);
    click(selector);
    finishTweens();
    EXPECT_TRUE(findAll<Calendar>().empty());

    int changes = 0;
    selector->on(Event::CHANGE, &scene(), [&] { ++changes; });
    // Takes a day other than the selected one, so that the pick is a real change. Both days exist
    // in every month.
    const std::string day = before.date() == 15 ? "16" : "15";
    click(selector);
    finishTweens();
    clickOn(day);
    finishTweens();
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(selector->text(), testing::HasSubstr(day + "."));
    EXPECT_TRUE(findAll<Calendar>().empty());
}

// Tab reaches the box, Enter opens its sheet with the focus in it, the arrows move by a day and a week across the end
// of the month, Enter picks; Escape closes without a pick and goes no further. The box has the focus back each time.
TEST_F(InputTest, ADateSelectorIsSetFromTheKeyboard) {
    const auto selector = addAt<DateSelector>({20, 20});
    selector->setSelectedDate(Date::local(2025, 1, 27, 15));
    int changes = 0;
    selector->on(Event::CHANGE, &scene(), [&] { ++changes; });
    int escapesBeyond = 0;
    Stage::instance().on(KeyboardEvent::KEY_DOWN, &scene(),
                         [&](const KeyboardEvent& event) { escapesBeyond += event.keyCode == Keyboard::ESCAPE; });
    const auto sheet = [] { return findAll<Calendar>(); };

    key(Keyboard::TAB);
    ASSERT_EQ(Stage::instance().focus(), selector);
    key(Keyboard::ENTER);
    ASSERT_EQ(sheet().size(), 1U);
    EXPECT_EQ(Stage::instance().focus(), sheet().at(0));
    // Months count from 0, so the start is 27 February 2025. Two steps right give 28 February and
    // 1 March, down gives 8 March, up goes back to 1 March and down gives 8 March again. The
    // expected date has no hour: the 15 set at the start is not kept.
    for (const int arrow : {Keyboard::RIGHT, Keyboard::RIGHT, Keyboard::DOWN, Keyboard::UP, Keyboard::DOWN})
        key(arrow);
    key(Keyboard::ENTER);
    finishTweens();
    EXPECT_EQ(selector->selectedDate(), Date::local(2025, 2, 8));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(sheet().empty());
    EXPECT_EQ(Stage::instance().focus(), selector);

    key(Keyboard::SPACE);
    // Moves the mark in the sheet to 7 March. Escape drops that move, so the selected date and the
    // count of changes stay as they were.
    key(Keyboard::LEFT);
    key(Keyboard::ESCAPE);
    finishTweens();
    EXPECT_TRUE(sheet().empty());
    EXPECT_EQ(selector->selectedDate(), Date::local(2025, 2, 8));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(escapesBeyond, 0);
    EXPECT_EQ(Stage::instance().focus(), selector);
}

} // namespace
} // namespace qb
