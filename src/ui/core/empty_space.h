#pragma once

#include "ui/core/container.h"

#include <vector>

namespace qb {

/// Filler for a layout box: stretchable, or a fixed gap.
class EmptySpace : public Container {
public:
    explicit EmptySpace(LayoutTypes hAlign = LayoutTypes::JUSTIFY, LayoutTypes vAlign = LayoutTypes::JUSTIFY);

    /// A gap of this height, for a `VBox`.
    static Ref<EmptySpace> getHSpace(double height);
    /// A gap of this width, for an `HBox`.
    static Ref<EmptySpace> getWSpace(double width);
    /// For a `VBox`: `child` at the top of a room of this height, and the gap that it leaves under it as it is now.
    /// A text keeps the height of its own line whatever height a box gives it, so a room of fixed height is the text
    /// and its gap.
    static std::vector<Ref<DisplayObject>> room(const Ref<DisplayObject>& child, double height);
};

} // namespace qb
