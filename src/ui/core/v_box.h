#pragma once

#include "ui/core/box.h"

namespace qb {

/// Places its children from top to bottom.
class VBox : public Box {
protected:
    void draw() override {
        Box::draw();
        layOut(Direction::VERTICAL);
    }
};

} // namespace qb
