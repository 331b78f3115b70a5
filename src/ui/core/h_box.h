#pragma once

#include "ui/core/box.h"

namespace qb {

/// Places its children from left to right.
class HBox : public Box {
protected:
    void draw() override {
        Box::draw();
        layOut(Direction::HORIZONTAL);
    }
};

} // namespace qb
