#include "base/clock.h"
#include "base/event_loop.h"
#include "model/users/user.h"
#include "platform/system/platform.h"
#include "support/ui_fixture.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/outside_watch.h"
#include "ui/controls/pickers/color_picker.h"
#include "ui/controls/pickers/range_selector.h"
#include "ui/controls/screenshot_maker_locker.h"
#include "ui/controls/sliders/volume_control.h"
#include "ui/controls/tool_tip.h"
#include "ui/core/canvas.h"
#include "ui/core/text_input_event.h"
#include "ui/windows/baloon.h"
#include "ui/windows/busy_cursor.h"
#include "ui/windows/dialog.h"
#include "ui/windows/pop_up_manager.h"
#include "ui/windows/promt.h"
#include "ui/windows/reconnect.h"
#include "ui/windows/remind_baloon.h"
#include "ui/windows/tool_tip_manager.h"
#include "ui/windows/user_rights_baloon.h"
#include "ui/windows/users_rights_baloon.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

using testing::ElementsAre;
using Windows = test::UiFixture;
using ToolkitJourney = test::UiFixture;

const std::string HOSTILE_NAME = R"(<b>x</b> & <img src="/etc/passwd">)";

Ref<Window> titledWindow(const std::string& title) {
    return make<Window>(make<Canvas>(520, 300, AppColors::GRAY_4), WindowFrame{.title = title});
}

/// Presses a key, which repeats three times before it comes up; `meanwhile` runs once it is down.
void hold(int keyCode, const std::function<void()>& meanwhile = {}, const std::string& text = {}) {
    StageInput& input = Stage::instance().input();
    input.keyDown(keyCode, text);
    if (meanwhile)
        meanwhile();
    for (int repeat = 0; repeat < 3; ++repeat)
        input.keyDown(keyCode, text, {}, true);
    input.keyUp(keyCode);
}

TEST_F(ToolkitJourney, StackedModalWindowsBlockAndCloseInOrder) {
    const auto beneath = addAt<Checkbox>({20, 20});
    const auto form = WindowManager::showWindow(titledWindow(HOSTILE_NAME));
    std::vector<std::string> heard;
    form->on(Window::REMOVED, form.get(), [&] { heard.push_back("form closed"); });
    screenshot("toolkit-window");
    Dialog::show(
        "Delete <b>" + escaped(HOSTILE_NAME) + "</b>?",
        [&](const Ref<Window>& window) { heard.push_back(window->stage() ? "too early" : "yes"); },
        [&] { heard.push_back("no"); }, {.okLabel = "Yes"});
    screenshot("toolkit-stacked-windows");
    EXPECT_THAT(shownTexts(), ElementsAre(HOSTILE_NAME, "Delete " + HOSTILE_NAME + "?", "Yes", "Cancel"));

    clickOn("close");
    clickOn("Yes");
    click(beneath);
    EXPECT_FALSE(beneath->selected());
    clickOn("close");
    click(beneath);
    EXPECT_TRUE(beneath->selected());
    EXPECT_THAT(heard, ElementsAre("yes", "form closed"));
}

TEST_F(ToolkitJourney, AToolTipComesAndGoes) {
    stage().setStageSize(400, 200);
    const auto button = addAt<Button>({340, 140}, "?");
    ToolTipManager::registerToolTip(button, "replaced");
    ToolTipManager::registerToolTip(button, HOSTILE_NAME + " has shared a file with a rather long name");

    moveMouse(button);
    advance(499);
    moveMouse({10, 10});
    advance(1000);
    EXPECT_TRUE(findAll<ToolTip>().empty());

    moveMouse(button);
    advance(900);
    screenshot("toolkit-tool-tip");
    ASSERT_EQ(findAll<ToolTip>().size(), 1u);
    EXPECT_THAT(shownTexts(), testing::Contains(button->toolTip()));
    EXPECT_TRUE(stage().stageRect().contains(findAll<ToolTip>()[0]->getBounds(nullptr)));
    advance(3000);
    EXPECT_TRUE(findAll<ToolTip>().empty());

    ToolTipManager::removeToolTip(button);
    const Platform::Scope tablet("IOS");
    ToolTipManager::registerToolTip(button, "never");
    EXPECT_EQ(button->toolTip(), "");
}

