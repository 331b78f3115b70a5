/*
 * Stacks the items in `draw`, which gives each the container's width, sets it below the one before
 * and takes the sum of the heights as its own. Adding, removing and an item's resize lead there.
 */
#include "ui/kit/items_container.h"

#include "base/lists.h"

namespace qb {

void ItemsContainer::addItems(const Items& items) {
    for (const auto& item : items) {
        _items.push_back(addChild(item));
        item->on(Event::RESIZE, this, &ItemsContainer::onItemResize);
    }
    draw();
}

void ItemsContainer::removeItem(Ref<DisplayObject> item) {
    if (!removeFirst(_items, item))
        return;
    release(item);
    draw();
}

void ItemsContainer::removeAllItems() {
    for (const auto& item : std::exchange(_items, {}))
        release(item);
    draw();
}

void ItemsContainer::release(const Ref<DisplayObject>& item) {
    item->off(this);
    removeChild(item);
}

void ItemsContainer::onItemResize(Event& event) {
    // The restack that is under way reads that item's height next; starting over for each item would be quadratic.
    if (event.target() != _beingSized)
        draw();
}

void ItemsContainer::draw() {
    double offset = 0;
    // Runs over a copy, as a handler that a new width sets off may change `_items`.
    for (const auto& item : Items(_items)) {
        item->setY(offset);
        _beingSized = item.get();
        item->setWidth(_width);
        _beingSized = nullptr;
        offset += item->height();
    }
    // A new height comes back to `draw` through `update`; that second pass finds the same height,
    // which ends the cycle.
    setHeight(offset);
}

} // namespace qb
