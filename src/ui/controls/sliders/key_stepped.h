#pragma once

#include "ui/controls/pressable.h"

#include <optional>

namespace qb {

/// Where the keys step a control's value from, and by how much.
struct KeySteps {
    double value = 0;
    double low = 0;
    double high = 1;
    /// What an arrow moves it by: Left and Down lower it, Right and Up raise it. Without one, the arrows go on to the
    /// screen around it.
    std::optional<double> arrow;
    /// What Page Down and Page Up move it by.
    double page = 0;
};

/// A control that holds a value between two ends and steps it by key while it has the focus: the arrows and the pages
/// by its steps, Home and End to its ends; Enter and Space activate nothing. Each key moves it as a drag to that place
/// and a release there would.
class KeyStepped : public Pressable {
protected:
    using Pressable::Pressable;
    ~KeyStepped() = default;

    virtual KeySteps keySteps() const = 0;
    /// As a drag that goes to the place of `value` and lets go there.
    virtual void moveByKey(double value) = 0;

private:
    bool activatesOn(int /*keyCode*/) const final { return false; }
    bool answerKey(int keyCode) final;
};

} // namespace qb
