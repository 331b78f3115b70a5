#include "platform/input/focus_chain.h"

#include "platform/display/sprite.h"

#include <algorithm>

namespace qb {

namespace {

/// Depth first in painting order, passing over what is hidden and what the pointer cannot reach inside. What lies
/// inside a stop belongs to it.
void collectStops(Sprite& sprite, std::vector<Ref<DisplayObject>>& stops) {
    for (const Ref<DisplayObject>& child : std::vector(sprite.children())) {
        if (!child->visible())
            continue;
        if (child->isKeyboardStop()) {
            stops.push_back(child);
            continue;
        }
        const auto inner = child.as<Sprite>();
        if (inner && inner->mouseChildren() && !inner->tabGroup())
            collectStops(*inner, stops);
    }
}

/// Row by row from the top, each row from the left. A stop belongs to the row of the first one above it whose
/// middle it starts above, so that fields of one row that differ by a pixel or two stay in one row.
void sortIntoReadingOrder(std::vector<Ref<DisplayObject>>& stops) {
    struct Placed {
        Rect bounds;
        Ref<DisplayObject> stop;
    };
    std::vector<Placed> placed;
    for (const auto& stop : stops)
        placed.push_back({stop->getBounds(nullptr), stop});
    std::ranges::stable_sort(placed, {}, [](const Placed& each) { return each.bounds.y; });
    auto rowStart = placed.begin();
    while (rowStart != placed.end()) {
        const double middle = rowStart->bounds.y + rowStart->bounds.height / 2;
        const auto rowEnd =
            std::find_if(rowStart, placed.end(), [middle](const Placed& each) { return each.bounds.y >= middle; });
        std::stable_sort(rowStart, rowEnd, [](const Placed& a, const Placed& b) { return a.bounds.x < b.bounds.x; });
        rowStart = rowEnd == rowStart ? rowStart + 1 : rowEnd;
    }
    stops.clear();
    for (const auto& each : placed)
        stops.push_back(each.stop);
}

std::vector<Ref<DisplayObject>> readingOrder(Sprite& sprite) {
    std::vector<Ref<DisplayObject>> stops;
    collectStops(sprite, stops);
    sortIntoReadingOrder(stops);
    return stops;
}

void findTopmostGroup(Sprite& sprite, Sprite*& found) {
    for (const Ref<DisplayObject>& child : sprite.children()) {
        const auto inner = child.as<Sprite>();
        if (!inner || !inner->visible())
            continue;
        if (inner->tabGroup())
            found = inner.get();
        findTopmostGroup(*inner, found);
    }
}

} // namespace

Sprite& tabGroupOf(Sprite& root, const DisplayObject* focus) {
    if (focus && root.contains(focus)) {
        for (Sprite* node = focus->parent(); node && node != &root; node = node->parent())
            if (node->tabGroup())
                return *node;
        return root;
    }
    Sprite* found = &root;
    findTopmostGroup(root, found);
    return *found;
}

std::vector<Ref<DisplayObject>> focusChain(Sprite& group) {
    if (group.tabOrder().empty())
        return readingOrder(group);
    std::vector<Ref<DisplayObject>> stops;
    for (const Weak<DisplayObject>& entry : group.tabOrder()) {
        const Ref<DisplayObject> object = entry.lock();
        if (!object || !object->isShowing())
            continue;
        if (object->isKeyboardStop())
            stops.push_back(object);
        else if (const auto inner = object.as<Sprite>(); inner && inner->mouseChildren())
            std::ranges::copy(readingOrder(*inner), std::back_inserter(stops));
    }
    return stops;
}

Ref<DisplayObject> nextStop(Sprite& root, const DisplayObject* focus, bool back) {
    const std::vector<Ref<DisplayObject>> chain = focusChain(tabGroupOf(root, focus));
    if (chain.empty())
        return nullptr;
    const auto at =
        std::ranges::find_if(chain, [focus](const Ref<DisplayObject>& stop) { return stop->contains(focus); });
    if (at == chain.end())
        return back ? chain.back() : chain.front();
    const auto index = at - chain.begin();
    const auto count = static_cast<std::ptrdiff_t>(chain.size());
    return chain[static_cast<std::size_t>((index + (back ? count - 1 : 1)) % count)];
}

} // namespace qb
