/*
 * Drives a stage with simulated pointer, wheel, keys, fingers and time, and checks which display
 * objects hear of it, in what order, and what geometry they report. Tests build small trees with
 * box, have watch note events in a log as text, and compare what heard hands over. The fixture's
 * helpers, such as click, drag, advance and frames, bring in the input and let time pass.
 * Listeners are registered under an owner, often the stage, and off with that owner takes them
 * away again.
 */
#include "base/clock.h"
#include "platform/input/cursors.h"
#include "platform/input/input_client.h"
#include "platform/input/touch_tracker.h"
#include "support/environment.h"
#include "support/stage_fixture.h"

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Collects what is typed into it.
class Field : public Sprite, public InputClient {
public:
    // The field is its own input client, so text typed while it has the focus ends up in
    // insertText.
    InputClient* inputClient() override { return this; }
    bool takesFocus() const override { return true; }
    void insertText(const std::string& typed) override { text += typed; }

    std::string text;
};

class DisplayTree : public test::StageFixture {
protected:
    // The area's position is in the parent's coordinates, and its size is drawn from the box's own
    // origin, so later scaling and rotation turn about the top left corner.
    template <class T = Sprite> static Ref<T> box(Sprite& parent, const std::string& name, Rect area) {
        auto box = parent.add<T>();
        box->setName(name);
        box->setPosition(area.x, area.y);
        // The fill is fully transparent, yet it counts for the bounds and for the pointer.
        box->graphics().beginFill(0, 0).drawRect(0, 0, area.width, area.height);
        return box;
    }

    /// Logs "<event> <target>" for the events that this object hears.
    template <class... Names> void watch(const Ref<DisplayObject>& object, Names... names) {
        // The target is named, not the object that listens, so watching a parent also shows what
        // bubbles up from its children.
        const auto note = [this](Event& event) {
            log.push_back(std::string(event.type()) + " " + event.target<DisplayObject>()->name());
        };
        (object->on(names, &stage(), note), ...);
    }

