/*
 * Sends mouse, key and gesture input to display objects as events and, where listeners allow it,
 * lets the object's `InputClient` act next. Mouse and wheel calls with a point pass through
 * `moveTo` first, which stores position and modifiers, carries a dragged object along and renews
 * the hover chain; `mouseEvent` then fills events from that state. A press leaves its target and
 * grabber for the release to take. Keys go to the focus holder or else to the stage. Objects are
 * remembered weakly between calls, since handlers may drop them.
 */
#include "platform/input/stage_input.h"

#include "base/clock.h"
#include "base/event_loop.h"
#include "base/lists.h"
#include "base/numbers.h"
#include "platform/display/stage.h"
#include "platform/display/stage_host.h"
#include "platform/input/cursors.h"
#include "platform/input/focus_chain.h"
#include "platform/input/input_client.h"

namespace qb {

namespace {

constexpr double DOUBLE_CLICK_MS = 500;
constexpr double DOUBLE_CLICK_DISTANCE = 5;

/// Runs a step of an object's built-in behaviour, if it has any.
void tell(const Ref<DisplayObject>& object, const std::function<void(InputClient&)>& step) {
    if (InputClient* client = object ? object->inputClient() : nullptr)
        EventLoop::turn([&] { step(*client); });
}

/// Returns whether the default action should follow.
template <class T> bool dispatch(const Ref<DisplayObject>& target, EventName<T> name, const T& event) {
    // Stays false if the turn is cut short by a failing listener, so the default action is then
    // left out.
    bool allowed = false;
    EventLoop::turn([&] { allowed = target->dispatchEvent(name, event); });
    return allowed;
}

Point inParentOf(const DisplayObject& object, Point onStage) {
    return object.parent() ? object.parent()->globalToLocal(onStage) : onStage;
}

KeyboardEvent keyEvent(int keyCode, const std::string& text, Modifiers modifiers, bool repeat = false) {
    KeyboardEvent event;
    static_cast<Modifiers&>(event) = modifiers;
    event.keyCode = keyCode;
    event.text = text;
    event.repeat = repeat;
    return event;
}

GestureEvent gestureEvent(GesturePhase phase, Point offset, double factor) {
    GestureEvent event;
    event.phase = phase;
    event.offsetX = offset.x;
    event.offsetY = offset.y;
    event.scaleX = event.scaleY = factor;
    return event;
}

/// Holds a flag up for as long as it lives.
class Raised {
public:
    explicit Raised(bool& flag) : _flag(flag) { _flag = true; }
    ~Raised() { _flag = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& _flag;
};

} // namespace

void StageInput::absorbDoubleClick() {
    _absorbing = _absorbing || _handlingButton;
}

void StageInput::absorbDoubleClickIn(const Ref<DisplayObject>& opened) {
    if (_handlingButton && opened)
        _absorbingIn.emplace_back(opened);
}

StageInput::StageInput(Stage& stage) : _stage(stage) {}

StageInput::~StageInput() = default;

// The event goes to what lies under the pointer, but the drag step goes to the object that took
// the press. Preventing the event's default holds that step back too.
void StageInput::mouseMove(Point point, Modifiers modifiers) {
    moveTo(point, modifiers);
    if (send(MouseEvent::MOUSE_MOVE, _stage.targetAt(point)))
        tell(_grabber.lock(), [&](InputClient& client) { client.pointerDragged(_grabber->globalToLocal(point)); });
}

void StageInput::mouseDown(Point point, Modifiers modifiers, std::optional<double> pressedAt) {
    moveTo(point, modifiers);
    _buttonDown = true;
    countClick(pressedAt.value_or(Clock::elapsed()));
    const auto target = _stage.targetAt(point);
    if (_clickCount == 1) {
        _absorbing = false;
        _absorbingIn.clear();
    }
    _absorbed = absorbs(target);
    if (_absorbed)
        return;
    const Raised handling(_handlingButton);
    // Set before the focus changes and listeners run, so that a `cancelClick` from one of them is
    // not overwritten.
    _pressed = target;
    focusOnPress(target);
    if (!send(MouseEvent::MOUSE_DOWN, target))
        return;
    _grabber = target;
    tell(target,
         [&](InputClient& client) { client.pointerPressed(target->globalToLocal(point), mouseEvent(*target)); });
}

void StageInput::mouseUp(Point point, Modifiers modifiers) {
    moveTo(point, modifiers);
    _buttonDown = false;
    if (std::exchange(_absorbed, false))
        return _inside ? refreshHover() : mouseLeave();
    const Raised handling(_handlingButton);
    const auto target = _stage.targetAt(point);
    const auto grabber = std::exchange(_grabber, {}).lock();
    // The exchange runs even when the pointer is outside, so no press is left over. `_inside` is
    // needed because the stage stands in as the target out there: a press on the bare stage that
    // is released outside the window is no click.
    bool clicked = std::exchange(_pressed, {}) == target && _inside;
    // Pairs clicks by even counts: four quick ones on a target with `doubleClickEnabled` give
    // click, double click, click, double click. A release that made no click clears
    // `_lastClicked`, so the next one cannot complete a pair.
    const bool again = std::exchange(_lastClicked, clicked ? target : nullptr) == target && _clickCount % 2 == 0;

    send(MouseEvent::MOUSE_UP, target);
    if (clicked)
        clicked = send(again && target->doubleClickEnabled() ? MouseEvent::DOUBLE_CLICK : MouseEvent::CLICK, target);
    // The grabber hears of the release wherever it happens and whatever the listeners did;
    // `clicked` is by now also false when the click's default was prevented.
    tell(grabber, [&](InputClient& client) { client.pointerReleased(grabber->globalToLocal(point), clicked); });
    // Handlers may have changed the tree under a still pointer. Outside, this makes up for the
    // leave that was held back while the button was down.
    if (_inside)
        refreshHover();
    else
        mouseLeave();
}

void StageInput::wheel(Point point, double notches, Modifiers modifiers) {
    moveTo(point, modifiers);
    // Turning back drops the unfinished part: with 0.6 left over, -0.5 gives -0.5 and not 0.1,
    // while another 0.6 gives 1.2, which sends one notch and keeps 0.2.
    _wheelRest = notches * _wheelRest < 0 ? notches : _wheelRest + notches;
    // The slack lets fractions such as thirds add up to a whole.
    while (std::abs(_wheelRest) > 1 - 1e-6) {
        const int direction = _wheelRest > 0 ? 1 : -1;
        _wheelRest -= direction;
        // Looked up afresh for each notch, since handling the last one may have scrolled something
        // else under the pointer.
        const auto target = _stage.targetAt(point);
        MouseEvent event = mouseEvent(*target);
        event.delta = direction * MouseEvent::WHEEL_NOTCH;
        if (dispatch(target, MouseEvent::MOUSE_WHEEL, event))
            tell(target, [&](InputClient& client) { client.wheelTurned(event.delta); });
    }
}

void StageInput::mouseLeave() {
    // While the button is held the leave waits for `mouseUp`, which calls this again if the
    // pointer is still outside.
    if (_buttonDown)
        return;
    _inside = false;
    hover(nullptr);
    EventLoop::turn([this] { _stage.dispatchEvent(Stage::MOUSE_LEAVE); });
}

void StageInput::moveTo(Point point, Modifiers modifiers) {
    // Hit tests depend on the layout, `followDrag` reads `_pointer`, and the hover has to see
    // where the dragged object ended up; hence this order.
    _stage.updateLayout();
    _pointer = point;
    _modifiers = modifiers;
    _inside = _stage.stageRect().contains(point);
    EventLoop::turn([this] { followDrag(); });
    refreshHover();
}

void StageInput::countClick(double pressedAt) {
    // Both exchanges stand in statements of their own, so time and place are stored even when one
    // test fails. Each press is measured against the one before: at 1000, 1400 and 1800 ms on one
    // spot they count 1, 2, 3, and one at 2400 starts again at 1.
    const bool quick = pressedAt - std::exchange(_lastPressAt, pressedAt) <= DOUBLE_CLICK_MS;
    const bool near = (_pointer - std::exchange(_lastPressPoint, _pointer)).length() <= DOUBLE_CLICK_DISTANCE;
    _clickCount = quick && near ? _clickCount + 1 : 1;
}

bool StageInput::absorbs(const Ref<DisplayObject>& target) const {
    if (_clickCount == 1)
        return false;
    if (_absorbing)
        return true;
    for (const DisplayObject* node = target.get(); node; node = node->parent())
        if (contains(_absorbingIn, node))
            return true;
    return false;
}

void StageInput::refreshHover() {
    hover(_inside ? _stage.targetAt(_pointer) : nullptr);
    // Done even when the hover is unchanged, because `cursorAt` depends on the position within the
    // object.
    refreshCursor();
}

void StageInput::hover(const Ref<DisplayObject>& target) {
    std::vector<Ref<DisplayObject>> now;
    for (DisplayObject* node = target.get(); node && node != &_stage; node = node->parent())
        now.emplace_back(node);
    const auto before = mapped(_hovered, &Weak<DisplayObject>::lock);
    if (now == before)
        return;
    // Stored before any event goes out, so a handler that refreshes the hover compares with the
    // new chain and repeats nothing.
    _hovered.assign(now.begin(), now.end());

    // Moving between two children of one panel sends `MOUSE_OUT` and `ROLL_OUT` to the old child,
    // then `ROLL_OVER` and `MOUSE_OVER` to the new; the panel is in both chains and gets no roll
    // event.
    const auto from = before.empty() ? nullptr : before.front();
    const auto to = now.empty() ? nullptr : now.front();
    if (from && from != to)
        send(MouseEvent::MOUSE_OUT, from, to);
    for (const auto& node : before)
        if (node && !contains(now, node))
            send(MouseEvent::ROLL_OUT, node, to);
    for (auto node = now.rbegin(); node != now.rend(); ++node)
        if (!contains(before, *node))
            send(MouseEvent::ROLL_OVER, *node, from);
    if (to && from != to)
        send(MouseEvent::MOUSE_OVER, to, from);
}

std::string StageInput::cursor() const {
    if (Cursors::hidden())
        return Cursors::NONE;
    if (Cursors::cursor() != Cursors::AUTO)
        return Cursors::cursor();
    for (const auto& node : _hovered) {
        if (InputClient* client = node ? node->inputClient() : nullptr)
            if (auto own = client->cursorAt(node->globalToLocal(_pointer)); !own.empty())
                return own;
        if (node && node->buttonMode())
            return Cursors::BUTTON;
    }
    return Cursors::ARROW;
}

void StageInput::refreshCursor() {
    if (StageHost* host = _stage.host())
        host->showCursor(cursor());
}

MouseEvent StageInput::mouseEvent(const DisplayObject& target) const {
    const Point local = target.globalToLocal(_pointer);
    MouseEvent event;
    static_cast<Modifiers&>(event) = _modifiers;
    event.stageX = _pointer.x;
    event.stageY = _pointer.y;
    event.localX = local.x;
    event.localY = local.y;
    event.buttonDown = _buttonDown;
    event.clickCount = _clickCount;
    return event;
}

bool StageInput::send(EventName<MouseEvent> name, const Ref<DisplayObject>& target, const Ref<DisplayObject>& related) {
    MouseEvent event = mouseEvent(*target);
    event.relatedObject = related;
    return dispatch(target, name, event);
}

void StageInput::startDrag(DisplayObject& object, bool lockCenter, std::optional<Rect> bounds) {
    // The offset from the object's origin to the pointer: gripped at 120 with `x` at 100 it is 20,
    // and a move to 150 puts `x` at 130. With `lockCenter` the origin jumps to the pointer.
    const Point grip = lockCenter ? Point() : inParentOf(object, _pointer) - Point{object.x(), object.y()};
    _drag = {&object, grip, bounds};
    followDrag();
}

void StageInput::followDrag() {
    const auto object = _drag.object.lock();
    if (!object)
        return;
    Point position = inParentOf(*object, _pointer) - _drag.grip;
    if (_drag.bounds) {
        const Rect limits = Rect::between(_drag.bounds->topLeft(), _drag.bounds->bottomRight());
        position = {clamped(position.x, limits.x, limits.right()), clamped(position.y, limits.y, limits.bottom())};
    }
    object->setPosition(position.x, position.y);
}

void StageInput::keyDown(int keyCode, const std::string& text, Modifiers modifiers, bool repeat) {
    const KeyboardEvent event = keyEvent(keyCode, text, modifiers, repeat);
    const auto target = keyTarget();
    if (!dispatch(target, KeyboardEvent::KEY_DOWN, event))
        return;
    if (keyCode == Keyboard::ESCAPE)
        EventLoop::turn([this] { _stage.setDisplayState(DisplayState::NORMAL); });
    // A key that made a listener move the focus has done its work.
    if (target != keyTarget())
        return;
    bool moved = false;
    // Tab reaches the object's own behaviour just when the chain has no next stop.
    if (keyCode == Keyboard::TAB)
        EventLoop::turn([&] { moved = moveFocusAlongChain(modifiers.shiftKey); });
    if (moved)
        return;
    tell(target, [&](InputClient& client) {
        if (!client.keyPressed(event) && !text.empty())
            client.insertText(text);
    });
}

void StageInput::keyUp(int keyCode, Modifiers modifiers) {
    dispatch(keyTarget(), KeyboardEvent::KEY_UP, keyEvent(keyCode, {}, modifiers));
}

// What an input method has composed arrives as one press of a key that only has a text, so that whatever keeps keys
// from a field keeps this text from it too.
void StageInput::commitText(const std::string& text) {
    keyDown(0, text, {});
}

// A composition that is kept from the field takes away what it showed of the one before.
void StageInput::composeText(const std::string& text) {
    const auto target = keyTarget();
    // Empty text ends a composition; it is sent as no event, so listeners cannot keep it from the
    // field.
    const bool allowed = text.empty() || dispatch(target, KeyboardEvent::COMPOSING, keyEvent(0, text, {}));
    tell(target, [&](InputClient& client) { client.setComposition(allowed ? text : std::string()); });
}

Ref<DisplayObject> StageInput::keyTarget() const {
    return _focus && _focus->stage() ? _focus.get() : &_stage;
}

void StageInput::setFocus(const Ref<DisplayObject>& target) {
    const Ref<DisplayObject> next = target == &_stage ? nullptr : target;
    if (_focus == next)
        return;
    // Replaced before anyone is told, so both announcements find the new holder in place.
    const auto previous = std::exchange(_focus, next).lock();
    const auto announce = [](const Ref<DisplayObject>& object, bool focused, const Ref<DisplayObject>& related) {
        if (InputClient* client = object->inputClient())
            client->focusChanged(focused);
        FocusEvent event;
        event.relatedObject = related;
        object->dispatchEvent(focused ? FocusEvent::FOCUS_IN : FocusEvent::FOCUS_OUT, event);
    };
    if (previous)
        announce(previous, false, next);
    // A listener to `FOCUS_OUT` may have moved the focus on; that inner call has made its own
    // announcements, and `next` must not hear that it has the focus.
    if (next && _focus == next)
        announce(next, true, previous);
    textInputChanged();
}

bool StageInput::moveFocusAlongChain(bool back) {
    _stage.updateLayout();
    const auto next = nextStop(_stage, _focus.lock(), back);
    if (next)
        next->focusByKeyboard();
    return next != nullptr;
}

void StageInput::focusOnPress(const Ref<DisplayObject>& target) {
    // A press inside the current holder on something that takes no focus leaves the focus alone;
    // one elsewhere clears it. This comes before `MOUSE_DOWN`, so preventing that does not undo
    // it.
    EventLoop::turn([&] {
        if (InputClient* client = target->inputClient(); client && client->takesFocus())
            setFocus(target);
        else if (_focus && !_focus->contains(target))
            setFocus(nullptr);
    });
}

void StageInput::leavingStage(const DisplayObject& object) {
    if (object.contains(_focus.get()))
        setFocus(nullptr);
}

void StageInput::textInputChanged() {
    if (StageHost* host = _stage.host())
        host->textInputChanged();
}

void StageInput::swipe(Point point, Point direction) {
    sendGesture(GestureEvent::GESTURE_SWIPE, point, gestureEvent(GesturePhase::ALL, direction, 1));
}

void StageInput::pan(Point point, Point offset, GesturePhase phase) {
    sendGesture(GestureEvent::GESTURE_PAN, point, gestureEvent(phase, offset, 1));
}

void StageInput::zoom(Point point, double factor, GesturePhase phase) {
    sendGesture(GestureEvent::GESTURE_ZOOM, point, gestureEvent(phase, {}, factor));
}

void StageInput::sendGesture(EventName<GestureEvent> name, Point point, GestureEvent event) {
    event.stageX = point.x;
    event.stageY = point.y;
    dispatch(_stage.targetAt(point), name, event);
}

} // namespace qb
