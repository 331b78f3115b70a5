// The one press behaviour of every kind of button: the pointer, the disabled state, the focus and its keys.
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/stage_input.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/accordion/accordion_tab_renderer.h"
#include "ui/controls/accordion/tab_title_button.h"
#include "ui/controls/arrow_button.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/lists/list_renderer.h"
#include "ui/controls/menus/renderer_menu_button.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/switch_button.h"
#include "ui/controls/tabs/tab_renderer.h"
#include "ui/controls/tabs/tabs_panel.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_selector_item_renderer.h"
#include "ui/kit/scroll_bar_button.h"
#include "ui/kit/toggle_menu_item.h"
#include "ui/kit/toogle_button.h"

namespace qb {
namespace {

using Presses = test::UiFixture;

/// A kind of button: how it is made, what its owner hears when it is activated, and how it is disabled if it can be.
struct Kind {
    std::string name;
    std::function<Ref<Sprite>()> make;
    std::function<void(Sprite&, const std::function<void()>&)> listen;
    std::function<void(Sprite&, bool)> setEnabled;
    /// Its owners act on the press itself, so that no release cancels it.
    bool actsOnPress = false;
};

template <class T> std::function<void(Sprite&, bool)> enabling() {
    return [](Sprite& control, bool enabled) { dynamic_cast<T&>(control).setEnabled(enabled); };
}

template <class Payload> std::function<void(Sprite&, const std::function<void()>&)> hearing(EventName<Payload> name) {
    return [name](Sprite& control, const std::function<void()>& heard) { control.on(name, &control, heard); };
}

std::vector<Kind> kinds() {
    return {
        {"Button", [] { return Ref<Sprite>(make<Button>("Save")); }, hearing(MouseEvent::CLICK), enabling<Button>()},
        {"IconButton", [] { return Ref<Sprite>(make<IconButton>(IconAssets::PLAY_BW, IconAssets::PLAY_COLOR)); },
         hearing(MouseEvent::CLICK), enabling<IconButton>()},
        {"ToggleIconButton",
         [] { return Ref<Sprite>(make<ToggleIconButton>(IconAssets::PLAY_BW, IconAssets::PLAY_COLOR)); },
         hearing(Event::CHANGE), enabling<ToggleIconButton>()},
        {"Checkbox", [] { return Ref<Sprite>(make<Checkbox>()); }, hearing(Event::SELECT), enabling<Checkbox>()},
        // Its owner deselects it when another of its group is chosen, as here.
        {"RadioButton", [] { return Ref<Sprite>(make<RadioButton>()); },
         [](Sprite& control, const std::function<void()>& heard) {
             control.on(Event::SELECT, &control, [&control, heard] {
                 heard();
                 dynamic_cast<RadioButton&>(control).setSelected(false);
             });
         },
         enabling<RadioButton>()},
        {"SwitchButton", [] { return Ref<Sprite>(make<SwitchButton>()); }, hearing(Event::CHANGE),
         enabling<SwitchButton>()},
        {"TabTitleButton", [] { return Ref<Sprite>(make<TabTitleButton>()); }, hearing(MouseEvent::CLICK),
         enabling<TabTitleButton>()},
        {"ArrowButton", [] { return Ref<Sprite>(make<ArrowButton>()); }, hearing(MouseEvent::CLICK), {}},
        {"TabRenderer",
         [] { return Ref<Sprite>(make<TabRenderer>(TabData{.label = "Files"})); },
         hearing(BaseTabRenderer::EVENT_SELECT),
         {}},
        {"RendererMenuButton", [] { return Ref<Sprite>(make<RendererMenuButton>()); }, hearing(MouseEvent::CLICK), {}},
        // A tap toggles it; its list leaves it as it was, as here.
        {"AccordionTabRenderer",
         [] { return Ref<Sprite>(make<AccordionTabRenderer>("Studio")); },
         [](Sprite& control, const std::function<void()>& heard) {
             control.on(Event::SELECT, &control, [&control, heard] {
                 heard();
                 dynamic_cast<AccordionTabRenderer&>(control).setSelected(false);
             });
         },
         {}},
        {"TabsPanel",
         [] {
             const auto strip = make<TabsPanel>();
             strip->addTab("Chat");
             return Ref<Sprite>(strip);
         },
         hearing(MouseEvent::CLICK),
         {}},
        // A click flips its selection, and each flip is heard.
        {"ListRenderer",
         [] { return Ref<Sprite>(make<ListRenderer>(ListItem{"Studio"})); },
         hearing(Event::SELECT),
         {}},
        {"ZoomSelectorItemRenderer",
         [] {
             return Ref<Sprite>(make<ZoomSelectorItemRenderer>(ZoomItem{ZoomConstants::FIT_TO_SMART, " Fit "}));
         },
         hearing(Event::SELECT),
         {}},
        {"ToogleButton",
         [] {
             return Ref<Sprite>(
                 make<ToogleButton>(make<IconImage>(IconAssets::PLAY_COLOR), make<IconImage>(IconAssets::PLAY_BW)));
         },
         hearing(MouseEvent::MOUSE_DOWN),
         {},
         true},
        {"ToggleMenuItem",
         [] {
             return Ref<Sprite>(
                 make<ToggleMenuItem>(make<IconImage>(IconAssets::PLAY_BW), make<IconImage>(IconAssets::PLAY_COLOR)));
         },
         hearing(MouseEvent::MOUSE_DOWN),
         {},
         true},
    };
}

TEST_F(Presses, EveryButtonActivatesOnAReleaseOverItOrAKeyWhileFocusedAndNotWhileDisabled) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const auto control = scene().addChild(kind.make());
        control->setPosition(100, 100);
        const auto bystander = addAt<Button>({400, 100}, "Other");
        int heard = 0;
        kind.listen(*control, [&] { ++heard; });
        const Point outside{300, 300};
        // Across the top edge of what it draws, where a focus ring runs outside or inside; the left edge of a row is
        // its bar.
        const double top = std::floor(control->getBounds(&Stage::instance()).y);
        const auto edge = [&] {
            std::vector<Color> colors;
            for (double y = top - 4; y < top + 2; ++y)
                colors.push_back(pixel({100 + control->width() / 2, y}));
            return colors;
        };

