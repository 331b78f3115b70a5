#include "ui/controls/pressable.h"

#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/core/app_colors.h"

namespace qb {

namespace {
class ReleaseWatch : public Object {};

constexpr double RING_GAP = 2;
constexpr double RING_THICKNESS = 1;
} // namespace

// One listener answers every kind of event that the press behaviour needs: a button is made by the hundred in lists,
// and each listener of its own would cost an allocation and a look at every event that passes it.
Pressable::Pressable(Sprite& self) : _self(self) {
    _self.setTabEnabled(true);
    _self.onEvery(&_self, [this](Event& event) { onEvent(event); });
}

void Pressable::onEvent(Event& event) {
    if (event.is(MouseEvent::ROLL_OVER))
        showHover(true);
    else if (event.is(MouseEvent::ROLL_OUT))
        showHover(false);
    else if (event.is(MouseEvent::MOUSE_DOWN))
        beginPointerPress();
    else if (event.is(KeyboardEvent::KEY_DOWN))
        onKeyDown(static_cast<KeyboardEvent&>(event));
    else if (event.is(KeyboardEvent::KEY_UP))
        onKeyUp(static_cast<KeyboardEvent&>(event));
    else if (event.target() != &_self)
        return;
    else if (event.is(FocusEvent::FOCUS_IN) && _enabled)
        showFocus(true);
    else if (event.is(FocusEvent::FOCUS_OUT)) {
        // A press that opened a box, which took the focus, never hears its key go up here.
        if (std::exchange(_keyHeld, false))
            showPressed(false);
        showFocus(false);
    }
}

void Pressable::setPressEnabled(bool enabled) {
    _enabled = enabled;
    _self.setTabEnabled(enabled);
    // A form that saved from the keyboard disables the button that keeps its focus.
    if (!enabled && Stage::instance().focus().get() == &_self)
        showFocus(false);
}

void Pressable::showFocus(bool focused) {
    if (!focused) {
        if (_focusRing)
            _self.removeChild(_focusRing);
        return;
    }
    if (!_focusRing) {
        _focusRing = make<Shape>();
        _focusRing->setMouseEnabled(false);
    }
    // Drawn anew each time, since the control may have changed its size meanwhile.
    _focusRing->graphics().clear().lineStyle(
        {.thickness = RING_THICKNESS, .color = AppColors::ACCENT, .scales = false});
    _focusRing->graphics().drawRect(focusRing());
    _self.addChild(_focusRing);
}

// Around what it draws, which need not begin at its origin: a tab header's shape starts below the room it keeps above.
Rect Pressable::focusRing() const {
    return drawnBounds().inflated(RING_GAP, RING_GAP);
}

Rect Pressable::drawnBounds() const {
    // The ring widens the drawn bounds while it shows, so they are taken from the parts it runs around.
    Rect own = _self.graphics().bounds();
    for (const auto& child : _self.children())
        if (child != _focusRing)
            own = own.united(child->getBounds(&_self));
    return own;
}

bool Pressable::activatesOn(int keyCode) const {
    return keyCode == Keyboard::ENTER || keyCode == Keyboard::SPACE;
}

void Pressable::onKeyDown(KeyboardEvent& event) {
    if (event.target() != &_self)
        return;
    if (!activatesOn(event.keyCode)) {
        if (_enabled && answerKey(event.keyCode)) {
            event.preventDefault();
            event.stopPropagation();
        }
        return;
    }
    event.stopPropagation();
    if (!_enabled || std::exchange(_keyHeld, true))
        return;
    showPressed(true);
    activateByKey();
}

void Pressable::onKeyUp(const KeyboardEvent& event) {
    if (event.target() != &_self || !std::exchange(_keyHeld, false))
        return;
    showPressed(false);
    finishKeyPress();
}

void Pressable::beginPointerPress() {
    if (!_enabled)
        return;
    showPressed(true);
    if (!_release)
        _release = make<ReleaseWatch>();
    Stage::instance().on(MouseEvent::MOUSE_UP, _release.get(), [this] { endPointerPress(); });
}

void Pressable::endPointerPress() {
    Stage::instance().off(MouseEvent::MOUSE_UP, _release.get());
    _release = nullptr;
    showPressed(false);
}

MouseEvent Pressable::pointerAtMiddle() const {
    const Rect own = drawnBounds();
    MouseEvent pointer;
    pointer.localX = own.x + own.width / 2;
    pointer.localY = own.y + own.height / 2;
    const Point centre = _self.localToGlobal({pointer.localX, pointer.localY});
    pointer.stageX = centre.x;
    pointer.stageY = centre.y;
    return pointer;
}

void Pressable::activateByKey() {
    MouseEvent click = pointerAtMiddle();
    _self.dispatchEvent(MouseEvent::CLICK, click);
}

} // namespace qb
