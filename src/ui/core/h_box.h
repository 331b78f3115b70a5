#pragma once

#include "ui/core/box.h"

namespace qb {

/// Places its children from left to right.
class HBox : public Box {
public:
    HBox() : Box(Direction::HORIZONTAL) {}
};

} // namespace qb