        click(control);
        const int byPointer = heard;
        EXPECT_EQ(byPointer, 1) << "a press and release over it";
        if (!kind.actsOnPress) {
            drag(control, outside);
            EXPECT_EQ(heard, byPointer) << "a release elsewhere cancels";
        }

        const std::vector<Color> unfocused = edge();
        key(Keyboard::ENTER);
        EXPECT_EQ(heard, byPointer) << "keys reach only what has the focus";
        Stage::instance().setFocus(control);
        finishTweens();
        EXPECT_NE(edge(), unfocused) << "the focus shows";
        screenshot("focused_" + kind.name);
        key(Keyboard::ENTER);
        key(Keyboard::SPACE);
        key('A');
        EXPECT_EQ(heard, byPointer + 2);
        Stage::instance().input().keyDown(Keyboard::SPACE, " ");
        Stage::instance().input().keyDown(Keyboard::SPACE, " ", {}, true);
        Stage::instance().input().keyUp(Keyboard::SPACE);
        EXPECT_EQ(heard, byPointer + 3) << "a held key activates once";

        if (kind.setEnabled) {
            kind.setEnabled(*control, false);
            key(Keyboard::SPACE);
            click(control);
            EXPECT_EQ(heard, byPointer + 3) << "disabled";
            Stage::instance().setFocus(bystander);
            key(Keyboard::TAB);
            EXPECT_EQ(Stage::instance().focus(), bystander) << "Tab passes a disabled button over";
            kind.setEnabled(*control, true);
            key(Keyboard::TAB);
            EXPECT_EQ(Stage::instance().focus(), control);
        }
        Stage::instance().setFocus(nullptr);
        moveMouse(outside);
        finishTweens();
        EXPECT_EQ(edge(), unfocused) << "the focus look goes with the focus";
        scene().removeChildren();
    }
}

