/*
 * Puts one registered picture on the stage and moves it with the pointer. The functions share a
 * single state, created at first use. Types can be registered before or after init, but a picture
 * appears only once there is a stage, and kill resets everything.
 */
#include "ui/controls/mouse_controller.h"

#include "platform/display/stage.h"

#include <map>

namespace qb {

namespace {

struct Cursor {
    Ref<DisplayObject> image;
    Point offset;
};

struct State {
    Weak<Stage> stage;
    std::map<std::string, Cursor> cursors;
    std::string type = MouseController::TYPE_NONE;
    Cursor current;
};

State& state() {
    static State instance;
    return instance;
}

void followPointer() {
    const auto& [image, offset] = state().current;
    if (image)
        image->setPosition(state().stage->mouseX() + offset.x, state().stage->mouseY() + offset.y);
}

void hideCurrent() {
    if (const auto image = std::exchange(state().current, {}).image)
        image->removeFromParent();
    state().type = MouseController::TYPE_NONE;
}

} // namespace

void MouseController::init(Stage& stage) {
    hideCurrent();
    // A repeated call hides the current picture but keeps the first stage, so no second move
    // listener is added.
    if (state().stage)
        return;
    state().stage = &stage;
    stage.on(MouseEvent::MOUSE_MOVE, &followPointer);
}

void MouseController::kill() {
    hideCurrent();
    if (state().stage)
        state().stage->off(MouseEvent::MOUSE_MOVE, &followPointer);
    state() = {};
}

void MouseController::addCoursorType(const std::string& type, const Ref<DisplayObject>& image, int offsetX,
                                     int offsetY) {
    // The picture lies near the pointer and would otherwise catch the mouse events meant for what
    // is under it.
    image->setMouseEnabled(false);
    state().cursors[type] = {image, Point{double(offsetX), double(offsetY)}};
}

const std::string& MouseController::type() {
    return state().type;
}

void MouseController::setType(const std::string& type) {
    if (!state().stage || type == state().type)
        return;
    // Runs before the lookup, so an unregistered word leaves no picture and the type at TYPE_NONE.
    hideCurrent();
    const auto found = state().cursors.find(type);
    if (found == state().cursors.end())
        return;
    state().type = type;
    state().current = found->second;
    state().stage->addChild(found->second.image);
    followPointer();
}

} // namespace qb
