#pragma once

#include "ui/core/container.h"

namespace qb {

class Button;
class Separator;

/// A knob on a line. A drag announces `Event::CHANGE`, and `Event::COMPLETE` at its end; the writers announce nothing.
class Slider : public Container {
public:
    Slider();

    double minimum() const { return _minimum; }
    void setMinimum(double minimum);
    double maximum() const { return _maximum; }
    void setMaximum(double maximum);
    double value() const { return _value; }
    void setValue(double value);

    bool enabled() const { return mouseEnabled(); }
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