// A key while the ring shows presses or clicks where the pointer does in the middle of what the control draws: the
// same place on the stage, and in its own coordinates where the event is its own.
TEST_F(Presses, AKeyPressesAsTheMiddleOfThePointerDoesWhileTheRingShows) {
    for (const Kind& kind : kinds()) {
        // A key taps a row of an accordion as its list does, at no point.
        if (kind.name == "AccordionTabRenderer")
            continue;
        SCOPED_TRACE(kind.name);
        const auto control = scene().addChild(kind.make());
        control->setPosition(100, 100);
        frames();
        std::vector<MouseEvent> presses;
        std::vector<bool> own;
        // Heard before the control's own listeners, since one that keeps the click to itself stops it there and tells
        // its owner by an event of its own, which carries no point.
        control->on(kind.actsOnPress ? MouseEvent::MOUSE_DOWN : MouseEvent::CLICK, control.get(),
                    [&](MouseEvent& press) {
                        presses.push_back(press);
                        own.push_back(press.target() == control.get());
                    },
                    {.priority = 1});
        const Rect drawn = control->getBounds(&Stage::instance());
        click(Point{drawn.x + drawn.width / 2, drawn.y + drawn.height / 2});
        ASSERT_EQ(presses.size(), 1U);
        Stage::instance().setFocus(control);
        key(Keyboard::ENTER);
        ASSERT_EQ(presses.size(), 2U);
        if (own[0]) {
            EXPECT_EQ(presses[1].localX, presses[0].localX);
            EXPECT_EQ(presses[1].localY, presses[0].localY);
        }
        EXPECT_EQ(presses[1].stageX, presses[0].stageX);
        EXPECT_EQ(presses[1].stageY, presses[0].stageY);
        Stage::instance().setFocus(nullptr);
        scene().removeChildren();
    }
}

// A toggle button that changes its picture while it has the focus keeps showing it.
TEST_F(Presses, AFocusedToggleKeepsItsRingThroughAChangeOfState) {
    const auto toggle =
        addAt<ToogleButton>({100, 100}, make<IconImage>(IconAssets::PLAY_COLOR), make<IconImage>(IconAssets::PLAY_BW));
    const auto ring = [&] { return pixel({100 + toggle->width() / 2, 98}); };
    const Color unfocused = ring();
    Stage::instance().setFocus(toggle);
    frames();
    const Color focused = ring();
    ASSERT_NE(focused, unfocused);
    for (const auto state : {ToogleButton::STATE_DOWN, ToogleButton::STATE_UP}) {
        toggle->setState(state);
        frames();
        EXPECT_EQ(ring(), focused) << state;
    }
}

// A button's halo shows its hover and its focus alike: either going leaves it while the other stays.
TEST_F(Presses, AButtonKeepsItsHaloWhileEitherTheFocusOrThePointerStays) {
    const auto button = addAt<Button>({100, 100}, "Save");
    button->setSize(80, 24);
    const auto halo = [&] {
        finishTweens();
        return pixel({140, 99});
    };
    const Color plain = halo();
    Stage::instance().setFocus(button);
    const Color lit = halo();
    ASSERT_NE(lit, plain);
    moveMouse(button);
    moveMouse(Point{300, 300});
    EXPECT_EQ(halo(), lit) << "the pointer passed over the focused button";
    moveMouse(button);
    Stage::instance().setFocus(nullptr);
    EXPECT_EQ(halo(), lit) << "the focus left the button under the pointer";
    moveMouse(Point{300, 300});
    EXPECT_EQ(halo(), plain);
}

