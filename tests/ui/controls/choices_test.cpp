/*
 * Drives drop-downs, text inputs, lists, bubbles and menus as a user would, and checks what they
 * show, select and report. The tests put controls on the fixture's scene, send clicks, wheel turns
 * or keys to them, and move the test clock or run frames before reading results, because lists
 * open and scroll over time. Results come from the control's own state, from the texts on screen
 * and from counting listeners. Both suite names stand for the same fixture, so they differ only in
 * the test report.
 */
#include "base/event_loop.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box_list.h"
#include "ui/controls/combos/combo_box_utils.h"
#include "ui/controls/combos/input_combo_box.h"
#include "ui/controls/combos/new_combo_box.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/customized_dg_text_input.h"
#include "ui/controls/inputs/date_selector.h"
#include "ui/controls/inputs/name_editor.h"
#include "ui/controls/inputs/text_input_form_item.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/lists/existing_user_check_renderer.h"
#include "ui/controls/menus/collapse_icon_menu.h"
#include "ui/controls/menus/renderer_menu_button.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {
namespace {

using ToolkitJourney = test::UiFixture;
using ChoiceTest = test::UiFixture;

// Holds tags, an ampersand and quotes, so a control that read it as markup would show something
// else and fail the exact comparisons.
const std::string HOSTILE_NAME = "<b>x</b> & <img src=\"/etc/passwd\">";

// Gives each row its own number as data, so a selected item can be compared with a plain number.
// Index and data agree only in a box that was empty before: after one earlier row, "choice 0" is
// at index 1.
template <class Combo> void fill(Combo& combo, int count) {
    for (int number = 0; number < count; ++number)
        combo.addItem("choice " + std::to_string(number), number);
}

Ref<IconButton> makeCallButton() {
    return make<IconButton>(IconAssets::CONFERENCE_ICON_BW, IconAssets::CONFERENCE_ICON_COLOR);
}

TEST_F(ToolkitJourney, AComboBoxOpensScrollsPicksAndClosesOnAnOutsideClick) {
    const auto combo = add<ComboBoxOf<int>>();
    combo->setWidth(200);
    fill(*combo, 8);
    int changes = 0;
    combo->on(Event::CHANGE, &scene(), [&] { ++changes; });
    const auto clickAndSettle = [&](Spot spot) {
        click(spot);
        advance(400);
    };
    EXPECT_EQ(combo->selectedItem(), std::nullopt);

    clickAndSettle(combo);
    wheel({50, 100}, -20);
    frames();
    clickAndSettle(find("choice 7"));
    EXPECT_EQ(combo->selectedItem(), 7);
    // The match is exact, so it also proves that the rows of the closed list are off the screen.
    EXPECT_THAT(shownTexts(), testing::ElementsAre("choice 7"));

    clickAndSettle(combo);
    clickAndSettle(combo->items()[7]);
    EXPECT_TRUE(combo->opened()) << "the chosen row cannot be picked again";
    clickAndSettle({600, 600});
    EXPECT_FALSE(combo->opened());
    // The first click opens the list and the second must only close it. If the press closed it and
    // the click then opened it again, the box would end up open here.
    clickAndSettle(combo);
    clickAndSettle(combo);
    EXPECT_FALSE(combo->opened());

    // Selecting from code goes by the data and sends no CHANGE: the count is still 1, from the
    // pick of "choice 7". Clicking the row already chosen added nothing either.
    combo->setSelectedItem(2);
    EXPECT_EQ(combo->label(), "choice 2");
    EXPECT_EQ(changes, 1);
}

// A drop-down is worked by the pointer alone: Tab passes over it, and the keys that would work it, even while it has
// the focus, open nothing, pick nothing and go on to the window around it.
TEST_F(ChoiceTest, ComboBoxesTakeNoKeysAndNoTabStop) {
    const std::vector<std::pair<std::string, std::function<Ref<ComboBox>()>>> kinds{
        {"ComboBox", [] { return Ref<ComboBox>(make<ComboBox>()); }},
        {"InputComboBox", [] { return Ref<ComboBox>(make<InputComboBox>()); }},
    };
    for (const auto& [name, makeCombo] : kinds) {
        const auto before = addAt<Button>({0, 0}, "Before");
        const auto combo = scene().addChild(makeCombo());
        combo->setPosition(0, 50);
        const auto after = addAt<Button>({0, 100}, "After");
        for (const char* label : {"one", "two", "three"})
            combo->addItem(label);
        combo->setSelectedIndex(1);

        Stage::instance().setFocus(before);
        key(Keyboard::TAB);
        EXPECT_EQ(Stage::instance().focus(), after) << name;
        int keysPassed = 0;
        // Keys travel from the focused box up to the scene, so a key that the box kept would lower
        // this count. Listening starts after the Tab press, which must not be counted.
        scene().on(KeyboardEvent::KEY_DOWN, &scene(), [&] { ++keysPassed; });
        Stage::instance().setFocus(combo);
        for (const int code : {Keyboard::SPACE, Keyboard::ENTER, Keyboard::DOWN, Keyboard::UP}) {
            key(code);
            advance(400);
            EXPECT_FALSE(combo->opened()) << name << ", key " << code;
        }
        EXPECT_EQ(combo->selectedIndex(), 1) << name;
        EXPECT_EQ(keysPassed, 4) << name;
        Stage::instance().setFocus(nullptr);
        // The listener holds a reference to this round's counter, so it has to go before the round
        // ends. An empty scene also keeps the next kind's Tab order to its own three controls.
        scene().off(&scene());
        scene().removeChildren();
    }
}

/// Shows the field of the box, to measure what it shows.
struct MeasuredCombo : ComboBoxOf<int> {
    const Ref<TextField>& field() const { return _textfield; }
};

TEST_F(ChoiceTest, AComboLabelTooWideForTheBoxEndsInDotsAndComesBackWholeWhenTheBoxWidens) {
    const std::string name = "Post production and sound";
    const auto combo = add<MeasuredCombo>();
    combo->addItem(name, 1);
    combo->addItem("Sound", 2);
    const auto& field = combo->field();
    // A chosen row hands the box its label in the row's own, larger size: 220 holds the name in the box's size only.
    for (const double width : {160.0, 220.0}) {
        combo->setSize(width, 26);
        combo->setSelectedIndex(0);
        frames();
        EXPECT_THAT(field->text(), testing::AllOf(testing::StartsWith("Post produc"), testing::EndsWith("...")))
            << width;
        EXPECT_LE(field->textWidth(), field->width() - PlainTextField::GUTTER) << width;
        // Compares the format of the whole text with that of its last character, a dot: the dots
        // must not differ in size from the letters.
        EXPECT_EQ(field->getTextFormat().size, field->getTextFormat(field->length() - 1).size);
        EXPECT_EQ(combo->label(), name) << "the box still says what is chosen";
    }

    // Nothing is selected again here, so the whole name can come back only because the box keeps
    // it apart from the shortened text.
    combo->setWidth(400);
    frames();
    EXPECT_EQ(field->text(), name);
    combo->addItem("12 hour (9:30pm)", 3);
    combo->setSize(170, 26);
    combo->setSelectedIndex(2);
    frames();
    EXPECT_EQ(field->text(), "12 hour (9:30pm)") << "a label that reaches just short of the button stays whole";
    combo->setWidth(160);
    combo->setSelectedIndex(1);
    frames();
    EXPECT_EQ(field->text(), "Sound");
}

TEST_F(ChoiceTest, AnInputComboOpensLateUpwardsAtItsChoiceAndClosesOnAPress) {
    const auto combo = addAt<ComboBoxOf<int, InputComboBox>>({0, 700});
    fill(*combo, 48);
    combo->setSelectedIndex(4);
    click(combo);
    // The click only starts a timer. With that cancelled, the list stays shut through the whole
    // wait, so nothing else opens it.
    combo->timerId().cancel();
    advance(500);
    EXPECT_FALSE(combo->opened());

    click(combo);
    advance(500);
    const auto list = findAll<ComboBoxList>().at(0);
    EXPECT_EQ(list->localToGlobal({0, list->height()}).y, 700);
    // Four rows stand above the choice at index 4, and the content is moved up by 200, which is 50
    // for each.
    EXPECT_EQ(list->cont()->y(), -200);
    press({600, 100});
    advance(400);
    EXPECT_FALSE(combo->opened());
}

TEST_F(ChoiceTest, RolesAreAppendedAndAnExcludedOneIsNotSelected) {
    const auto combo = add<RoleComboBox>();
    ComboBoxUtils::fillRoles(*combo, UserRole::OWNER, {UserRole::OWNER});
    EXPECT_EQ(combo->length(), 5);
    EXPECT_EQ(combo->label(), "");
    // The second call adds to the five rows already there instead of replacing them. Index 9 lies
    // past those, at place 4 of the new rows counted from 0.
    ComboBoxUtils::fillRoles(*combo, UserRole::USER);
    EXPECT_EQ(combo->selectedIndex(), 9);
    combo->removeItemAt(9);
    EXPECT_EQ(combo->label(), "");
}

TEST_F(ChoiceTest, AnInviterOffersTheRolesBelowHisOwnAndPicksUserFirst) {
    const struct {
        UserRole inviter;
        int offered;
    } cases[] = {{UserRole::OWNER, 5}, {UserRole::ADMIN_TIER_1, 5}, {UserRole::ADMIN_TIER_2, 4}, {UserRole::NONE, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(getRoleLabel(c.inviter));
        const auto combo = add<RoleComboBox>();
        ComboBoxUtils::fillInvitedRoles(*combo, c.inviter);
        EXPECT_EQ(combo->length(), c.offered) << "never the owner, and an administrator only from the top two";
        EXPECT_EQ(combo->selectedItem(), UserRole::USER);
        combo->removeFromParent();
    }
}

TEST_F(ChoiceTest, ARowMenuClosesAfterItsIconHasActed) {
    const auto row = add<ListRenderer>();
    const auto button = row->add<RendererMenuButton>();
    const auto icon = makeCallButton();
    button->addIcon(icon);
    bool openWhenActing = false;
    // Reads the menu's state at the moment the icon acts. A check made after the click could not
    // tell whether the menu had closed before the action or after it.
    icon->on(MouseEvent::CLICK, &scene(), [&] { openWhenActing = button->isOpened(); });
    click(button);
    EXPECT_EQ(button->panel()->y(), row->height());
    click(icon);
    EXPECT_TRUE(openWhenActing);
    EXPECT_FALSE(button->panel()->parent());

    Stage::instance().setFocus(button);
    key(Keyboard::ENTER);
    EXPECT_TRUE(button->isOpened());
    key(Keyboard::ESCAPE);
    EXPECT_FALSE(button->isOpened());
}

TEST_F(ToolkitJourney, DropDownsAndBubblesLeaveNothingBehind) {
    // Removes the holder while everything in it is still open. What the controls put in the pop-up
    // layer is not under the holder, so it goes only if each control takes it away when it leaves
    // the stage itself.
    const auto openAndDrop = [&] {
        const auto holder = add<Sprite>();
        const auto combo = holder->add<ComboBoxOf<int>>();
        fill(*combo, 8);
        combo->open();
        holder->add<DateSelector>()->open();
        holder->add<TextInputWithErrorMessage>()->showError("wrong");
        holder->add<RendererMenuButton>()->setIsOpened(true);
        frames(2);
        holder->removeFromParent();
        EXPECT_EQ(PopUpManager::layer()->numChildren(), 0);
    };
    const auto census = [&] {
        advance(1000);
        EventLoop::turn([] {});
        return std::pair(Object::all().size(), stage().listenerCount());
    };
    // The first run may create shared things that stay for good, so it is not measured. After it,
    // another run must add neither an object nor a stage listener.
    openAndDrop();
    const auto before = census();
    openAndDrop();
    EXPECT_EQ(census(), before);
}

TEST_F(ToolkitJourney, InputsListsAndMenusShowEachStateAndNamesAsTyped) {
    stage().setStageSize(1000, 560);
    stage().setColor(AppColors::GRAY_2);
    double y = -30;
    // Places controls in a column, 50 apart, and returns each one so that it can be set up in the
    // same statement. From -30 the first lands at 20 and the next at 70. The extra steps between
    // calls leave more room: the error message at 120 is followed by the form item at 200, not
    // 170.
    const auto stacked = [&](auto control, double height = 30) {
        control->setPosition(70, y += 50);
        control->setSize(260, height);
        return control;
    };
    stacked(add<TextInput>())->setPromt("Type your email");
    const auto disabled = stacked(add<TextInput>());
    disabled->setText("disabled");
    disabled->setEnabled(false);
    stacked(add<TextInputWithErrorMessage>())->showError(HOSTILE_NAME);
    y += 30;
    stacked(add<TextInputFormItem>("First name"))->textInput()->setText(HOSTILE_NAME);
    y += 20;
    stacked(add<CustomizedDGTextInput>(), 40)->setWatermark("Select user\nto chat");
    stacked(add<NameEditor>(), 40)->setText("Renamed");
    addAt<DateSelector>({70, 400});
    const auto tools = addAt<CollapseIconMenu>({70, 440});
    tools->addMainMenuItem(makeCallButton());
    tools->setWidth(260);

    const auto list = addAt<ComplexList>({400, 20});
    list->setSize(290, 300);
    list->addItem({HOSTILE_NAME});
    const auto group = make<ExistingUserCheckRenderer>(
        CheckItem{.label = "Today", .list = {{"jpg copy"}, {"second"}}, .listLabel = "Files"});
    list->addRow(group);
    group->open();
    group->setSelected(true);
    for (const char* label : {"Selected", "Under the pointer", "Last"})
        list->addItem({label});
    // Index 2 is the row "Selected": the name and the group come before it, and the group's nested
    // rows are not counted.
    list->setSelectedIndex(2);

    const auto row = addAt<ListRenderer>({400, 340}, ListItem{"Row with a menu"});
    row->setWidth(290);
    const auto menu = row->add<RendererMenuButton>();
    menu->setPosition(250, 10);
    menu->addIcon(makeCallButton());
    menu->addIcon(makeCallButton());
    menu->setIsOpened(true);

    const auto combo = addAt<ComboBoxOf<int>>({710, 20});
    combo->setWidth(160);
    combo->setListAutoSize(true);
    combo->addItem(HOSTILE_NAME, -1);
    fill(*combo, 6);
    combo->setSelectedIndex(0);
    combo->open();
    const auto time = addAt<InputComboBox>({710, 340});
    time->setSize(90, 25);
    time->setLabel("10:30pm");
    addAt<newComboBox>({820, 335});
    const auto roles = addAt<RoleComboBox>({710, 390});
    roles->setWidth(200);
    ComboBoxUtils::fillRoles(*roles, UserRole::ADMIN_TIER_2);
    roles->setEnabled(false);

    // Opening the group moves the rows below it, so they must be at rest before the pointer is
    // sent to one of them.
    finishTweens();
    moveMouse(find("Under the pointer"));
    screenshot("toolkit-lists");
    // The four are the error message, the form item's input, the list row and the drop-down's row.
    // The box's own text is not among them, since it is shortened; the last check looks for that
    // one.
    EXPECT_THAT(shownTexts(), testing::Contains(HOSTILE_NAME).Times(4));
    EXPECT_EQ(combo->label(), HOSTILE_NAME);
    EXPECT_THAT(shownTexts(),
                testing::Contains(testing::AllOf(testing::StartsWith("<b>x</b> &"), testing::EndsWith("..."))))
        << "the box, too narrow, shortens it as typed";
}

} // namespace
} // namespace qb
