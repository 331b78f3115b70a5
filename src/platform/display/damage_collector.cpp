/*
 * Turns the changes recorded in the display tree into a few stale device rectangles, and clears
 * those records on the way. The walk goes down from the root into children whose `any` flag is
 * set, and appends to one shared list. On the way back up, a node reworks just the tail of that
 * list that arose inside it, first by its effects and then by its own change. What remains is
 * rounded out to whole pixels and merged.
 */
#include "platform/display/damage_collector.h"

#include "platform/display/device_geometry.h"
#include "platform/display/effects.h"
#include "platform/display/pixel_filters.h"

namespace qb {

namespace {

constexpr std::size_t MAX_AREAS = 8;
/// One more walk through the tree costs about as much as painting this many pixels.
constexpr double PIXELS_PER_WALK = 64 * 64;

double sizeOf(const Rect& rect) {
    return rect.width * rect.height;
}

std::vector<Rect> merged(std::span<const Rect> areas) {
    std::vector<Rect> result;
    for (Rect area : areas) {
        if (area.isEmpty())
            continue;
        // The pixels that joining would paint for nothing: two 10 by 10 squares 10 apart join to
        // 30 by 10, a waste of 100, so they are joined. An overlap makes it negative. The grown
        // area is compared again, and a full list joins its nearest at any waste, which keeps the
        // result within `MAX_AREAS`.
        const auto waste = [&](const Rect& other) { return sizeOf(area.united(other)) - sizeOf(area) - sizeOf(other); };
        while (!result.empty()) {
            const auto nearest = std::ranges::min_element(result, {}, waste);
            if (waste(*nearest) > PIXELS_PER_WALK && result.size() < MAX_AREAS)
                break;
            area = area.united(*nearest);
            result.erase(nearest);
        }
        result.push_back(area);
    }
    return result;
}

} // namespace

std::vector<Rect> DamageCollector::collect(DisplayObject& root, double pixelRatio, const Rect& window) {
    DamageCollector collector(pixelRatio);
    collector.visit(root, Matrix::scaling(pixelRatio, pixelRatio));
    for (Rect& area : collector._areas)
        area = fromQt(coveringPixels(area.intersected(window)));
    return merged(collector._areas);
}

void DamageCollector::visit(DisplayObject& node, const Matrix& parentToDevice) {
    const auto changes = std::exchange(node._changes, {false, false, false, {}});
    const Matrix toDevice = node._matrix.then(parentToDevice);
    const std::size_t first = _areas.size();

    add(changes.part.onDevice(toDevice, _pixelRatio));
    for (const auto& child : node.childNodes())
        if (child->_changes.any)
            visit(*child, toDevice);

    // Nine-slice scaling moves the content about, so its damage cannot be placed.
    const bool sliced = node.effects().scale9Grid.has_value();
    if (node._effects && (changes.content || sliced))
        node._effects->cache.clear();
    if (node._effects)
        passThroughEffects(node, parentToDevice, first);

    const Extent before = std::exchange(node._shownExtent, node.outerExtent());
    // The old and new extents replace all that the children added; visiting them was still needed
    // to clear their flags and caches. A hidden node, or one that serves as a mask, has an empty
    // new extent.
    if (changes.whole || sliced || !node._visible || node._masked) {
        _areas.resize(first);
        add(before.onDevice(parentToDevice, _pixelRatio));
        add(node._shownExtent.onDevice(parentToDevice, _pixelRatio));
    } else if (node._alpha <= 0) {
        _areas.resize(first);
    }
}

// The order matters: filters spread what the clip leaves, and the cache is told before the mask
// cuts the areas, so its parts outside the mask go stale too.
void DamageCollector::passThroughEffects(DisplayObject& node, const Matrix& parentToDevice, std::size_t first) {
    const auto& effects = *node._effects;
    const Matrix toDevice = node._matrix.then(parentToDevice);
    const auto inside = std::span(_areas).subspan(first);
    const auto clipTo = [&](const Rect& clip, const Matrix& matrix) {
        const Rect onDevice = Extent{clip}.onDevice(matrix, _pixelRatio);
        for (Rect& area : inside)
            area = area.intersected(onDevice);
    };

    if (effects.clipRect)
        clipTo(*effects.clipRect, toDevice);
    if (effects.needsLayer()) {
        // One more pixel, for a cached picture that is shown up to half a pixel off its true place.
        const double reach = reachOf(effects.filters) * _pixelRatio + 1;
        // An empty area must stay empty, or inflating it would make damage out of nothing.
        for (Rect& area : inside)
            area = area.isEmpty() ? area : area.inflated(reach, reach);
        for (const Rect& area : merged(inside))
            effects.cache.invalidate(toDevice, area);
    }
    if (effects.mask)
        clipTo(effects.mask->localBounds(), node.maskMatrix().then(parentToDevice));
}

void DamageCollector::add(const Rect& area) {
    if (!area.isEmpty())
        _areas.push_back(area);
}

} // namespace qb
