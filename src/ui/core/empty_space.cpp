#include "ui/core/empty_space.h"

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

} // namespace qb
