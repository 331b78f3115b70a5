/*
 * Keeps a list of elements and holds in an inner container those whose frames, shifted by the
 * offset, meet the show rectangle, plus those marked to show always. Adding, removing and
 * scrolling lead to `updateAllElemets`, where `refresh` decides about each element and `setShown`
 * attaches or detaches its display. `build` creates the container, so it must run before elements
 * are added or `update` is called.
 */
#include "ui/kit/infinity_sprite.h"

#include "base/lists.h"

namespace qb {

InfinitySprite::Element::Element(const Rect& frame, std::function<Ref<DisplayObject>()> create)
    : x(frame.x), y(frame.y), width(frame.width), height(frame.height), create(std::move(create)) {}

InfinitySprite::Element::Element(Ref<DisplayObject> target, bool overAll, bool isShowAlways)
    : x(target->x()), y(target->y()), target(std::move(target)), overAll(overAll), isShowAlways(isShowAlways) {}

void InfinitySprite::build() {
    Sprite::build();
    _container = add<Sprite>();
    update();
}

void InfinitySprite::addElements(const Elements& elements) {
    append(_elements, elements);
    contentChanged();
}

Ref<InfinitySprite::Element> InfinitySprite::addDisplayObject(const Ref<DisplayObject>& display, bool overAll,
                                                              bool isShowAlways) {
    const auto element = make<Element>(display, overAll, isShowAlways);
    addElement(element);
    return element;
}

void InfinitySprite::addDisplayObjects(const std::vector<Ref<DisplayObject>>& displays) {
    addElements(mapped(displays, [](const Ref<DisplayObject>& display) { return make<Element>(display); }));
}

// Taken by value, since a reference into `_elements` would not survive the removal of its entry.
void InfinitySprite::removeElement(Ref<Element> element) {
    if (!removeFirst(_elements, element))
        return;
    setShown(*element, false);
    contentChanged();
}

void InfinitySprite::removeAll() {
    // The list is emptied first, so code that runs while the displays leave finds no elements.
    for (const auto& element : std::exchange(_elements, {}))
        setShown(*element, false);
    contentChanged();
}

Ref<InfinitySprite::Element> InfinitySprite::getElementByDisplayObject(const Ref<DisplayObject>& display) const {
    // Without the check of `display`, a null would match the first element that has no target.
    return findFirst(_elements, [&](const Ref<Element>& element) { return display && element->target == display; });
}

void InfinitySprite::contentChanged() {
    update();
    dispatchEvent(Event::RESIZE);
}

void InfinitySprite::setXandY(double x, double y) {
    // Unlike `scrollTo`, this updates even for an unchanged offset, and applies the show rectangle
    // too.
    _offset = {x, y};
    update();
}

void InfinitySprite::scrollTo(Point offset) {
    // One test covers both numbers, since a sum with a NaN or an infinity in it is not finite
    // either.
    if (std::isfinite(offset.x + offset.y) && std::exchange(_offset, offset) != offset)
        updateAllElemets();
}

void InfinitySprite::update() {
    _container->setClipRect(showRect);
    updateAllElemets();
}

void InfinitySprite::updateAllElemets() {
    bool changed = false;
    // By index, since a display that arrives on the stage may add elements.
    for (std::size_t index = 0; index < _elements.size(); ++index)
        changed |= refresh(*_elements[index]);
    if (changed)
        dispatchEvent(Event::CHANGE);
}

void InfinitySprite::updateElement(const Ref<Element>& element) {
    if (element && refresh(*element))
        dispatchEvent(Event::CHANGE);
}

bool InfinitySprite::refresh(Element& element) {
    const bool shown = element.isShowAlways || inView(element);
    const bool changed = setShown(element, shown);
    // A hidden element gets no position, as a made display does not exist then. It is placed when
    // it comes back.
    if (shown) {
        DisplayObject& display = element.target ? *element.target : *element.createdTarget;
        // The container stays put and each display carries the offset: an element at 100, with
        // offset -30 and a show rectangle from 10, lands at 80.
        display.setX(element.x + _offset.x + showRect.x);
        display.setY(element.y + _offset.y + showRect.y);
    }
    return changed;
}

bool InfinitySprite::inView(const Element& element) const {
    // Rules out what lies below or to the right before `frame()` has to ask a target for its size.
    // Positions here are relative to the show rectangle's corner, and touching an edge is not
    // enough: with a height of 100, an element at 100 is out.
    if (element.y + _offset.y >= showRect.height || element.x + _offset.x >= showRect.width)
        return false;
    const Rect frame = element.frame().translated(_offset);
    return frame.bottom() > 0 && frame.right() > 0;
}

bool InfinitySprite::setShown(Element& element, bool shown) {
    // A target counts as shown while the container is its parent, so one that was moved to another
    // parent is attached again. A made display counts as shown while it exists.
    if (shown == (element.target ? element.target->parent() == _container.get() : bool(element.createdTarget)))
        return false;
    if (!shown) {
        _container->removeChild(element.target ? element.target : std::exchange(element.createdTarget, nullptr));
    } else if (element.target) {
        // Index 0 puts a plain target beneath all that is there, so among plain targets the latest
        // arrival lies lowest.
        _container->addChildAt(element.target, element.overAll || element.isShowAlways ? _container->numChildren() : 0);
    } else {
        element.createdTarget = element.create();
        element.createdTarget->setWidth(element.width);
        element.createdTarget->setHeight(element.height);
        _container->addChild(element.createdTarget);
    }
    return true;
}

Rect InfinitySprite::extent() const {
    // Both corners start at the origin, so the extent includes it: a lone element from 50 to 80
    // gives 80, not 30.
    Point least;
    Point most;
    for (const auto& element : _elements) {
        const Rect frame = element->frame();
        least = {std::min(least.x, frame.x), std::min(least.y, frame.y)};
        most = {std::max(most.x, frame.right()), std::max(most.y, frame.bottom())};
    }
    return Rect::between(least, most);
}

double InfinitySprite::width() const {
    // Without elements the width is still 1.
    return _size.width > 0 ? _size.width : std::max(1.0, extent().width);
}

double InfinitySprite::height() const {
    return _size.height > 0 ? _size.height : std::max(minHeight, extent().height);
}

} // namespace qb
