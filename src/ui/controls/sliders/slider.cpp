#include "ui/controls/sliders/slider.h"

#include "base/numbers.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/enabled_look.h"
#include "ui/core/separator.h"

namespace qb {

namespace {
constexpr double KNOB_WIDTH = 30;
constexpr double STEPS = 20;
constexpr double PAGE_STEPS = 10;
constexpr double RING_GAP = 2;
} // namespace

Slider::Slider() : KeyStepped(static_cast<Sprite&>(*this)), _line(add<Separator>(false, true)), _knob(add<Button>()) {
    setSize(100, 30);
    _knob->on(MouseEvent::MOUSE_DOWN, this, &Slider::startDragging);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &Slider::stopDraging);
}

void Slider::setMinimum(double minimum) {
    _minimum = minimum;
    _value = std::max(_value, minimum);
    placeKnob();
}

void Slider::setMaximum(double maximum) {
    _maximum = maximum;
    _value = std::min(_value, maximum);
    placeKnob();
}

void Slider::setValue(double value) {
    if (snapInterval != 0)
        value = _value + roundHalfUp((value - _value) / snapInterval) * snapInterval;
    value = clamped(value, _minimum, _maximum);
    if (std::exchange(_value, value) == value)
        return;
    if (!_grip)
        placeKnob();
    else if (liveDragging)
        dispatchEvent(Event::CHANGE);
}

void Slider::setEnabled(bool enabled) {
    applyEnabledLook(*this, enabled);
    setMouseChildren(enabled);
    setPressEnabled(enabled);
}

Rect Slider::focusRing() const {
    return {-RING_GAP, -RING_GAP, _width + 2 * RING_GAP, _height + 2 * RING_GAP};
}

double Slider::keyStep() const {
    return snapInterval != 0 ? snapInterval : (_maximum - _minimum) / STEPS;
}

double Slider::pageStep() const {
    const double tenth = (_maximum - _minimum) / PAGE_STEPS;
    return std::max(keyStep(), snapInterval != 0 ? roundHalfUp(tenth / snapInterval) * snapInterval : tenth);
}

KeySteps Slider::keySteps() const {
    return {.value = _value, .low = _minimum, .high = _maximum, .arrow = keyStep(), .page = pageStep()};
}

void Slider::moveByKey(double value) {
    if (_grip)
        return;
    _grip = 0.0;
    setValue(value);
    stopDraging();
}

void Slider::stopDraging() {
    if (!std::exchange(_grip, std::nullopt))
        return;
    Stage::instance().off(this);
    placeKnob();
    if (!liveDragging)
        dispatchEvent(Event::CHANGE);
    dispatchEvent(Event::COMPLETE);
}

void Slider::draw() {
    _line->setWidth(_width);
    _line->setY(roundHalfUp((_height - _line->height()) / 2));
    _knob->setSize(KNOB_WIDTH, _height);
    placeKnob();
}

double Slider::travel() const {
    return _width - KNOB_WIDTH;
}

void Slider::placeKnob() {
    const double span = _maximum - _minimum;
    _knob->setX(span > 0 ? roundHalfUp(travel() * (_value - _minimum) / span) : 0);
}

void Slider::startDragging() {
    _grip = mouseX() - _knob->x();
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &Slider::followPointer);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &Slider::stopDraging);
}

void Slider::followPointer() {
    _knob->setX(clamped(mouseX() - _grip.value(), 0, travel()));
    setValue(_minimum + (_maximum - _minimum) * _knob->x() / travel());
}

} // namespace qb