// A column's arrow stands at the column's edge, which clips what lies outside it: its ring runs inside its square.
TEST_F(Presses, AnArrowShowsItsFocusWithinItsSquare) {
    const auto column = scene().add<Sprite>();
    column->setClipRect(Rect{100, 100, ArrowButton::SIDE, ArrowButton::SIDE});
    const auto arrow = column->add<ArrowButton>();
    arrow->setPosition(100, 100);
    const auto edges = [] {
        std::vector<Color> colors;
        for (int inset = 0; inset < 3; ++inset)
            for (const Point& spot : {Point{115, 100.5 + inset}, Point{129.5 - inset, 115}})
                colors.push_back(pixel(spot));
        return colors;
    };
    const std::vector<Color> unfocused = edges();
    Stage::instance().setFocus(arrow);
    frames();
    EXPECT_NE(edges(), unfocused);
}

// A tab header draws its shape below the room it keeps above for the line that marks the selected one: its ring runs
// around the shape, not around that room.
TEST_F(Presses, ATabHeadersRingRunsAroundTheShapeItDraws) {
    const auto tab = addAt<TabRenderer>({100, 100}, TabData{.label = "Files"});
    frames();
    const double shapeTop = tab->getBounds(&Stage::instance()).y;
    ASSERT_GT(shapeTop, 100) << "the shape starts below the header's origin";
    const auto rows = [&] { return std::pair{pixel({150, shapeTop - 2}), pixel({150, 98})}; };
    const auto [above, origin] = rows();
    Stage::instance().setFocus(tab);
    frames();
    EXPECT_NE(rows().first, above) << "two pixels above the shape";
    EXPECT_EQ(rows().second, origin) << "nothing two pixels above the header's origin";
}

// The strip of a folded column fills the column, which clips what lies outside it: its ring runs inside the strip,
// whole on every side.
TEST_F(Presses, AFoldedColumnsStripShowsItsFocusWithinItself) {
    const auto column = scene().add<Sprite>();
    column->setClipRect(Rect{100, 100, 45, 300});
    const auto strip = column->add<TabsPanel>();
    strip->addTab("ACCOUNT");
    strip->addTab("FILES");
    strip->setPosition(100, 100);
    strip->setSize(45, 300);
    const auto sides = [] {
        std::vector<std::vector<Color>> colors(4);
        for (int inset = 0; inset < 3; ++inset) {
            colors[0].push_back(pixel({100.5 + inset, 150}));
            colors[1].push_back(pixel({144.5 - inset, 150}));
            colors[2].push_back(pixel({122, 100.5 + inset}));
            colors[3].push_back(pixel({122, 399.5 - inset}));
        }
        return colors;
    };
    frames();
    const auto unfocused = sides();
    Stage::instance().setFocus(strip);
    frames();
    const auto focused = sides();
    for (std::size_t side = 0; side < focused.size(); ++side)
        EXPECT_NE(focused[side], unfocused[side]) << "left, right, top, bottom: " << side;
}

// A scroll bar's thumb and arrows press and light as the other buttons do, but Tab passes them: the keys scroll what
// the bar scrolls.
TEST_F(Presses, AScrollBarsButtonsShowThePressAndAreNoStops) {
    const auto button = addAt<ScrollBarButton>({100, 100});
    button->setWidth(20);
    button->setHeight(20);
    const auto bystander = addAt<Button>({400, 100}, "Other");
    moveMouse(button);
    EXPECT_EQ(button->state(), ScrollBarButton::State::OVER);
    press(button);
    EXPECT_EQ(button->state(), ScrollBarButton::State::DOWN);
    release(Point{300, 300});
    EXPECT_EQ(button->state(), ScrollBarButton::State::UP) << "released elsewhere";
    press(button);
    release(button);
    EXPECT_EQ(button->state(), ScrollBarButton::State::OVER);

    Stage::instance().setFocus(bystander);
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), bystander);
}

} // namespace
} // namespace qb
