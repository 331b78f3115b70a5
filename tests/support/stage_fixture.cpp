/*
 * Drives the process's one stage for tests. Pointer and key calls feed its `StageInput`, and
 * `advance` moves the frozen clock. `frames` adds the layout to that, and `drag` and
 * `finishTweens` are built on it. `find` and `shownTexts` read the same walk over the visible
 * objects, bottom first. The stage is reset both before and after each test.
 */
#include "support/stage_fixture.h"

#include "base/clock.h"
#include "platform/input/cursors.h"
#include "platform/tween/tween.h"
#include "support/environment.h"

#include <QImage>

namespace qb::test {

namespace {

constexpr double FRAME_MS = 1000 / Stage::FRAME_RATE;
// Bounds the wait in `finishTweens`, so that a tween without end fails the test and does not hang
// it.
constexpr int LONGEST_TWEEN_FRAMES = 3600;

StageInput& input() {
    return Stage::instance().input();
}

// A parent comes before its children, so for A with a child A1, then B, the order is A, A1, B. An
// invisible object leaves out everything inside it as well. `find` relies on this order to get the
// topmost match.
void collectShowing(const Sprite& parent, std::vector<Ref<DisplayObject>>& found) {
    for (const auto& child : parent.children()) {
        if (!child->visible())
            continue;
        found.push_back(child);
        if (const auto sprite = child.as<Sprite>())
            collectShowing(*sprite, found);
    }
}

// An open tool tip shows the very words that name its control, and is nothing to point at.
bool liesInToolTip(const DisplayObject& object) {
    // The walk starts at the parent, so it rules out what is inside a tool tip, not the tool tip
    // object itself.
    for (const DisplayObject* ancestor = object.parent(); ancestor; ancestor = ancestor->parent())
        if (ancestor->className() == "ToolTip")
            return true;
    return false;
}

void resetStage() {
    // Cursor, tweens and alarms belong to the whole process, so whatever one test left running
    // would reach the next.
    EventLoop::turn([] {
        Cursors::setCursor(Cursors::AUTO);
        Cursors::show();
        Stage::reset();
        Tween::killAll();
        Clock::cancelAllAlarms();
    });
}

} // namespace

StageFixture::StageFixture() {
    resetStage();
    Clock::setFrozen(true);
}

StageFixture::~StageFixture() {
    resetStage();
}

void StageFixture::TearDown() {
    // GoogleTest calls this before it destroys the test object; by the time of `~StageFixture` the
    // members of a derived test are already gone.
    EventLoop::turn([] { stage().removeChildren(); });
}

void StageFixture::moveMouse(Spot spot) {
    input().mouseMove(spot);
}

void StageFixture::press(Spot spot, Modifiers modifiers) {
    // The pointer moves only if it is elsewhere, so the second click of a double click comes
    // without a mouse move in between.
    if (input().pointer() != spot)
        input().mouseMove(spot, modifiers);
    input().mouseDown(spot, modifiers);
}

void StageFixture::release(Spot spot, Modifiers modifiers) {
    if (input().pointer() != spot)
        input().mouseMove(spot, modifiers);
    input().mouseUp(spot, modifiers);
}

void StageFixture::click(Spot spot, Modifiers modifiers) {
    press(spot, modifiers);
    release(spot, modifiers);
}

void StageFixture::doubleClick(Spot spot) {
    // The point was worked out when the `Spot` was made, so the second click lands there even if
    // the first one moved the object.
    click(spot);
    click(spot);
}

void StageFixture::drag(Spot from, Spot to, int steps) {
    press(from);
    for (int step = 1; step <= steps; ++step) {
        // From x = 0 to x = 100 in 4 steps the pointer goes to 25, 50, 75 and 100. The last step
        // is the target itself, so the release comes where the pointer already is.
        moveMouse(from + (to - from) * (double(step) / steps));
        frames();
    }
    release(to);
}

void StageFixture::wheel(Spot spot, double notches) {
    input().wheel(spot, notches);
}

void StageFixture::key(int keyCode, Modifiers modifiers) {
    // Ctrl goes down before Shift and comes up after it. Each event tells only of the modifiers
    // held at that moment: Ctrl's own press does not yet mention Shift, and Shift's release still
    // mentions Ctrl.
    if (modifiers.ctrlKey)
        input().keyDown(Keyboard::CONTROL, {}, WITH_CTRL);
    if (modifiers.shiftKey)
        input().keyDown(Keyboard::SHIFT, {}, modifiers);
    input().keyDown(keyCode, keyCode == Keyboard::SPACE ? " " : "", modifiers);
    input().keyUp(keyCode, modifiers);
    if (modifiers.shiftKey)
        input().keyUp(Keyboard::SHIFT, {.ctrlKey = modifiers.ctrlKey});
    if (modifiers.ctrlKey)
        input().keyUp(Keyboard::CONTROL);
}

void StageFixture::type(const std::string& text) {
    // This goes by code points, not bytes, so "é" is one key press although UTF-8 needs two bytes
    // for it.
    for (const char32_t character : QString::fromStdString(text).toStdU32String()) {
        if (character == '\n' || character == '\t') {
            key(character == '\n' ? Keyboard::ENTER : Keyboard::TAB);
            continue;
        }
        // `isalnum` is defined only for small values, so the range is checked first. An "a" goes
        // out with key code 65 and the text "a"; a "?" or an "é" has code 0 and only its text.
        const bool hasCode = character == ' ' || (character < 128 && std::isalnum(character));
        const int keyCode = hasCode ? std::toupper(character) : 0;
        input().keyDown(keyCode, QString::fromUcs4(&character, 1).toStdString());
        input().keyUp(keyCode);
    }
}

void StageFixture::advance(double milliseconds) {
    // The little more makes sure of a frame that is due exactly at the end.
    Clock::advance(milliseconds + 1e-4);
    // Objects may have moved under a pointer that stands still.
    input().refreshHover();
}

// Without a window nothing paints, so the layout that each frame runs before it paints is run here.
void StageFixture::frames(int count) {
    advance(count * FRAME_MS);
    stage().updateLayout();
}

void StageFixture::finishTweens() {
    for (int frame = 0; Tween::runningCount() > 0; ++frame) {
        // The assertion leaves only this function; the test that called it goes on.
        ASSERT_LT(frame, LONGEST_TWEEN_FRAMES) << "The tweens do not end";
        frames();
    }
}

std::vector<Ref<DisplayObject>> StageFixture::showing() {
    std::vector<Ref<DisplayObject>> found;
    collectShowing(stage(), found);
    return found;
}

Ref<DisplayObject> StageFixture::find(const std::string& label) {
    const auto objects = showing();
    // The search runs from the top down, and text, tool tip and name count alike: an object in
    // front with a matching name wins over one behind it with the matching text.
    const auto found = std::find_if(objects.rbegin(), objects.rend(), [&](const auto& object) {
        if (liesInToolTip(*object))
            return false;
        return object->shownText() == label || object->toolTip() == label || object->name() == label;
    });
    return found == objects.rend() ? nullptr : *found;
}

void StageFixture::clickOn(const std::string& label) {
    const auto object = find(label);
    ASSERT_TRUE(object) << "Nothing shows \"" << label << "\" among " << testing::PrintToString(shownTexts());
    click(object);
}

std::vector<std::string> StageFixture::shownTexts() {
    std::vector<std::string> texts;
    for (const auto& object : showing())
        if (std::string text = object->shownText(); !text.empty())
            texts.push_back(std::move(text));
    return texts;
}

Color StageFixture::pixel(Spot spot) {
    // Each call takes a whole screenshot. Fractions are cut off, so x = 10.9 reads column 10.
    return stage().screenshot()->getPixel(static_cast<int>(spot.x), static_cast<int>(spot.y));
}

void StageFixture::screenshot(const std::string& name) {
    EXPECT_TRUE(stage().screenshot()->image().save(QString::fromStdString(screenshotPath(name))));
}

} // namespace qb::test
