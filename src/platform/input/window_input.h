#pragma once

#include "platform/input/touch_tracker.h"

#include <optional>

class QEvent;
class QInputEvent;
class QInputMethodEvent;
class QInputMethodQueryEvent;
class QKeyEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QPointF;
class QTouchEvent;
class QWheelEvent;

namespace qb {

class Stage;

/// Translates a window's input events for the stage.
class WindowInput {
public:
    explicit WindowInput(Stage& stage);

    /// Returns false for an event that is not input.
    bool handle(QEvent& event);
    /// Whether the focused object wants input methods.
    bool acceptsText() const;
    /// How many stage pixels one pixel of the window shows: more than 1 where the stage is drawn smaller than it is.
    void setStagePixelsPerPixel(double stagePixels) { _stagePixelsPerPixel = stagePixels; }

private:
    Point inStage(QPointF position) const;
    /// When the window system says the event happened, on the clock's elapsed time.
    double happenedAt(const QInputEvent& event);
    void onButton(const QMouseEvent& event, bool down);
    void onMove(const QMouseEvent& event);
    void onWheel(const QWheelEvent& event);
    void onKey(const QKeyEvent& event, bool down);
    void onInputMethod(const QInputMethodEvent& event);
    void answer(QInputMethodQueryEvent& query) const;
    void onTouch(const QTouchEvent& event);
    void onTouchPad(const QNativeGestureEvent& event);

    Stage& _stage;
    StageInput& _input;
    TouchTracker _touch;
    /// From the window system's event times to the clock's.
    std::optional<double> _eventTimeOffset;
    double _stagePixelsPerPixel = 1;
};

} // namespace qb