TEST_F(ToolkitJourney, WindowsAndPopUpsLeaveNothingBehind) {
    const auto openAndCloseAll = [&] {
        const auto owner = make<Sprite>();
        Alert::show("Saved", {owner, [] {}});
        make<Reconnect>()->open();
        WindowManager::showWindow(titledWindow("Form"));
        clickOn("close");
        clickOn("Connect");
        Dialog::show("Delete it?", {owner, [] {}}, {owner, [] {}}, {.okLabel = "Yes"});
        clickOn("Yes");
        Promt::show("Name of the new group", {owner, [](const std::string&) {}});
        type("Cut");
        clickOn("OK");
        Promt::show("Left open");
        WindowManager::removeAllWindows();

        add<Baloon>("Downloaded file: <b>notes.pdf</b>");
        const auto member = User::bare(7, AppColors::ORANGE);
        make<UserRightsBaloon>(member, "")->close();
        make<UsersRightsBaloon>(std::vector{member})->removeUser(member);
        const auto swatch = add<ColorPicker>();
        swatch->open();
        finishTweens();
        click({700, 500});
        const auto range = add<RangeSelector>();
        range->show({20, 20});
        clickOn("Cancel");
        const auto volume = add<VolumeControl>();
        volume->open();
        finishTweens();
        volume->close();
        finishTweens();
        for (const auto& part : std::vector<Ref<DisplayObject>>{swatch, range, volume})
            part->removeFromParent();

        const auto locker = make<ScreenshotMakerLocker>();
        locker->show();
        locker->hide();
        make<RemindBaloon>("Review is starting at 09:05");
        advance(11'000);

        const auto button = add<Button>();
        ToolTipManager::registerToolTip(button, "Hint");
        moveMouse(button);
        advance(600);
        button->removeFromParent();
        BusyCursor::show();
        BusyCursor::hide();
        advance(4000);
    };
    const auto census = [&] {
        EventLoop::turn([] {});
        return std::tuple(Object::all().size(), stage().listenerCount(), Clock::alarmCount());
    };
    openAndCloseAll();
    const auto before = census();
    openAndCloseAll();
    EXPECT_EQ(census(), before);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(Windows, FollowTheStageAlongTheirFreeAxes) {
    const auto content = make<Canvas>(1296, 96);
    const auto centred = WindowManager::createWindow(content);
    const auto pinned =
        WindowManager::createWindow(make<Canvas>(), {.showBorder = false, .lockPosition = true, .lockX = false});
    EXPECT_EQ(centred->x(), -10);
    EXPECT_EQ(WindowManager::getWindowByContent(content), centred);

    content->setWidth(196);
    content->dispatchEvent(WindowEvent::RESIZE_WINDOW);
    EXPECT_EQ(centred->width(), 200);
    EXPECT_EQ(centred->x(), -10);

    stage().setStageSize(1000, 600);
    EXPECT_EQ(centred->localToGlobal({}), (Point{400, 250}));
    EXPECT_EQ(pinned->localToGlobal({}), (Point{450, 0}));
}

TEST_F(Windows, ACloseHandlerTakesTheFirstPressOnly) {
    const auto window = WindowManager::showWindow(titledWindow("Form"));
    int asked = 0;
    window->closeHanlder = [&] { ++asked; };
    clickOn("close");
    EXPECT_FALSE(window->removed());
    clickOn("close");
    EXPECT_TRUE(window->removed());
    EXPECT_EQ(asked, 1);
}

// Escape closes an open drop-down first, then answers the top window only, as its close button or its Cancel would; an
// alert and a window without a way out stay until they are answered.
TEST_F(Windows, EscapeLeavesTheTopWindowAsItsCloseButtonOrCancelWould) {
    std::vector<std::string> heard;
    const auto bare = WindowManager::createWindow(make<Canvas>(100, 100), {.showCloseButton = false});
    const auto form = WindowManager::showWindow(titledWindow("Form"));
    form->closeHanlder = [&] { heard.push_back("form asked"); };
    const auto alert = Alert::show("Saved", [&] { heard.push_back("ok"); });
    key(Keyboard::ESCAPE);
    EXPECT_FALSE(alert->removed());
    WindowManager::removeWindow(alert);

    Dialog::show(
        "Delete it?", [&] { heard.push_back("yes"); }, [&] { heard.push_back("no"); });
    const auto prompt = Promt::show(
        "Name", [&](const std::string&) { heard.push_back("named"); }, [&] { heard.push_back("not named"); });
    type("Größe ✓ 日本");
    auto dropDown = make<OutsideWatch>(MouseEvent::CLICK, make<Sprite>(), [&] { heard.push_back("list closed"); });
    key(Keyboard::ESCAPE);
    EXPECT_FALSE(prompt->removed());
    dropDown = nullptr;
    key(Keyboard::ESCAPE);
    EXPECT_TRUE(prompt->removed());
    key(Keyboard::ESCAPE);
    key(Keyboard::ESCAPE);
    EXPECT_FALSE(form->removed());
    key(Keyboard::ESCAPE);
    EXPECT_TRUE(form->removed());
    key(Keyboard::ESCAPE);
    EXPECT_FALSE(bare->removed());
    EXPECT_THAT(heard, ElementsAre("list closed", "not named", "no", "form asked"));
}

// A box holds the keys while it is open, so that Enter answers it; a prompt keeps them in its input. A button whose
// press opened a box answers Enter again once it has the focus back.
TEST_F(Windows, EnterAnswersTheMessageBoxThatHasJustOpened) {
    std::vector<std::string> heard;
    const auto save = addAt<Button>({10, 10}, "Save");
    save->on(MouseEvent::CLICK, save.get(), [&] { Alert::show("Saved", [&] { heard.push_back("ok"); }); });
    Stage::instance().setFocus(save);
    key(Keyboard::ENTER);
    key(Keyboard::ENTER);
    Dialog::show(
        "Delete it?", [&] { heard.push_back("yes"); }, [&] { heard.push_back("no"); });
    key(Keyboard::ENTER);
    Promt::show("Name", [&](const std::string& name) { heard.push_back(name); });
    type("Reel");
    key(Keyboard::ENTER);
    Stage::instance().setFocus(save);
    key(Keyboard::ENTER);
    key(Keyboard::ENTER);
    EXPECT_THAT(heard, ElementsAre("ok", "yes", "Reel", "ok"));
    EXPECT_TRUE(WindowManager::windows().empty());
}

// The field that was being typed in has the caret back once the box is answered, by Enter, Escape or the pointer, and
// does not take the answering key's release for its own.
TEST_F(Windows, TheFieldBeneathHasTheFocusBackOnceTheBoxIsAnswered) {
    std::vector<std::string> heard;
    const auto field = addAt<TextInput>({10, 10});
    field->on(TextInputEvent::ENTER, field.get(), [&] { heard.push_back("enter"); });
    field->on(TextInputEvent::ESCAPE, field.get(), [&] { heard.push_back("escape"); });
    field->setFocus();
    key(Keyboard::ENTER);
    Alert::show("Wrong password", [&] { heard.push_back("ok"); });
    key(Keyboard::ENTER);
    Dialog::show(
        "Leave?", [&] { heard.push_back("yes"); }, [&] { heard.push_back("no"); });
    key(Keyboard::ESCAPE);
    Alert::show("Saved");
    clickOn("OK");
    EXPECT_TRUE(field->contains(Stage::instance().focus().get()));
    type("a");
    EXPECT_EQ(field->text(), "a");
    EXPECT_THAT(heard, ElementsAre("enter", "ok", "no"));
}

// However the box goes, by code that removes its window too, the field has the caret back; and an Escape pressed while
// nothing in the box had the focus, after a click on its message, is not heard by the field as its own.
TEST_F(Windows, TheFieldBeneathHasTheFocusBackHoweverTheBoxCloses) {
    std::vector<std::string> heard;
    const auto field = addAt<TextInput>({10, 10});
    field->on(TextInputEvent::ESCAPE, field.get(), [&] { heard.push_back("escape"); });
    field->setFocus();
    WindowManager::removeWindow(Alert::show("Connecting"));
    EXPECT_TRUE(field->contains(Stage::instance().focus().get())) << "a box closed by code";

    field->setFocus();
    Dialog::show("Leave?", {}, [&] { heard.push_back("no"); });
    click(find("Leave?"));
    ASSERT_FALSE(Stage::instance().focus());
    key(Keyboard::ESCAPE);
    EXPECT_TRUE(WindowManager::windows().empty());
    EXPECT_TRUE(field->contains(Stage::instance().focus().get())) << "a box answered with nothing focused";
    EXPECT_THAT(heard, ElementsAre("no"));
}

// A box that the answer to another opens, while the answering key is still down, gives the field the focus back in
// its turn, however it is answered, and not before that key is up.
TEST_F(Windows, TheFieldBeneathHasTheFocusBackAfterABoxThatTheAnswerOpened) {
    std::vector<std::string> heard;
    const auto field = addAt<TextInput>({10, 10});
    field->setFocus();
    Alert::show("Saved", [&] { Alert::show("Sent too", [&] { heard.push_back("ok"); }); });
    key(Keyboard::ENTER);
    ASSERT_EQ(WindowManager::windows().size(), 1U);
    key(Keyboard::ENTER);
    EXPECT_TRUE(field->contains(Stage::instance().focus().get())) << "answered by Enter";

    Dialog::show("Leave?", {}, [&] { Alert::show("Stayed"); });
    key(Keyboard::ESCAPE);
    clickOn("OK");
    EXPECT_TRUE(WindowManager::windows().empty());
    EXPECT_TRUE(field->contains(Stage::instance().focus().get())) << "answered by the pointer";
    type("a");
    EXPECT_EQ(field->text(), "a");

    StageInput& input = Stage::instance().input();
    Alert::show("Saved", [&] { Alert::show("Sent too"); });
    input.keyDown(Keyboard::ENTER);
    WindowManager::removeWindow(WindowManager::windows().at(0));
    EXPECT_FALSE(Stage::instance().focus()) << "removed by code while the key is still down";
    input.keyUp(Keyboard::ENTER);
    EXPECT_TRUE(field->contains(Stage::instance().focus().get()));
    EXPECT_THAT(heard, ElementsAre("ok"));
}

// A key that is down as the application leaves the front comes up in another window: the field beneath has the focus
// back without waiting for it, whether the key answered the box or the pointer answers it later.
TEST_F(Windows, TheFieldBeneathHasTheFocusBackWhenTheKeyCanNoLongerBeHeardToComeUp) {
    StageInput& input = Stage::instance().input();
    const auto field = addAt<TextInput>({10, 10});
    field->setFocus();
    Alert::show("Saved");
    input.keyDown(Keyboard::ENTER);
    ASSERT_TRUE(WindowManager::windows().empty());
    ASSERT_FALSE(Stage::instance().focus());
    Stage::instance().setActive(false);
    EXPECT_TRUE(field->contains(Stage::instance().focus().get())) << "answered by the key";
    Stage::instance().setActive(true);

    Alert::show("Sent");
    input.keyDown('A');
    Stage::instance().setActive(false);
    Stage::instance().setActive(true);
    clickOn("OK");
    EXPECT_TRUE(field->contains(Stage::instance().focus().get())) << "answered by the pointer";
}

// A key held down repeats. A box takes only the keys pressed while it is open: the repeats of one already held answer
// neither a box that an answer opened meanwhile nor the one that the press opened, be it from a field beneath, and
// those of the key that answered a box do not reach the window beneath.
TEST_F(Windows, TheRepeatsOfAHeldKeyAnswerNoBoxThatOpenedWhileItWasHeld) {
    std::vector<std::string> heard;
    const auto field = addAt<TextInput>({10, 10});
    field->setFocus();
    hold(Keyboard::ENTER, [&] { Alert::show("Wrong password", [&] { heard.push_back("read"); }); });
    EXPECT_TRUE(find("Wrong password")) << "opened by an answer while the key was held";
    key(Keyboard::ENTER);

    Alert::show("Saved", [&] { Alert::show("Sent too", [&] { heard.push_back("sent"); }); });
    hold(Keyboard::ENTER);
    EXPECT_TRUE(find("Sent too")) << "opened by the answer to the box beneath";
    key(Keyboard::ENTER);
    EXPECT_TRUE(field->contains(Stage::instance().focus().get()));

    const auto form = WindowManager::showWindow(titledWindow("Form"));
    Dialog::show("Leave?", {}, [&] { Dialog::show("Sure?", {}, [&] { heard.push_back("stayed"); }); });
    hold(Keyboard::ESCAPE);
    EXPECT_TRUE(find("Sure?"));
    hold(Keyboard::ESCAPE);
    EXPECT_FALSE(form->removed()) << "the window beneath the box that Escape answered";
    WindowManager::removeWindow(form);

    const auto email = addAt<TextInput>({10, 50});
    email->input()->on(KeyboardEvent::KEY_DOWN, email.get(), [&](const KeyboardEvent& event) {
        if (event.keyCode == Keyboard::ENTER)
            Alert::show("Please enter correct email", [&] { heard.push_back("corrected"); });
    });
    email->setFocus();
    hold(Keyboard::ENTER);
    EXPECT_TRUE(find("Please enter correct email")) << "opened by the press itself, in a field beneath";
    key(Keyboard::ENTER);
    EXPECT_TRUE(email->contains(Stage::instance().focus().get()));

    const auto player = make<Sprite>();
    Stage::instance().on(KeyboardEvent::KEY_DOWN, player.get(), [&](const KeyboardEvent& event) {
        if (event.keyCode == Keyboard::SPACE)
            heard.push_back("played");
    });
    Alert::show("Saved");
    hold(Keyboard::SPACE);
    Stage::instance().off(player.get());
    EXPECT_TRUE(WindowManager::windows().empty());
    EXPECT_THAT(heard, ElementsAre("read", "sent", "stayed", "corrected")) << "the stage's own keys beneath the box";
}

// The keys pressed while a box is open repeat into it as anywhere: a letter held in a prompt types on, however the
// prompt was opened.
TEST_F(Windows, TheRepeatsOfAKeyPressedInABoxReachIt) {
    std::vector<std::string> heard;
    const auto ask = [&] { Promt::show("Name", [&](const std::string& name) { heard.push_back(name); }); };
    ask();
    hold('A', {}, "a");
    key(Keyboard::ENTER);

    const auto field = addAt<TextInput>({10, 10});
    field->input()->on(KeyboardEvent::KEY_DOWN, field.get(), [&](const KeyboardEvent& event) {
        if (event.keyCode == Keyboard::ENTER)
            ask();
    });
    field->setFocus();
    key(Keyboard::ENTER);
    hold('A', {}, "a");
    key(Keyboard::ENTER);
    EXPECT_THAT(heard, ElementsAre("aaaa", "aaaa"));
}

// A press or click that opens a question or a list under the pointer: the rest of its double click answers nothing
// there, while a click elsewhere in it, a later click, and a double click within a window opened otherwise do.
TEST_F(Windows, TheRestOfADoubleClickReachesNothingInTheWindowItOpened) {
    const Point yes = Spot(Dialog::show("Delete it?", {}, {}, {.okLabel = "Yes"})->content().as<Dialog>()->buttonOk());
    WindowManager::removeAllWindows();
    const auto owner = make<Sprite>();
    std::vector<std::string> heard;
    const auto ask = [&] {
        Dialog::show("Delete it?", {owner, [&] { heard.push_back("yes"); }}, {owner, [&] { heard.push_back("no"); }},
                     {.okLabel = "Yes"});
    };
    const auto drop = [&] {
        const auto row = make<Canvas>(100, 20);
        row->on(MouseEvent::CLICK, owner.get(), [&] { heard.push_back("picked"); });
        PopUpManager::showPopUp(row);
        row->setPosition(yes.x - 50, yes.y - 10);
    };
    const auto control = addAt<Canvas>(yes - Point{40, 20}, 80, 40);
    struct Opening {
        EventName<MouseEvent> event;
        std::function<void()> open;
        std::string answer;
    };
    const std::vector<Opening> openings{
        {MouseEvent::CLICK, ask, "yes"}, {MouseEvent::MOUSE_DOWN, ask, "yes"}, {MouseEvent::CLICK, drop, "picked"}};
    for (const auto& [event, open, answer] : openings) {
        control->on(event, owner.get(), open);
        doubleClick(yes);
        click(yes);
        EXPECT_THAT(heard, ElementsAre()) << event.text;
        advance(1000);
        click(yes);
        EXPECT_THAT(heard, ElementsAre(answer)) << event.text;
        EXPECT_EQ(WindowManager::windows().size(), 0u) << event.text;
        control->off(owner.get());
        PopUpManager::layer()->removeChildren();
        heard.clear();
        advance(1000);
    }

    control->on(MouseEvent::CLICK, owner.get(), ask);
    doubleClick(yes);
    clickOn("Cancel");
    EXPECT_THAT(heard, ElementsAre("no"));

    const auto board = make<Canvas>(200, 100);
    board->setDoubleClickEnabled(true);
    board->on(MouseEvent::DOUBLE_CLICK, owner.get(), [&] { heard.push_back("board"); });
    WindowManager::createWindow(board);
    advance(1000);
    doubleClick(board);
    EXPECT_THAT(heard, ElementsAre("no", "board"));
}

TEST_F(Windows, ABoxKeepsItsAskerAliveOnlyWhileItIsOpen) {
    auto asker = make<Sprite>();
    const Weak<Sprite> watched = asker;
    const auto window = Dialog::show("Sure?", {asker, [] { FAIL(); }}, {asker, [] { FAIL(); }});
    asker = nullptr;
    EXPECT_TRUE(watched);
    EXPECT_EQ(window->content().as<Dialog>()->buttonCancel()->x(), 128);

    WindowManager::removeAllWindows();
    EXPECT_FALSE(watched);
}

TEST_F(Windows, APopUpStandsUnderItsParentAndAboveTheWindows) {
    const auto row = addAt<Canvas>({40, 200}, 300, 20);
    const auto menu = make<Canvas>();
    PopUpManager::showPopUp(menu, row);
    Alert::show("Modal");
    EXPECT_EQ(menu->getBounds(nullptr), (Rect{40, 220, 300, 100}));
    EXPECT_EQ(stage().targetAt({100, 250}), menu);
    PopUpManager::removePopUp(menu);
    EXPECT_FALSE(menu->stage());
}

TEST_F(Windows, TheBusyCursorBlocksThePointerUntilTheFirstHide) {
    const auto box = addAt<Checkbox>({20, 20});
    BusyCursor::show();
    BusyCursor::show();
    BusyCursor::setPercents(7.25);
    click(box);
    EXPECT_FALSE(box->selected());
    EXPECT_THAT(shownTexts(), ElementsAre("7.25%"));

    BusyCursor::hide();
    click(box);
    EXPECT_TRUE(box->selected());
    BusyCursor::setPercents(40);
    BusyCursor::show();
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(Windows, ALockerBlocksTheStageAndItsButtonsCountOnlyWhileItIsShown) {
    stage().setStageSize(420, 300);
    const auto box = addAt<Checkbox>({20, 20});
    const auto locker = make<ScreenshotMakerLocker>();
    std::vector<std::string> heard;
    locker->on(Event::CANCEL, locker.get(), [&] { heard.push_back("cancel"); });
    locker->on(ScreenshotMakerLocker::EVENT_SAVE, locker.get(), [&] { heard.push_back("save"); });
    locker->show();
    locker->setMessage("50%");
    locker->setProgress(0.5);
    finishTweens();
    screenshot("toolkit-locker");
    EXPECT_EQ(find("Save")->parent()->localToGlobal({}), (Point{100 + 56, 80 + 80}));

    clickOn("Save");
    clickOn("Cancel");
    locker->enableSave();
    clickOn("Save");
    locker->hide();
    clickOn("Cancel");
    click(box);
    EXPECT_THAT(heard, ElementsAre("cancel", "save"));
    EXPECT_FALSE(box->selected());

    advance(100);
    locker->show();
    finishTweens();
    EXPECT_TRUE(locker->stage());
    locker->hide();
    finishTweens();
    EXPECT_FALSE(locker->stage());
}

} // namespace
} // namespace qb
