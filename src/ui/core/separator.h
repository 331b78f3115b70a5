#pragma once

#include "platform/display/shape.h"
#include "ui/core/layout_element.h"

namespace qb {

/// A dividing line, or with `isDouble` a dark and a light one. A layout box stretches it along its length.
class Separator : public Shape, public ILayoutElement {
public:
    explicit Separator(bool vertical = false, bool isDouble = false);
};

} // namespace qb
