#pragma once

#include "base/geometry.h"
#include "platform/input/gesture_event.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"

#include <optional>
#include <vector>

namespace qb {

class Stage;

/// Turns raw input into the events of the display tree. The window calls it, and so do tests. Points are stage
/// coordinates; every event is sent in a turn of its own, so a failing handler ends only that one.
class StageInput {
public:
    explicit StageInput(Stage& stage);
    ~StageInput();

    void mouseMove(Point point, Modifiers modifiers = {});
    /// `pressedAt`, on the clock's elapsed time, is when the press happened if it is handled later: a double click is
    /// told by the time between the presses themselves, however long the first one took to handle.
    void mouseDown(Point point, Modifiers modifiers = {}, std::optional<double> pressedAt = {});
    void mouseUp(Point point, Modifiers modifiers = {});
    /// Positive is away from the user. Fractions add up to whole notches.
    void wheel(Point point, double notches, Modifiers modifiers = {});
    void mouseLeave();
    /// Makes the release of the present press no click.
    void cancelClick() { _pressed = nullptr; }
    /// Makes the next press a first one, however soon it comes.
    void forgetClicks() { _clickCount = 0; }
    /// For a press or click that has just put a new page under the pointer: the presses that would make a double click
    /// of it reach nothing, so that the rest of a double click cannot act on what the user has not seen yet. Outside
    /// the handling of a press or release it does nothing.
    void absorbDoubleClick();
    /// For a press or click that has just opened a window or a pop-up: the presses that would make a double click of
    /// it reach nothing in `opened`, so that they cannot answer a question the user has not read yet. Outside the
    /// handling of a press or release it does nothing.
    void absorbDoubleClickIn(const Ref<DisplayObject>& opened);

    /// `repeat` for the presses that a held key repeats.
    void keyDown(int keyCode, const std::string& text = {}, Modifiers modifiers = {}, bool repeat = false);
    void keyUp(int keyCode, Modifiers modifiers = {});
    /// From an input method: finished text, and text that is still being composed.
    void commitText(const std::string& text);
    void composeText(const std::string& text);

    void swipe(Point point, Point direction);
    void pan(Point point, Point offset, GesturePhase phase = GesturePhase::UPDATE);
    void zoom(Point point, double factor, GesturePhase phase = GesturePhase::UPDATE);

    Point pointer() const { return _pointer; }
    bool buttonDown() const { return _buttonDown; }
    /// The name of the cursor that is shown now.
    std::string cursor() const;
    /// Looks again at what lies under a pointer that has not moved, since the tree may have.
    void refreshHover();
    void refreshCursor();
    void textInputChanged();

private:
    friend class DisplayObject;
    friend class Sprite;
    friend class Stage;

    struct Drag {
        Weak<DisplayObject> object;
        Point grip;
        std::optional<Rect> bounds;
    };

    void setFocus(const Ref<DisplayObject>& target);
    void focusOnPress(const Ref<DisplayObject>& target);
    /// What Tab does when no listener took it: the focus goes to the next stop of its group. False when there is none.
    bool moveFocusAlongChain(bool back);
    void startDrag(DisplayObject& object, bool lockCenter, std::optional<Rect> bounds);
    void followDrag();
    /// Lets go of the focus when it lies in something that is leaving the stage.
    void leavingStage(const DisplayObject& object);

    void moveTo(Point point, Modifiers modifiers);
    void hover(const Ref<DisplayObject>& target);
    void countClick(double pressedAt);
    /// Whether the present press continues a double click whose rest must not reach `target`.
    bool absorbs(const Ref<DisplayObject>& target) const;
    MouseEvent mouseEvent(const DisplayObject& target) const;
    bool send(EventName<MouseEvent> name, const Ref<DisplayObject>& target, const Ref<DisplayObject>& related = {});
    Ref<DisplayObject> keyTarget() const;
    void sendGesture(EventName<GestureEvent> name, Point point, GestureEvent event);

    Stage& _stage;
    Point _pointer;
    Modifiers _modifiers;
    bool _inside = false;
    bool _buttonDown = false;
    double _wheelRest = 0;
    int _clickCount = 0;
    bool _handlingButton = false;
    bool _absorbing = false;
    /// What the presses that continue the present double click must not reach, besides everything when absorbing.
    std::vector<Weak<DisplayObject>> _absorbingIn;
    /// The present press continues an absorbed double click, so it and its release go nowhere.
    bool _absorbed = false;
    double _lastPressAt = 0;
    Point _lastPressPoint;
    /// The target under the pointer, followed by its ancestors as they were when it was found.
    std::vector<Weak<DisplayObject>> _hovered;
    Weak<DisplayObject> _pressed;
    Weak<DisplayObject> _lastClicked;
    /// The pressed object, when its built-in behaviour follows the pointer.
    Weak<DisplayObject> _grabber;
    Weak<DisplayObject> _focus;
    Drag _drag;
};

} // namespace qb