    static std::string nameAt(double x, double y) { return stage().targetAt({x, y})->name(); }
    // Empties the log as it hands it over, so each check sees just what happened since the one
    // before.
    std::vector<std::string> heard() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

TEST_F(DisplayTree, SizeIsTheDrawnBoundsAndWritingItScales) {
    const auto parent = box(stage(), "parent", {5, 5, 10, 10});
    const auto child = box(*parent, "child", {20, 0, 20, 30});
    // Hidden children, filters and clipping do not change the bounds: the child reaches from 20 to
    // 40 in the parent, which makes 40 by 30 together.
    child->setVisible(false);
    parent->setFilters({GlowFilter{}});
    parent->setClipRect(Rect{0, 0, 2, 2});
    EXPECT_EQ(parent->getBounds(nullptr), (Rect{5, 5, 40, 30}));

    // A quarter turn maps (x, y) to (-y, x): the 20 by 30 box covers -30 to 0 across, and its
    // position of 20 moves that to -10 to 20.
    child->setRotation(90);
    EXPECT_EQ(child->getBounds(parent.get()), (Rect{-10, 0, 30, 20}));
    // The turned child's width comes from its own height, so going from 30 to 60 doubles scaleY.
    // It then covers -40 to 20 in the parent, whose width becomes 60.
    child->setWidth(60);
    EXPECT_EQ(child->scaleY(), 2);
    EXPECT_EQ(parent->width(), 60);

    parent->setScaleX(-1);
    // A width of 0 must not lose the way back: the next width still applies, and the mirroring of
    // the negative scale survives. A position that is not a number is ignored.
    parent->setWidth(0);
    parent->setWidth(31);
    parent->setX(std::nan(""));
    EXPECT_EQ(parent->width(), 31);
    EXPECT_LT(parent->scaleX(), 0);
    EXPECT_EQ(parent->x(), 5);
}

TEST_F(DisplayTree, ThePointerFollowsShapesMasksAndSwitches) {
    box(stage(), "back", {0, 0, 200, 200});
    const auto group = box(stage(), "group", {0, 0, 10, 10});
    group->add<Shape>()
        ->graphics()
        .beginFill(0, 0)
        .drawCircle(50, 50, 20)
        .endFill()
        .lineStyle(4, 0, 0)
        .moveTo(0, 150)
        .lineTo(90, 160);
    const auto child = box(*group, "child", {100, 0, 50, 50});
    child->setAlpha(0);
    EXPECT_EQ(nameAt(50, 50), "group");
    // This point lies within the circle's bounding square but about 25 from its center, beyond the
    // radius of 20, so the drawn shape decides.
    EXPECT_EQ(nameAt(32, 32), "back");
    // At x = 45 the line runs at y = 155 and reaches 2 to either side, so 156 hits it and 159 does
    // not.
    EXPECT_EQ(nameAt(45, 156), "group");
    EXPECT_EQ(nameAt(45, 159), "back");
    EXPECT_EQ(nameAt(140, 40), "child");

    // A point must lie in both the child and its mask: (140, 40) is outside the mask, and (110,
    // 70) is outside the child. The mask itself is no target either.
    child->setMask(box(*group, "mask", {100, 0, 20, 80}));
    EXPECT_EQ(nameAt(140, 40), "back");
    EXPECT_EQ(nameAt(110, 70), "back");

    // Switching off the group affects its own drawing, while its children can still be hit.
    group->setMouseEnabled(false);
    EXPECT_EQ(nameAt(50, 50), "back");
    EXPECT_EQ(nameAt(110, 40), "child");
    group->setMouseChildren(false);
    EXPECT_EQ(nameAt(110, 40), "back");
    // With its children switched off, the group answers for them wherever they are drawn.
    group->setMouseEnabled(true);
    EXPECT_EQ(nameAt(110, 40), "group");
    stage().setMouseChildren(false);
    EXPECT_EQ(stage().targetAt({110, 40}), &stage());
}

TEST_F(DisplayTree, StageNoticesReachDescendantsOnceWhateverListenersDo) {
    const auto parent = make<Sprite>();
    const auto child = box(*parent, "child", {});
    watch(child, DisplayEvent::ADDED_TO_STAGE, DisplayEvent::REMOVED_FROM_STAGE);
    stage().addChild(parent);
    const auto other = add<Sprite>();
    // Adding a child that is already there moves it to the top without a second notice.
    stage().addChild(parent);
    EXPECT_EQ(stage().getChildIndex(parent), 1);
    EXPECT_THAT(heard(), ElementsAre("addedToStage child"));

    // The listener removes the parent again in the middle of its removal, and the child must still
    // hear of leaving the stage just once.
    parent->on(DisplayEvent::REMOVED, parent.get(), &Sprite::removeFromParent);
    parent->removeFromParent();
    EXPECT_THAT(heard(), ElementsAre("removedFromStage child"));
    EXPECT_EQ(child->stage(), nullptr);

    stage().addChild(parent);
    // Here the child is moved to a parent that is on the stage while it is being told that it
    // leaves, and the new place must win.
    child->on(DisplayEvent::REMOVED_FROM_STAGE, other.get(), [&] { other->addChild(child); });
    stage().removeChild(parent);
    EXPECT_EQ(child->parent(), other.get());
    EXPECT_EQ(heard().back(), "addedToStage child");
    // The listener refers to this test's local variables, so it has to go before they do.
    child->off(other.get());
}

TEST_F(DisplayTree, RemovalsInTurnAreSeenOneAfterAnotherByTheirListeners) {
    const auto row = add<Sprite>();
    std::vector<Ref<Sprite>> cells;
    for (const char* name : {"a", "b", "c", "d"}) {
        cells.push_back(box(*row, name, {}));
        watch(cells.back(), DisplayEvent::REMOVED, DisplayEvent::REMOVED_FROM_STAGE, DisplayEvent::ADDED_TO_STAGE);
    }
    // When this notice comes, c is still in the row: with b gone, a, c and d are left, and c is at
    // index 1. It runs after the watch on the same event, which was registered first.
    cells[2]->on(DisplayEvent::REMOVED_FROM_STAGE, row.get(), [&] {
        log.push_back("children " + std::to_string(row->numChildren()) + ", c at " +
                      std::to_string(row->getChildIndex(cells[2])));
    });
    // The first one taken out comes back on top while the last is being removed.
    cells[3]->on(DisplayEvent::REMOVED, row.get(), [&] { row->addChild(cells[1]); });
    // Takes out b, c, a and d in turn. During the last removal b comes back, so its notice falls
    // between the two of d, and b is what remains.
    for (const int index : {1, 2, 0, 3})
        row->removeChild(cells[index]);
    for (const auto& child : row->children())
        log.push_back("left " + child->name());

    EXPECT_THAT(heard(), ElementsAre("removed b", "removedFromStage b", "removed c", "removedFromStage c",
                                     "children 3, c at 1", "removed a", "removedFromStage a", "removed d",
                                     "addedToStage b", "removedFromStage d", "left b"));
}

TEST_F(DisplayTree, AClickNeedsPressAndReleaseOnOneObject) {
    const auto a = box(stage(), "a", {0, 0, 50, 50});
    const auto b = box(stage(), "b", {50, 0, 50, 50});
    // The log shows targets by name, and the stage is the target once the pointer is released
    // outside it.
    stage().setName("stage");
    watch(&stage(), MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::DOUBLE_CLICK, Stage::MOUSE_LEAVE);
    // Released over another object, the press gives a mouseUp but no click.
    drag(a, b);
    EXPECT_THAT(heard(), ElementsAre("mouseUp b"));
    drag(b, {-20, 10});
    EXPECT_THAT(heard(), ElementsAre("mouseUp stage", "mouseLeave stage"));
    doubleClick(a);
    EXPECT_THAT(heard(), ElementsAre("mouseUp a", "click a", "mouseUp a", "click a"));
    // Unless double clicks are enabled, the second click is an ordinary one; with them,
    // doubleClick takes its place.
    b->setDoubleClickEnabled(true);
    doubleClick(b);
    EXPECT_THAT(heard(), ElementsAre("mouseUp b", "click b", "mouseUp b", "doubleClick b"));
}

// A click that puts a new page under the pointer keeps the rest of its double click, or triple click, from that page;
// a later click, or one elsewhere, reaches it, and so does a double click when only the program changed the page.
TEST_F(DisplayTree, TheRestOfADoubleClickDoesNotReachThePageItsFirstClickOpened) {
    const auto folder = box(stage(), "folder", {0, 0, 100, 100});
    Ref<Sprite> page;
    // Only the page is watched, and anew each time it is built, so the log shows exactly which
    // clicks get through to it.
    const auto open = [&] {
        stage().removeChild(folder);
        page = box(stage(), "page", {0, 0, 100, 100});
        watch(page, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK);
    };
    folder->on(MouseEvent::CLICK, &stage(), [&] {
        open();
        // Called while the click is being handled, this ties what is held back to that click.
        stage().input().absorbDoubleClick();
    });
    click(folder);
    // These two are the rest of a double and of a triple click, at the place of the first.
    click({50, 50});
    click({50, 50});
    EXPECT_THAT(heard(), IsEmpty());
    advance(1000);
    click({50, 50});
    EXPECT_THAT(heard(), ElementsAre("mouseDown page", "mouseUp page", "click page"));

    stage().removeChild(page);
    stage().addChild(folder);
    advance(1000);
    click({50, 50});
    // No time has passed since the click that opened the page, but this one is elsewhere and so
    // counts as a click of its own.
    click({90, 90});
    EXPECT_THAT(heard(), ElementsAre("mouseDown page", "mouseUp page", "click page"));

    advance(1000);
    click({50, 50});
    // Called between clicks instead of from a click's handler, so nothing is held back.
    stage().input().absorbDoubleClick();
    click({50, 50});
    EXPECT_THAT(heard(), ElementsAre("mouseDown page", "mouseUp page", "click page", "mouseDown page", "mouseUp page",
                                     "click page"));
}

// A double click is told by when its presses happened: a first click that takes long to handle, as on a busy machine,
// still has the rest of its double click kept from the page it opened.
TEST_F(DisplayTree, TheTimesOfThePressesMakeADoubleClickHoweverLongTheFirstTookToHandle) {
    const auto folder = box(stage(), "folder", {0, 0, 100, 100});
    folder->on(MouseEvent::CLICK, &stage(), [&] {
        stage().removeChild(folder);
        watch(box(stage(), "page", {0, 0, 100, 100}), MouseEvent::MOUSE_DOWN, MouseEvent::CLICK);
        stage().input().absorbDoubleClick();
        // Lets the clock run on inside the handler, past the time of the second press.
        advance(800);
    });
    const double pressedAt = Clock::elapsed();
    // The second press is stamped 150 after the first, although the clock has moved on by 800 when
    // it is delivered. Judged by the clock, it would be a new click and reach the page.
    for (const double after : {0.0, 150.0}) {
        stage().input().mouseDown({50, 50}, {}, pressedAt + after);
        stage().input().mouseUp({50, 50});
    }
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(DisplayTree, RollingCountsChildrenAndNoticesATreeThatMoves) {
    const auto card = box(stage(), "card", {0, 100, 50, 50});
    const auto strip = box(*card, "strip", {0, -50, 50, 50});
    card->setButtonMode(true);
    watch(card, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OUT);
    moveMouse({10, 110});
    // The strip lies outside the card's own box but is its child, so the pointer leaves the card's
    // drawing without rolling out of the card, and the button cursor stays.
    moveMouse(strip);
    EXPECT_THAT(heard(), ElementsAre("rollOver card", "mouseOut card"));
    EXPECT_EQ(stage().input().cursor(), Cursors::BUTTON);
    // The pointer keeps still while the card moves away, and the next frame must notice it.
    card->setX(300);
    frames();
    EXPECT_THAT(heard(), ElementsAre("mouseOut strip", "rollOut card"));
    EXPECT_EQ(stage().input().cursor(), Cursors::ARROW);
}

TEST_F(DisplayTree, AHandlerMayRemoveItsScreenOrThrow) {
    // Weak references leave the tree as the owner, so that the check at the end can tell whether
    // both objects were destroyed.
    const Weak<Sprite> screen = box(stage(), "screen", {0, 0, 50, 50});
    const Weak<Sprite> button = box(*screen, "button", {0, 0, 20, 20});
    // The error is reported, and the rest of the click still has to reach the button.
    button->on(MouseEvent::MOUSE_DOWN, button.get(), [] { throw std::runtime_error("broken"); });
    // Captures a plain pointer, since a counted one held by the button's own listener would keep
    // the button alive. The button must outlast its handler, which still uses it after removing
    // the screen.
    button->on(MouseEvent::CLICK, button.get(), [self = button.get()] {
        self->parent()->removeFromParent();
        self->setX(3);
    });
    const test::ExpectedErrors errors;
    click({5, 5});
    moveMouse({6, 6});
    EXPECT_THAT(errors.messages, ElementsAre("broken"));
    EXPECT_TRUE(screen.destroyed() && button.destroyed());
}

TEST_F(DisplayTree, TheWheelComesInWholeNotches) {
    std::vector<int> deltas;
    stage().on(MouseEvent::MOUSE_WHEEL, &stage(), [&](MouseEvent& event) { deltas.push_back(event.delta); });
    for (const double notches : {0.0, 0.4, 0.4, 0.4, -2.0})
        wheel({5, 5}, notches);
    // Three parts of 0.4 add up to one notch, a delta of 3. The two notches back count in full,
    // whatever was left over from the way forward, and come as two events.
    EXPECT_THAT(deltas, ElementsAre(3, -3, -3));
}

TEST_F(DisplayTree, ADraggedObjectKeepsItsGripAndItsBounds) {
    const auto track = add<Sprite>();
    track->setScaleY(2);
    const auto bar = box(*track, "bar", {0, 0, 10, 10});
    press({5, 10});
    // The bounds are in the coordinates of the track, and their width of 0 holds the bar at x = 0.
    // The pointer moves 40 down on the stage, which is 20 in a track scaled by 2, and later far
    // beyond the limit of 100.
    bar->startDrag(false, Rect{0, 0, 0, 100});
    moveMouse({80, 50});
    EXPECT_EQ((Point{bar->x(), bar->y()}), (Point{0, 20}));
    moveMouse({80, 900});
    bar->stopDrag();
    moveMouse({0, 0});
    EXPECT_EQ(bar->y(), 100);
}

TEST_F(DisplayTree, KeysGoToTheFocusUnlessPrevented) {
    const auto form = box(stage(), "form", {0, 0, 200, 200});
    const auto field = box<Field>(*form, "field", {0, 0, 50, 20});
    watch(form, FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT);
    // Keys bubble up to the form before the text is inserted, so preventing the key of x keeps
    // that letter out while a and é arrive.
    form->on(KeyboardEvent::KEY_DOWN, form.get(), [](KeyboardEvent& event) {
        if (event.keyCode == 'X')
            event.preventDefault();
    });
    click(field);
    type("axé");
    // The form takes no focus, so the field loses it and the b goes nowhere.
    click(form);
    type("b");
    EXPECT_EQ(field->text, "aé");
    EXPECT_THAT(heard(), ElementsAre("focusIn field", "focusOut field"));

    stage().setFocus(field);
    // Removing a parent of the focused field also clears the focus.
    form->removeFromParent();
    EXPECT_FALSE(stage().focus());
}

TEST_F(DisplayTree, FramesComeOnlyWhileSomebodyListens) {
    // The sprite is never put on the stage and still hears the frames, 60 in 1000 milliseconds.
    const auto offStage = make<Sprite>();
    watch(offStage, DisplayEvent::ENTER_FRAME);
    advance(1000);
    EXPECT_EQ(heard().size(), 60u);
    offStage->off(&stage());
    frames(2);
    EXPECT_THAT(heard(), IsEmpty());
    // With the last listener gone, no alarm may stay pending for a next frame.
    EXPECT_EQ(Clock::alarmCount(), 0u);
}

TEST_F(DisplayTree, FingersPointSwipeAndPinch) {
    box(stage(), "page", {0, 0, 500, 500});
    watch(&stage(), MouseEvent::MOUSE_UP, MouseEvent::CLICK, GestureEvent::GESTURE_SWIPE);
    // A pinch can arrive in several steps, so their factors are multiplied.
    double scale = 1;
    stage().on(GestureEvent::GESTURE_ZOOM, &stage(), [&](GestureEvent& event) { scale *= event.scaleX; });
    TouchTracker touch(stage().input());
    // Each step lists the fingers that are down at that moment, and an empty step lifts them all.
    const auto play = [&](const std::vector<std::vector<Point>>& steps) {
        for (const auto& fingers : steps)
            touch.update(fingers);
        return heard();
    };
    EXPECT_THAT(play({{{10, 10}}, {}}), ElementsAre("mouseUp page", "click page"));
    // Press and release fall on the same page, but a finger that has swiped does not click.
    EXPECT_THAT(play({{{10, 10}}, {{200, 20}}, {}}), ElementsAre("gestureSwipe page", "mouseUp page"));
    // The fingers go from 100 to 200 apart, a scale of 2. Once a second finger has come down, the
    // first gives neither a click nor a swipe, just its release.
    EXPECT_THAT(play({{{100, 9}}, {{100, 9}, {200, 9}}, {{50, 9}, {250, 9}}, {{50, 9}}, {}}),
                ElementsAre("mouseUp page"));
    EXPECT_EQ(scale, 2);
}

} // namespace
} // namespace qb
