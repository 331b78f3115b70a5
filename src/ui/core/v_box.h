#pragma once

#include "ui/core/box.h"

namespace qb {

/// Places its children from top to bottom.
class VBox : public Box {
public:
    VBox() : Box(Direction::VERTICAL) {}
};

} // namespace qb
