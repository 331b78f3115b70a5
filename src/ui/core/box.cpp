#include "ui/core/box.h"

namespace qb {

namespace {

/// One direction of a box, so that a single layout serves both kinds.
struct Axis {
    double (DisplayObject::*extent)() const;
    void (DisplayObject::*setExtent)(double);
    void (DisplayObject::*setOffset)(double);
    LayoutTypes (ILayoutElement::*align)() const;
    int Box::*padding;
    LayoutTypes farEnd;

    double extentOf(const DisplayObject& object) const { return (object.*extent)(); }
    void resize(DisplayObject& object, double value) const { (object.*setExtent)(std::max(0.0, value)); }
    void move(DisplayObject& object, double offset) const { (object.*setOffset)(offset); }
    double innerExtent(const Box& box) const { return extentOf(box) - 2 * (box.*padding); }
    LayoutTypes alignOf(const DisplayObject& object) const {
        const auto* element = dynamic_cast<const ILayoutElement*>(&object);
        return element ? (element->*align)() : LayoutTypes::AUTO;
    }
};

constexpr Axis X{&DisplayObject::width,   &DisplayObject::setWidth, &DisplayObject::setX,
                 &ILayoutElement::hAlign, &Box::paddingX,           LayoutTypes::RIGHT};
constexpr Axis Y{&DisplayObject::height, &DisplayObject::setHeight, &DisplayObject::setY, &ILayoutElement::vAlign,
                 &Box::paddingY,         LayoutTypes::BOTTOM};

/// What each stretchable child gets of the space that the fixed ones and the gaps leave.
double shareOfFreeSpace(const Box& box, const Axis& axis) {
    double free = axis.innerExtent(box) - box.gap * (box.numChildren() - 1);
    int stretchable = 0;
    for (const auto& child : box.children()) {
        if (axis.alignOf(*child) == LayoutTypes::JUSTIFY)
            ++stretchable;
        else
            free -= axis.extentOf(*child);
    }
    return stretchable > 0 ? std::max(0.0, std::trunc(free / stretchable)) : 0;
}

void placeAcross(const Box& box, const Axis& axis, DisplayObject& child) {
    const LayoutTypes align = axis.alignOf(child);
    if (align == LayoutTypes::JUSTIFY)
        axis.resize(child, axis.innerExtent(box));
    const double slack = axis.extentOf(box) - axis.extentOf(child);
    if (align == LayoutTypes::CENTER)
        axis.move(child, slack / 2);
    else
        axis.move(child, align == axis.farEnd ? slack - box.*axis.padding : box.*axis.padding);
}

} // namespace

void Box::setElements(std::vector<Ref<DisplayObject>> elements) {
    removeChildren();
    for (const auto& element : elements)
        addChild(element);
    draw();
}

void Box::setBackgroundColor(Color color) {
    _backgroundColor = color;
    if (showBackground)
        draw();
}

void Box::setBackgroundAlpha(double alpha) {
    _backgroundAlpha = alpha;
    draw();
}

void Box::draw() {
    graphics().clear();
    if (showBackground)
        graphics().beginFill(_backgroundColor, _backgroundAlpha).drawRect(0, 0, _width, _height);
}

void Box::layOut(Direction direction) {
    const bool horizontal = direction == Direction::HORIZONTAL;
    const Axis& along = horizontal ? X : Y;
    const double share = shareOfFreeSpace(*this, along);
    double cursor = this->*along.padding;
    for (const auto& child : std::vector(children())) {
        const bool stretches = along.alignOf(*child) == LayoutTypes::JUSTIFY;
        along.move(*child, cursor);
        if (stretches)
            along.resize(*child, share);
        placeAcross(*this, horizontal ? Y : X, *child);
        // A column measures last, because wrapped text knows its height only once it has its width.
        cursor = std::trunc(cursor + (horizontal && stretches ? share : along.extentOf(*child)) + gap);
    }
}

} // namespace qb
