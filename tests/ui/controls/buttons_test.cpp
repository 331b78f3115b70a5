/*
 * Drives the buttons, switches, checkboxes and the drawn cursor with simulated mouse and keyboard
 * input, then checks the events they send and the pixels they paint. Controls are placed at round
 * coordinates so that a test can name the pixel it reads. Glows and slides are tweens, so a test
 * lets them finish before it reads a colour, unless it means to interrupt one. The last test lays
 * out the controls in their various states for a screenshot.
 */
#include "base/numbers.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/skin_assets.h"
#include "ui/controls/arrow_button.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/label_switch_button.h"
#include "ui/controls/mouse_controller.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/panels/down_panel.h"
#include "ui/panels/up_panel.h"

namespace qb {
namespace {

using testing::ElementsAre;
using Buttons = test::UiFixture;
using ToolkitJourney = test::UiFixture;

TEST_F(Buttons, ADisabledButtonNeitherGlowsNorClicks) {
    const auto button = addAt<Button>({100, 100}, "Delete");
    button->setGlowColor(AppColors::RED);
    int clicks = 0;
    button->on(MouseEvent::CLICK, button.get(), [&] { ++clicks; });

    button->setEnabled(false);
    click(button);
    finishTweens();
    EXPECT_EQ(clicks, 0);
    // The button's left edge is at x = 100, so this pixel lies just outside it, where only the
    // glow can colour it; without a glow the stage's grey shows.
    EXPECT_EQ(pixel({99, 125}), AppColors::GRAY_3);

    button->setEnabled(true);
    click(button);
    finishTweens();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pixel({99, 125}), AppColors::RED);
}

// A form leads the focus from its last field to its button; the keyboard then presses it.
TEST_F(Buttons, AFocusedButtonGlowsAndEnterOrSpacePressesItOnceAPress) {
    const auto button = addAt<Button>({100, 100}, "Save");
    const auto other = addAt<Button>({200, 100}, "Cancel");
    int clicks = 0;
    button->on(MouseEvent::CLICK, button.get(), [&] { ++clicks; });
    other->on(MouseEvent::CLICK, other.get(), [&] { ADD_FAILURE() << "only the focused button is pressed"; });

    // Nothing has the focus yet, so Enter must not find its way to a button merely because it is
    // on the stage.
    key(Keyboard::ENTER);
    EXPECT_EQ(clicks, 0) << "without the focus";
    Stage::instance().setFocus(button);
    finishTweens();
    EXPECT_EQ(pixel({99, 125}), AppColors::SKY_BLUE);
    key(Keyboard::ENTER);
    key(Keyboard::SPACE);
    // Of the three keys, only Enter and Space count, which makes two clicks.
    key('A');
    EXPECT_EQ(clicks, 2);

    // Saved from the keyboard, a form disables the button that keeps the focus.
    button->setEnabled(false);
    finishTweens();
    EXPECT_EQ(pixel({99, 125}), AppColors::GRAY_3);
    key(Keyboard::ENTER);
    EXPECT_EQ(clicks, 2) << "disabled";
    // The focus is dropped first so that the button, which still had it, takes it anew while
    // disabled.
    Stage::instance().setFocus(nullptr);
    Stage::instance().setFocus(button);
    finishTweens();
    EXPECT_EQ(pixel({99, 125}), AppColors::GRAY_3) << "a disabled button takes the focus without its halo";
}

TEST_F(Buttons, ACaptionOfAnySizeShowsWholeInsideItsButton) {
    struct Case {
        int fontSize;
        Size size;
        bool withIcon;
    };
    for (const Case& c : {Case{12, {100, 30}, false}, Case{20, {255, 45}, false}, Case{24, {300, 60}, true}}) {
        SCOPED_TRACE(c.fontSize);
        const auto button = add<Button>("Forgot your password?", c.fontSize);
        if (c.withIcon)
            button->setIcon(make<IconImage>(IconAssets::GOOGLE_ICON));
        button->setSize(c.size.width, c.size.height);
        // Bold is set after the size, so the checks below look at a layout that has to hold after
        // the letters have changed.
        button->setBold();
        const auto& text = *button->text();
        // The field keeps a gutter above and below its text, so its height must cover the text and
        // both gutters.
        EXPECT_GE(text.height(), text.textHeight() + 2 * PlainTextField::GUTTER) << "the descenders are cut off";
        EXPECT_GE(text.y(), 0);
        EXPECT_LE(text.y() + text.height(), c.size.height);
        const double above = text.y();
        const double below = c.size.height - text.y() - text.height();
        EXPECT_LE(std::abs(above - below), 3) << "the caption is off centre";
    }
}

TEST_F(Buttons, AToggleFlipsBeforeTheClickAndOnlyForAPressAndReleaseOnIt) {
    const auto idle = make<IconImage>(IconAssets::PLAY_BW);
    const auto toggle = addAt<ToggleIconButton>({100, 100}, idle, make<IconImage>(IconAssets::PLAY_COLOR));
    std::vector<std::string> heard;
    toggle->on(Event::CHANGE, toggle.get(), [&] { heard.push_back("change"); });
    toggle->on(MouseEvent::CLICK, toggle.get(), [&] { heard.push_back(toggle->toggled() ? "on" : "off"); });
    // Counted before any press, and compared at the end, to show that neither a finished nor an
    // abandoned press leaves a listener on the stage.
    const auto stageListeners = stage().listenerCount();

    click(toggle);
    // One drag leaves the toggle before the release and the other begins outside it, so neither
    // may flip it or send an event.
    drag(toggle, {500, 500});
    drag({500, 500}, toggle);
    // "on" is read from the state during the click, so it also proves that the flip and its change
    // event came first.
    EXPECT_THAT(heard, ElementsAre("change", "on"));
    EXPECT_TRUE(toggle->toggled());
    EXPECT_FALSE(idle->filters().empty()) << "an abandoned press leaves the glow of the on state";

    toggle->toggle();
    // Toggling from code sends neither a change nor a click: the list still holds the two entries
    // of the real click.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(idle->alpha(), 1);
    EXPECT_TRUE(idle->filters().empty());
    EXPECT_EQ(stage().listenerCount(), stageListeners);
}

TEST_F(Buttons, ACheckboxKeepsItsClickAndARadioButtonNeverDeselects) {
    const auto box = addAt<Checkbox>({100, 100});
    const auto radio = addAt<RadioButton>({200, 100});
    std::vector<std::string> heard;
    box->on(Event::SELECT, box.get(), [&] { heard.push_back(box->selected() ? "ticked" : "cleared"); });
    radio->on(Event::SELECT, radio.get(), [&] { heard.push_back("radio"); });
    // This listener sits on the parent and hears the clicks that bubble up to it. The box's two
    // clicks do not arrive there, while both of the radio button's do.
    scene().on(MouseEvent::CLICK, box.get(), [&] { heard.push_back("row"); });
    const Point tick{112, 122};
    // Read while the box is still clear, to compare with the pixel after the tick is taken away
    // again.
    const Color empty = pixel(tick);

    click(box);
    EXPECT_EQ(pixel(tick), AppColors::SKY_BLUE);
    click(box);
    EXPECT_EQ(pixel(tick), empty);
    click(radio);
    click(radio);
    // The second click on the radio button adds a "row" but no "radio", as the button was already
    // selected.
    EXPECT_THAT(heard, ElementsAre("ticked", "cleared", "radio", "row", "row"));
    EXPECT_TRUE(radio->selected());
}

// A box ticked before it is shown and sized after shows its tick centred, as one ticked on the stage does.
TEST_F(Buttons, ACheckboxTickedBeforeItIsShownDrawsItsTick) {
    for (const double side : {16.0, 47.0}) {
        SCOPED_TRACE(side);
        const auto early = make<Checkbox>();
        early->setSelected(true);
        early->setSize(side, side);
        const auto late = make<Checkbox>();
        late->setSize(side, side);
        scene().addChild(early)->setPosition(100, 100);
        scene().addChild(late)->setPosition(200, 100);
        late->setSelected(true);
        // Within the tick's foot, which lies 7 and 17 pixels into it.
        const Point foot{roundHalfUp((side - 18) / 2) - 1 + 7, roundHalfUp((side - 20) / 2) + 17};
        // For the side 16 the foot is at x = -1 - 1 + 7 = 5 and y = -2 + 17 = 15, so the pixels
        // read are (105, 115) and (205, 115).
        EXPECT_EQ(pixel({100 + foot.x, 100 + foot.y}), AppColors::SKY_BLUE);
        EXPECT_EQ(pixel({200 + foot.x, 100 + foot.y}), AppColors::SKY_BLUE);
        // Cleared so that the boxes of the next size are not drawn over these.
        scene().removeChildren();
    }
}

// The captions' letters stand in the middle of the switch's window, as high above it as below it.
TEST_F(Buttons, TheSwitchCaptionsStandInTheMiddleOfTheWindow) {
    for (const bool on : {true, false}) {
        const auto slide = addAt<SwitchButton>({100, 100});
        slide->setOn(on);
        const auto shot = stage().screenshot();
        const std::string word = on ? "ON" : "OFF";
        const Rect caption = find(word)->getBounds(nullptr);
        // The first white pixel replaces both extremes. If none is found their middle is 0, far
        // from the expected one, and the check fails. The bottom is taken as y + 1, the lower edge
        // of the row: white rows 110 to 119 give 110 and 120, with the middle at 115.
        double top = 1e9, bottom = -1e9;
        for (int y = 100; y < 100 + slide->height(); ++y)
            for (int x = static_cast<int>(caption.x); x < caption.right(); ++x)
                if (shot->getPixel(x, y) == AppColors::WHITE)
                    top = std::min<double>(top, y), bottom = std::max<double>(bottom, y + 1);
        // The window runs from 1 to the height less 1.
        EXPECT_NEAR((top + bottom) / 2, 100 + slide->height() / 2, 0.5) << word << " from " << top << " to " << bottom;
        // The next switch goes to the same place, so this one must be gone before its screenshot
        // is taken.
        slide->removeFromParent();
    }
}

TEST_F(Buttons, ASwitchEndsInItsLastStateWhateverSlideWasRunning) {
    const auto row = addAt<LabelSwitchButton>({100, 100});
    // The point serves both for clicking and for reading the colour, which differs once the knob
    // has slid.
    const Point knob{250, 118};
    int changes = 0;
    row->on(Event::CHANGE, row.get(), [&] { ++changes; });
    const Color off = pixel(knob);

    click(knob);
    finishTweens();
    EXPECT_NE(pixel(knob), off);
    click(knob);
    click(knob);
    // Only part of the slide is let through, so that setOn arrives while the slide to the on state
    // is still under way. The final colour must be that of the off state.
    advance(100);
    row->setOn(false);
    finishTweens();
    EXPECT_EQ(pixel(knob), off);

    row->setEnabled(false);
    click(knob);
    // The three clicks made while the row was enabled count; setOn from code and the click on the
    // disabled row add nothing.
    EXPECT_EQ(changes, 3);
}

TEST_F(Buttons, ADrawnCursorFollowsThePointerWithoutTakingIt) {
    const auto pencil = make<IconImage>(SkinAssets::PENCIL_CURSOR);
    const auto box = addAt<Checkbox>({100, 100});
    MouseController::addCoursorType("pencil", pencil, -20, -20);
    MouseController::setType("pencil");
    // A type chosen before init has no effect, even though the cursor is already registered, so it
    // is chosen again below.
    EXPECT_EQ(MouseController::type(), "none");

    MouseController::init(stage());
    MouseController::setType("pencil");
    click({115, 115});
    // The offset of -20 is added to the pointer's position: 115 - 20 = 95.
    EXPECT_EQ(pencil->x(), 95);
    // The pencil's picture is drawn over the box at the pointer, yet the click still reaches the
    // box.
    EXPECT_TRUE(box->selected());

    MouseController::setType("unknown");
    // An unknown type falls back to "none" and takes the previous cursor off the stage.
    EXPECT_EQ(MouseController::type(), "none");
    EXPECT_FALSE(pencil->stage());
    // The controller is reached through static calls and no object of the test owns what init set
    // up, so the test ends it itself.
    MouseController::kill();
}

TEST_F(ToolkitJourney, ButtonsAndToolbarsShowInEveryState) {
    stage().setStageSize(760, 470);
    addAt<Button>({20, 20}, "OK");
    addAt<Button>({90, 20}, "Off")->setEnabled(false);
    const auto hovered = addAt<Button>({160, 20}, "Delete");
    hovered->setGlowColor(AppColors::RED);
    hovered->setBold();
    hovered->setWidth(80);
    const auto pictured = addAt<Button>({260, 20}, "Sign in with Google");
    pictured->setIcon(make<IconImage>(IconAssets::GOOGLE_BUTTON_ICON));
    pictured->setWidth(200);
    addAt<Button>({480, 20}, "<b>x</b> & <img>")->setWidth(160);

    addAt<IconButton>({20, 90}, IconAssets::PLAY_BW, IconAssets::PLAY_COLOR);
    addAt<IconButton>({80, 90}, IconAssets::PLAY_COLOR, IconAssets::PLAY_COLOR)->setEnabled(false);
    addAt<ToggleIconButton>({140, 90}, IconAssets::PENCIL_ICON_BW, IconAssets::PENCIL_ICON_COLOR)->toggle();
    addAt<ArrowButton>({200, 95});
    const auto mirrored = addAt<ArrowButton>({270, 95});
    mirrored->setScaleX(-1);
    // The pointer can rest on only one control, and it goes to the "Delete" button below, so the
    // arrow's hover state is brought about directly.
    mirrored->overHandler();

    // State 0 is off, 1 is on, and 2 is on with the checkbox and the plain switch disabled; the
    // radio button and the icon switch stay enabled throughout. The state also gives the column:
    // the checkboxes stand at x = 300, 340 and 380.
    for (const int state : {0, 1, 2}) {
        const auto box = addAt<Checkbox>({300.0 + 40 * state, 95});
        const auto radio = addAt<RadioButton>({440.0 + 40 * state, 95});
        const auto slide = addAt<SwitchButton>({20.0 + 120 * state, 160});
        const auto iconSlide = addAt<SwitchButton>({380.0 + 120 * state, 160});
        iconSlide->setIconType(state < 2 ? SwitchButton::IconType::SOUND : SwitchButton::IconType::VIDEO);
        box->setSelected(state > 0);
        radio->setSelected(state > 0);
        slide->setOn(state > 0);
        iconSlide->setOn(state > 0);
        box->setEnabled(state < 2);
        slide->setEnabled(state < 2);
    }
    addAt<LabelSwitchButton>({20, 220})->setLabel("Enable audio");
    addAt<LabelSwitchButton>({240, 210}, true)->setLabel("Enable camera");

    const std::vector<Ref<EdgePanel>> bars{addAt<UpPanel>({0, 300}), addAt<DownPanel>({0, 400})};
    for (const auto& bar : bars) {
        bar->setWidth(760);
        bar->createElements({make<IconButton>(IconAssets::UNDO_ICON_BW, IconAssets::UNDO_ICON_COLOR), make<Spacer>(),
                             make<Button>("Star"), make<Spacer>(50)});
        bar->setShowHideButton(true);
    }
    // The hover comes after everything is laid out, and its glow is finished before the picture is
    // taken.
    moveMouse(hovered);
    finishTweens();

    screenshot("toolkit-buttons");
    // The label is found with its markup characters exactly as given, so they were not read as
    // formatting.
    EXPECT_TRUE(find("<b>x</b> & <img>"));
    // The caption must begin to the right of the icon's width, or the two would overlap.
    EXPECT_GT(pictured->text()->x(), pictured->icon()->width());
}

} // namespace
} // namespace qb
