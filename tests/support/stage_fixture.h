#pragma once

#include "platform/display/stage.h"
#include "platform/input/stage_input.h"

#include <gmock/gmock.h>

namespace qb::test {

/// For tests of anything on the stage. Each test gets an empty stage of 1280 by 800 and a frozen clock, and acts on it
/// as a person does: input goes to whatever lies at that point, through the code that a window's input takes.
class StageFixture : public testing::Test {
protected:
    /// A point of the stage, or the middle of what an object draws.
    struct Spot : Point {
        Spot(double x, double y) : Point{x, y} {}
        Spot(Point point) : Point(point) {}
        /// Where the next frame shows the object, once the boxes that are due have laid out.
        Spot(const DisplayObject* object) : Point(shownCentre(*object)) {}
        template <class T> Spot(const Ref<T>& object) : Spot(&*object) {}

    private:
        static Point shownCentre(const DisplayObject& object) {
            Stage::instance().updateLayout();
            return object.getBounds(nullptr).center();
        }
    };

    StageFixture();
    ~StageFixture() override;
    /// Empties the stage while the members that its listeners may use are still there. An override calls it.
    void TearDown() override;

    static Stage& stage() { return Stage::instance(); }
    /// Makes a `T` on the stage.
    template <class T, class... Args> static Ref<T> add(Args&&... args) {
        return stage().add<T>(std::forward<Args>(args)...);
    }

    static void moveMouse(Spot spot);
    static void press(Spot spot, Modifiers modifiers = {});
    static void release(Spot spot, Modifiers modifiers = {});
    /// Takes no time, so two on one spot are a double click unless the clock is advanced between them.
    static void click(Spot spot, Modifiers modifiers = {});
    static void doubleClick(Spot spot);
    /// Presses, moves in steps of one frame each, and releases.
    static void drag(Spot from, Spot to, int steps = 4);
    /// Positive is away from the user.
    static void wheel(Spot spot, double notches);
    /// Presses and releases one key, and before it the modifier keys.
    static void key(int keyCode, Modifiers modifiers = {});
    /// A key for each character; a line break is Enter and a tab is Tab.
    static void type(const std::string& text);

    /// Lets time pass: timers ring, frames run, tweens move.
    static void advance(double milliseconds);
    static void frames(int count = 1);
    /// Runs frames until no tween is left.
    static void finishTweens();

    /// The topmost showing object with exactly this text, tool tip or name, or else empty; an open tool tip is passed
    /// over.
    static Ref<DisplayObject> find(const std::string& label);
    /// Clicks what `find` finds; fails the test when there is none.
    static void clickOn(const std::string& label);
    /// The texts of all showing objects, bottom first.
    static std::vector<std::string> shownTexts();
    /// The showing objects of a class, bottom first.
    template <class T> static std::vector<Ref<T>> findAll() {
        std::vector<Ref<T>> found;
        for (const auto& object : showing())
            if (auto match = object.template as<T>())
                found.push_back(match);
        return found;
    }

    static Color pixel(Spot spot);
    /// Writes screenshots/<name>.png in the build folder.
    static void screenshot(const std::string& name);

private:
    static std::vector<Ref<DisplayObject>> showing();
};

} // namespace qb::test
