#include "ui/core/box.h"

#include "base/lists.h"

#include <cmath>

namespace qb {

namespace {

/// One direction of a box, so that a single layout serves both kinds.
struct Axis {
    double (DisplayObject::*extent)() const;
    void (DisplayObject::*setExtent)(double);
    void (DisplayObject::*setOffset)(double);
    double Size::*preferred;
    LayoutTypes (ILayoutElement::*align)() const;
    std::optional<double> (ILayoutElement::*fixed)() const;
    int (Box::*padding)() const;
    LayoutTypes farEnd;

    double extentOf(const DisplayObject& object) const { return (object.*extent)(); }
    void resize(DisplayObject& object, double value) const {
        value = std::max(0.0, value);
        if (value != extentOf(object))
            (object.*setExtent)(value);
    }
    void move(DisplayObject& object, double offset) const { (object.*setOffset)(offset); }
    double paddingOf(const Box& box) const { return (box.*padding)(); }
    double innerExtent(const Box& box) const { return extentOf(box) - 2 * paddingOf(box); }
    LayoutTypes alignOf(const DisplayObject& object, LayoutTypes otherwise = LayoutTypes::AUTO) const {
        const auto* element = dynamic_cast<const ILayoutElement*>(&object);
        const LayoutTypes asked = element ? (element->*align)() : LayoutTypes::AUTO;
        return asked == LayoutTypes::AUTO ? otherwise : asked;
    }
    bool stretches(const DisplayObject& object) const { return alignOf(object) == LayoutTypes::JUSTIFY; }
    std::optional<double> fixedOf(const DisplayObject& object) const {
        const auto* element = dynamic_cast<const ILayoutElement*>(&object);
        return element ? (element->*fixed)() : std::nullopt;
    }
    /// What a child adds to the box's own measure, given what it would keep: the box alone decides how far one that
    /// stretches reaches.
    double wishOf(const DisplayObject& object, const Size& measure) const {
        return stretches(object) ? fixedOf(object).value_or(0) : measure.*preferred;
    }
};

constexpr Axis X{&DisplayObject::width,   &DisplayObject::setWidth,    &DisplayObject::setX, &Size::width,
                 &ILayoutElement::hAlign, &ILayoutElement::fixedWidth, &Box::paddingX,       LayoutTypes::RIGHT};
constexpr Axis Y{&DisplayObject::height,  &DisplayObject::setHeight,    &DisplayObject::setY, &Size::height,
                 &ILayoutElement::vAlign, &ILayoutElement::fixedHeight, &Box::paddingY,       LayoutTypes::BOTTOM};

/// What a child that keeps its size is given in each direction: its fixed size, else its preferred one. A box's
/// preferred size asks its children in turn, so it is asked once for both directions.
Size measureOf(const DisplayObject& object) {
    const auto* element = dynamic_cast<const ILayoutElement*>(&object);
    const auto width = element ? element->fixedWidth() : std::nullopt;
    const auto height = element ? element->fixedHeight() : std::nullopt;
    if (width && height)
        return {*width, *height};
    const Size preferred = object.preferredSize();
    return {width.value_or(preferred.width), height.value_or(preferred.height)};
}

std::vector<Ref<DisplayObject>> shownChildren(const Box& box) {
    std::vector<Ref<DisplayObject>> shown;
    shown.reserve(box.children().size());
    for (const auto& child : box.children())
        if (child->visible() || box.keepsHiddenRoom())
            shown.push_back(child);
    return shown;
}

/// How a walk along the children steps from one to the next: as the layout places them, to whole pixels (rounded with
/// `wholePixels`, else cut), or by the exact sums of a measure that is not placed.
enum class Steps { PLACED, EXACT };

/// The one walk along the children: each starts where the one before it ends, after the gap, and `visit` says how far
/// the child it is given at a start reaches. Returns where the last one ends.
template <class Visit>
double walkAlong(const Box& box, const std::vector<Ref<DisplayObject>>& shown, double start, Steps steps, Visit visit) {
    double cursor = start;
    double end = start;
    for (const auto& child : shown) {
        const double extent = visit(*child, cursor);
        end = cursor + extent;
        const double next = end + box.gap();
        cursor = steps == Steps::EXACT ? next : box.wholePixels() ? std::round(next) : std::trunc(next);
    }
    return end;
}

/// Where the last child along ends when those that stretch are given nothing. Whole shares move what follows them by
/// whole pixels, so what is free beyond this end is what brings the last child to the far end, as a screen that
/// places from there with `std::round` does.
double endWithoutStretching(const Box& box, const Axis& along, const std::vector<Ref<DisplayObject>>& shown) {
    return walkAlong(box, shown, along.paddingOf(box), Steps::PLACED, [&along](const DisplayObject& child, double) {
        return along.stretches(child) ? 0 : along.extentOf(child);
    });
}

/// What the `index`th of `count` children that stretch is given of `free`: an equal cut share, or with whole pixels
/// the run between rounded fractions, so that together they use it all and centre what lies between them as a screen
/// that rounds its halves does.
double shareOf(const Box& box, double free, int index, int count) {
    free = std::max(0.0, free);
    if (!box.wholePixels())
        return std::trunc(free / count);
    return std::round(free * (index + 1) / count) - std::round(free * index / count);
}

void placeAcross(const Box& box, const Axis& axis, DisplayObject& child) {
    const LayoutTypes align = axis.alignOf(child, box.align());
    const double slack = axis.extentOf(box) - axis.extentOf(child);
    const auto offset = [&box](double exact) { return box.wholePixels() ? std::round(exact) : exact; };
    if (align == LayoutTypes::CENTER)
        axis.move(child, offset(slack / 2));
    else
        axis.move(child, align == axis.farEnd ? offset(slack - axis.paddingOf(box)) : axis.paddingOf(box));
}

} // namespace

Box::Box(Direction direction) : _direction(direction) {
    setLaysOutChildren();
}

void Box::setElements(std::vector<Ref<DisplayObject>> elements) {
    // Only what leaves or joins goes off the stage or onto it; what stays takes its new place and keeps the pointer and
    // the focus.
    for (const auto& child : std::vector(children()))
        if (!qb::contains(elements, child))
            removeChild(child);
    for (int index = 0; index < int(elements.size()); ++index)
        addChildAt(elements[index], index);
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

void Box::setPadding(int x, int y) {
    _paddingX = x;
    _paddingY = y;
    requestLayout();
}

void Box::setGap(int gap) {
    _gap = gap;
    requestLayout();
}

void Box::setAlign(LayoutTypes align) {
    _align = align;
    requestLayout();
}

void Box::setWholePixels(bool whole) {
    _wholePixels = whole;
    requestLayout();
}

void Box::setKeepsHiddenRoom(bool keeps) {
    _keepsHiddenRoom = keeps;
    requestLayout();
}

Size Box::preferredSize() const {
    const bool horizontal = _direction == Direction::HORIZONTAL;
    const Axis& along = horizontal ? X : Y;
    const Axis& across = horizontal ? Y : X;
    const auto shown = shownChildren(*this);
    double breadth = 0;
    // Whole pixels step as the layout does; otherwise the measures add up exactly.
    double length = walkAlong(*this, shown, 0, _wholePixels ? Steps::PLACED : Steps::EXACT,
                              [&](const DisplayObject& child, double) {
                                  const Size measure = measureOf(child);
                                  breadth = std::max(breadth, across.wishOf(child, measure));
                                  return along.wishOf(child, measure);
                              });
    length += 2 * along.paddingOf(*this);
    breadth += 2 * across.paddingOf(*this);
    return horizontal ? Size{length, breadth} : Size{breadth, length};
}

void Box::draw() {
    graphics().clear();
    if (showBackground)
        graphics().beginFill(_backgroundColor, _backgroundAlpha).drawRect(0, 0, _width, _height);
    runLayout();
}

void Box::layOutChildren() {
    const bool horizontal = _direction == Direction::HORIZONTAL;
    const Axis& along = horizontal ? X : Y;
    const Axis& across = horizontal ? Y : X;
    const auto shown = shownChildren(*this);

    // Across first, because wrapped text knows its height only once it has its width.
    for (const auto& child : shown)
        across.resize(*child,
                      across.stretches(*child) ? across.innerExtent(*this) : measureOf(*child).*across.preferred);

    double free = along.innerExtent(*this) - _gap * (static_cast<double>(shown.size()) - 1);
    int stretchable = 0;
    for (const auto& child : shown) {
        if (along.stretches(*child)) {
            ++stretchable;
            continue;
        }
        along.resize(*child, measureOf(*child).*along.preferred);
        free -= along.extentOf(*child);
    }
    if (_wholePixels)
        free = along.extentOf(*this) - along.paddingOf(*this) - endWithoutStretching(*this, along, shown);

    int stretched = 0;
    walkAlong(*this, shown, along.paddingOf(*this), Steps::PLACED, [&](DisplayObject& child, double start) {
        const bool stretches = along.stretches(child);
        const double share = stretches ? shareOf(*this, free, stretched++, stretchable) : 0;
        if (stretches)
            along.resize(child, share);
        along.move(child, start);
        placeAcross(*this, across, child);
        // A column measures last, for the same reason.
        return horizontal && stretches ? share : along.extentOf(child);
    });
}

} // namespace qb
