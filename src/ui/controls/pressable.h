#pragma once

#include "base/geometry.h"
#include "base/object.h"
#include "base/ref.h"

namespace qb {

class Event;
class KeyboardEvent;
class MouseEvent;
class Shape;
class Sprite;

/// What every button of the kit does with the pointer and the keys, in one place. The pointer over it lights it; a
/// press holds it down until the release, and a release over it activates it with `MouseEvent::CLICK`, which its owner
/// hears, while a release elsewhere cancels the press. A disabled one hears neither pointer nor keys. It is a stop of
/// the focus chain; while it has the focus it shows it, and Enter or Space activates it as a click in its middle would,
/// once however long the key is held, held down meanwhile.
class Pressable {
public:
    bool enabled() const { return _enabled; }

protected:
    explicit Pressable(Sprite& self);
    ~Pressable() = default;
    Pressable(const Pressable&) = delete;
    Pressable& operator=(const Pressable&) = delete;

    /// Leaves the disabled look to the control.
    void setPressEnabled(bool enabled);

    /// The looks of the states, each told of its changes.
    virtual void showHover(bool /*over*/) {}
    virtual void showPressed(bool /*down*/) {}
    /// A ring around the control, by default, which takes no pointer.
    virtual void showFocus(bool focused);
    /// Where the ring runs, in the control's own coordinates: two pixels outside what it draws, by default.
    virtual Rect focusRing() const;
    /// Enter and Space, by default. A control that gives either another meaning leaves it out.
    virtual bool activatesOn(int keyCode) const;
    /// What the key does: a click at `pointerAtMiddle`, by default, for a control whose owner hears clicks.
    virtual void activateByKey();
    /// The pointer at the middle of what the control draws, itself and its children, in its own coordinates and the
    /// stage's, the focus ring left out: a key that presses it presses where a click in its middle would.
    MouseEvent pointerAtMiddle() const;
    /// The key went up again.
    virtual void finishKeyPress() {}
    /// Another key pressed while it has the focus; true when the control answered it, which keeps the key from its
    /// owners and from the window around it.
    virtual bool answerKey(int /*keyCode*/) { return false; }

private:
    void onEvent(Event& event);
    void onKeyDown(KeyboardEvent& event);
    void onKeyUp(const KeyboardEvent& event);
    void beginPointerPress();
    void endPointerPress();
    /// What the control and its children draw, the ring left out, in its own coordinates.
    Rect drawnBounds() const;

    Sprite& _self;
    /// Owns the one listener to the release of a press, wherever it happens, apart from whatever the control's owner
    /// listens to there. There only while a press lasts, so that the rows of a list that are pressed keep nothing.
    Ref<Object> _release;
    /// Made when first shown, and there only while the control has the focus.
    Ref<Shape> _focusRing;
    bool _enabled = true;
    /// A held key repeats its press; it activates once.
    bool _keyHeld = false;
};

} // namespace qb
