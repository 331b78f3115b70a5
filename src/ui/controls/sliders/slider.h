#pragma once

#include "ui/controls/sliders/key_stepped.h"
#include "ui/core/container.h"

namespace qb {

class Button;
class Separator;

/// A knob on a line. A drag announces `Event::CHANGE`, and `Event::COMPLETE` at its end; the writers announce nothing.
/// It is a stop of the focus chain, the knob inside it being its own. While it has the focus, the arrows move it by a
/// step (Left and Down lower it, Right and Up raise it, so that an upright one follows Up too), Page Down and Page Up
/// by a larger one, and Home and End to its ends: each key sets what a drag there and a release set, with the same
/// events.
class Slider : public Container, public KeyStepped {
public:
    Slider();

    double minimum() const { return _minimum; }
    void setMinimum(double minimum);
    double maximum() const { return _maximum; }
    void setMaximum(double maximum);
    double value() const { return _value; }
    void setValue(double value);

    bool enabled() const { return mouseEnabled(); }
    /// What an arrow moves it by: the snap interval, or else a twentieth of its range.
    double keyStep() const;
    /// What Page Up and Page Down move it by: a tenth of its range, in whole snap intervals, or at least a step.
    double pageStep() const;
    void setEnabled(bool enabled);
    /// Ends a drag as a release does.
    void stopDraging();
    bool blocksTouchScrolling() const override { return true; }

    /// Without it, a drag announces its change only at the release.
    bool liveDragging = true;
    /// The value moves by whole multiples of this; 0 for any step.
    double snapInterval = 0;

protected:
    void draw() override;
    /// Around its own box, turned with it where it stands upright.
    Rect focusRing() const override;
    KeySteps keySteps() const override;
    void moveByKey(double value) override;

private:
    double travel() const;
    void placeKnob();
    void startDragging();
    void followPointer();

    Ref<Separator> _line;
    Ref<Button> _knob;
    double _minimum = 0;
    double _maximum = 10;
    double _value = 0;
    /// During a drag: where the knob is held.
    std::optional<double> _grip;
};

} // namespace qb
