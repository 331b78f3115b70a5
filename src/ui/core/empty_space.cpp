/*
 * Builds the gaps of a layout box: one direction gets a set size, the other stretches.
 */
#include "ui/core/empty_space.h"

#include <algorithm>

namespace qb {

EmptySpace::EmptySpace(LayoutTypes hAlign, LayoutTypes vAlign) {
    setHAlign(hAlign);
    setVAlign(vAlign);
}

Ref<EmptySpace> EmptySpace::getHSpace(double height) {
    auto space = make<EmptySpace>(LayoutTypes::JUSTIFY, LayoutTypes::ABSOLUTE);
    space->setHeight(height);
    return space;
}

Ref<EmptySpace> EmptySpace::getWSpace(double width) {
    auto space = make<EmptySpace>(LayoutTypes::ABSOLUTE, LayoutTypes::JUSTIFY);
    space->setWidth(width);
    return space;
}

std::vector<Ref<DisplayObject>> EmptySpace::room(const Ref<DisplayObject>& child, double height) {
    // A child of 25 in a room of 40 gets a gap of 15; a child of 50 gets 0, not a negative gap.
    return {child, getHSpace(std::max(0.0, height - child->height()))};
}

} // namespace qb
