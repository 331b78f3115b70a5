/*
 * Translates Qt's input events into calls on the stage's `StageInput`, with touch-screen fingers
 * going through the `TouchTracker` instead. `handle` picks the method by event type, positions are
 * scaled to stage pixels on the way, and keys and modifiers are put into the program's own terms.
 * Queries from an input method run the other way: they are answered from the object that has the
 * focus.
 */
#include "platform/input/window_input.h"

#include "base/clock.h"
#include "platform/display/device_geometry.h"
#include "platform/display/stage.h"
#include "platform/input/input_client.h"
#include "platform/input/stage_input.h"

#include <QtGui/qevent.h>

namespace qb {

namespace {

constexpr double ANGLE_PER_NOTCH = QWheelEvent::DefaultDeltasPerStep;
/// Longer than any event waits to be handled.
constexpr double EVENT_AGE_LIMIT_MS = 60'000;

int keyCodeOf(int key) {
    static const std::map<int, int> NAMED{
        {Qt::Key_Backspace, Keyboard::BACKSPACE},
        {Qt::Key_Tab, Keyboard::TAB},
        {Qt::Key_Backtab, Keyboard::TAB},
        {Qt::Key_Return, Keyboard::ENTER},
        {Qt::Key_Enter, Keyboard::ENTER},
        {Qt::Key_Shift, Keyboard::SHIFT},
        {Qt::Key_Control, Keyboard::CONTROL},
        {Qt::Key_Alt, Keyboard::ALTERNATE},
        {Qt::Key_CapsLock, Keyboard::CAPS_LOCK},
        {Qt::Key_Escape, Keyboard::ESCAPE},
        {Qt::Key_Space, Keyboard::SPACE},
        {Qt::Key_PageUp, Keyboard::PAGE_UP},
        {Qt::Key_PageDown, Keyboard::PAGE_DOWN},
        {Qt::Key_End, Keyboard::END},
        {Qt::Key_Home, Keyboard::HOME},
        {Qt::Key_Left, Keyboard::LEFT},
        {Qt::Key_Up, Keyboard::UP},
        {Qt::Key_Right, Keyboard::RIGHT},
        {Qt::Key_Down, Keyboard::DOWN},
        {Qt::Key_Insert, Keyboard::INSERT},
        {Qt::Key_Delete, Keyboard::DELETE},
        {Qt::Key_Back, Keyboard::BACK},
    };
    // Qt's values for these keys equal the character codes that `Keyboard` uses.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return Keyboard::F1 + key - Qt::Key_F1;
    const auto named = NAMED.find(key);
    return named == NAMED.end() ? 0 : named->second;
}

/// On a layout without Latin letters, a shortcut still arrives with the control character of its letter.
int keyCodeOf(const QKeyEvent& event) {
    const int code = keyCodeOf(event.key());
    // Ctrl with the key in the place of C may give an unknown key with the text character 3, which
    // becomes 'A' + 3 - 1 = 'C'. Keys with a code are left alone, or Tab, whose character is 9,
    // would turn into 'I'.
    const int character = event.text().isEmpty() ? 0 : event.text().front().unicode();
    return code == 0 && character >= 1 && character <= 'Z' - 'A' + 1 ? 'A' + character - 1 : code;
}

Modifiers modifiersOf(const QInputEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier)};
}

} // namespace

WindowInput::WindowInput(Stage& stage) : _stage(stage), _input(stage.input()), _touch(_input) {}

Point WindowInput::inStage(QPointF position) const {
    return {position.x() * _stagePixelsPerPixel, position.y() * _stagePixelsPerPixel};
}

// True means that the event's type belongs here, even if the method then ignores it, as for a
// right button.
bool WindowInput::handle(QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        onButton(static_cast<QMouseEvent&>(event), event.type() == QEvent::MouseButtonPress);
        return true;
    case QEvent::MouseMove:
        onMove(static_cast<QMouseEvent&>(event));
        return true;
    case QEvent::Wheel:
        onWheel(static_cast<QWheelEvent&>(event));
        return true;
    case QEvent::Leave:
        _input.mouseLeave();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        onKey(static_cast<QKeyEvent&>(event), event.type() == QEvent::KeyPress);
        return true;
    case QEvent::InputMethod:
        onInputMethod(static_cast<QInputMethodEvent&>(event));
        return true;
    case QEvent::InputMethodQuery:
        answer(static_cast<QInputMethodQueryEvent&>(event));
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        onTouch(static_cast<QTouchEvent&>(event));
        return true;
    case QEvent::TouchCancel:
        _touch.cancel();
        return true;
    case QEvent::NativeGesture:
        onTouchPad(static_cast<QNativeGestureEvent&>(event));
        return true;
    default:
        return false;
    }
}

// Event times have a base of their own and may wrap. Anchored on the first event, they come out a little late; an
// event that then seems to come from the future, or from long ago, anchors them again.
double WindowInput::happenedAt(const QInputEvent& event) {
    const double now = Clock::elapsed();
    if (event.timestamp() == 0)
        return now;
    const auto stamp = static_cast<double>(event.timestamp());
    // With a first stamp of 5000 handled at 200 the offset is -4800. A press stamped 5300 but
    // handled at 900 then comes out at 500, so the 400 ms it waited do not count towards a double
    // click.
    if (!_eventTimeOffset || stamp + *_eventTimeOffset > now || stamp + *_eventTimeOffset < now - EVENT_AGE_LIMIT_MS)
        _eventTimeOffset = now - stamp;
    return stamp + *_eventTimeOffset;
}

