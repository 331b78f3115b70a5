#pragma once

#include "ui/controls/pressable.h"
#include "ui/core/container.h"

namespace qb {

/// The range's date box of the activity toolbar: one pressable area, whose parts take no input of their own. It is a
/// stop of the focus chain, and Enter or Space presses it as a click does.
class ActivityDateBox : public Container, public Pressable {
public:
    ActivityDateBox() : Pressable(static_cast<Sprite&>(*this)) {}
};

} // namespace qb
