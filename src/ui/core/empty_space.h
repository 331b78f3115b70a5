#pragma once

#include "ui/core/container.h"

namespace qb {

/// Filler for a layout box: stretchable, or a fixed gap.
class EmptySpace : public Container {
public:
    explicit EmptySpace(LayoutTypes hAlign = LayoutTypes::JUSTIFY, LayoutTypes vAlign = LayoutTypes::JUSTIFY);

    /// A gap of this height, for a `VBox`.
    static Ref<EmptySpace> getHSpace(double height);
    /// A gap of this width, for an `HBox`.
    static Ref<EmptySpace> getWSpace(double width);
};

} // namespace qb