void WindowInput::onButton(const QMouseEvent& event, bool down) {
    if (event.button() != Qt::LeftButton)
        return;
    // A release with no press under way is dropped, since `onMove` may already have made up for
    // it.
    if (down)
        _input.mouseDown(inStage(event.position()), modifiersOf(event), happenedAt(event));
    else if (_input.buttonDown())
        _input.mouseUp(inStage(event.position()), modifiersOf(event));
}

void WindowInput::onMove(const QMouseEvent& event) {
    // A dialog that opened on the press has swallowed the release.
    if (_input.buttonDown() && !event.buttons().testFlag(Qt::LeftButton)) {
        // Ends the old press where the pointer last was, before the move, so that nothing is
        // clicked or dragged by it.
        _input.cancelClick();
        _input.mouseUp(_input.pointer(), modifiersOf(event));
    }
    _input.mouseMove(inStage(event.position()), modifiersOf(event));
}

void WindowInput::onWheel(const QWheelEvent& event) {
    // Qt reports 120 for one notch, so 40 from a finer wheel is a third, which `StageInput` adds
    // up.
    _input.wheel(inStage(event.position()), event.angleDelta().y() / ANGLE_PER_NOTCH, modifiersOf(event));
}

void WindowInput::onKey(const QKeyEvent& event, bool down) {
    const int code = keyCodeOf(event);
    Modifiers modifiers = modifiersOf(event);
    // Window systems differ on whether a modifier key's own event shows the state before or after it.
    modifiers.shiftKey = code == Keyboard::SHIFT ? down : modifiers.shiftKey;
    modifiers.ctrlKey = code == Keyboard::CONTROL ? down : modifiers.ctrlKey;
    modifiers.altKey = code == Keyboard::ALTERNATE ? down : modifiers.altKey;
    // Releases that belong to a held key's auto-repeat are dropped, which leaves one `KEY_UP` at
    // the end.
    if (!down)
        return event.isAutoRepeat() ? void() : _input.keyUp(code, modifiers);

    // Ctrl with Alt is how some keyboards type their third level.
    const bool shortcut = modifiers.ctrlKey && !modifiers.altKey;
    // Ctrl+C types nothing, nor do Enter or Backspace, whose text is a control character; they
    // reach the field by their key code.
    const bool types = !shortcut && !event.text().isEmpty() && event.text().front().category() != QChar::Other_Control;
    _input.keyDown(code, types ? event.text().toStdString() : "", modifiers, event.isAutoRepeat());
}

void WindowInput::onInputMethod(const QInputMethodEvent& event) {
    if (!event.commitString().isEmpty()) {
        // Takes the composition away before its final text goes in, so the field does not hold
        // both. The call at the end then shows what is still being composed, or ends the
        // composition when that is empty.
        _input.composeText({});
        _input.commitText(event.commitString().toStdString());
    }
    _input.composeText(event.preeditString().toStdString());
}

bool WindowInput::acceptsText() const {
    const auto focus = _stage.focus();
    return focus && focus->inputClient() && focus->inputClient()->acceptsText();
}

void WindowInput::answer(QInputMethodQueryEvent& query) const {
    query.setValue(Qt::ImEnabled, acceptsText());
    // Past this point a focus with a client is certain, so neither is tested again.
    if (!acceptsText())
        return;
    const auto focus = _stage.focus();
    const TextInputState state = focus->inputClient()->textInputState();
    Qt::InputMethodHints hints;
    hints.setFlag(Qt::ImhMultiLine, state.multiline);
    if (state.password)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    query.setValue(Qt::ImHints, hints.toInt());
    // Undoes the scaling of `inStage`: the caret goes from the object's coordinates to the stage's
    // and from there to the window's.
    const double toWindow = 1 / _stagePixelsPerPixel;
    const Matrix inWindow = focus->globalMatrix().then(Matrix::scaling(toWindow, toWindow));
    query.setValue(Qt::ImCursorRectangle, toQt(inWindow.mapBounds(state.caret)));
}

void WindowInput::onTouch(const QTouchEvent& event) {
    // A touch pad's fingers already arrive as pointer, wheel and gestures.
    if (event.deviceType() != QInputDevice::DeviceType::TouchScreen)
        return;
    std::vector<Point> fingers;
    // A lifted finger is still listed in the event that reports its release. Leaving it out makes
    // the list empty when the last one goes, which is what ends the press.
    for (const QEventPoint& finger : event.points())
        if (finger.state() != QEventPoint::Released)
            fingers.push_back(inStage(finger.position()));
    _touch.update(fingers);
}

void WindowInput::onTouchPad(const QNativeGestureEvent& event) {
    const Point point = inStage(event.position());
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        // Whether the fingers will pan or pinch is not known yet, so both begin here, and both end
        // in reverse order.
        _input.pan(point, {}, GesturePhase::BEGIN);
        return _input.zoom(point, 1, GesturePhase::BEGIN);
    case Qt::ZoomNativeGesture:
        // Qt gives the change, so 0.1 becomes a factor of 1.1.
        return _input.zoom(point, 1 + event.value());
    case Qt::PanNativeGesture:
        return _input.pan(point, inStage(event.delta()));
    case Qt::EndNativeGesture:
        _input.zoom(point, 1, GesturePhase::END);
        return _input.pan(point, {}, GesturePhase::END);
    default:
        return;
    }
}

} // namespace qb
