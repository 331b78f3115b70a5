#include "ui/controls/sliders/key_stepped.h"

#include "platform/input/keyboard.h"

namespace qb {

namespace {

/// The value that `keyCode` steps to, or none for a key that is no step.
std::optional<double> steppedByKey(int keyCode, const KeySteps& steps) {
    switch (keyCode) {
    case Keyboard::LEFT:
    case Keyboard::DOWN:
        return steps.arrow ? std::optional(steps.value - *steps.arrow) : std::nullopt;
    case Keyboard::RIGHT:
    case Keyboard::UP:
        return steps.arrow ? std::optional(steps.value + *steps.arrow) : std::nullopt;
    case Keyboard::PAGE_DOWN:
        return steps.value - steps.page;
    case Keyboard::PAGE_UP:
        return steps.value + steps.page;
    case Keyboard::HOME:
        return steps.low;
    case Keyboard::END:
        return steps.high;
    default:
        return std::nullopt;
    }
}

} // namespace

bool KeyStepped::answerKey(int keyCode) {
    const std::optional<double> value = steppedByKey(keyCode, keySteps());
    if (value)
        moveByKey(*value);
    return value.has_value();
}

} // namespace qb
