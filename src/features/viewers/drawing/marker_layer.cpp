/*
 * Shows segments as two-point lines of the base layer, each keyed by the segment's address, which
 * the references in the item list keep valid.
 */
#include "features/viewers/drawing/marker_layer.h"

#include "features/viewers/drawing/marker_layer_item_vo.h"

namespace qb {

void MarkerLayer::addMarker(const Ref<MarkerLayerItemVO>& segment) {
    _items.push_back(segment);
    show(segment);
}

void MarkerLayer::addMarkers(const std::vector<Ref<MarkerLayerItemVO>>& segments) {
    for (const auto& segment : segments)
        addMarker(segment);
}

// Passes on only the two ends; a changed colour, thickness or alpha reaches the base layer through
// update().
void MarkerLayer::moved(const Ref<MarkerLayerItemVO>& segment) {
    replaceLine(segment.get(), {segment->point1, segment->point2});
}

void MarkerLayer::clear() {
    _items.clear();
    clearLines();
}

void MarkerLayer::update() {
    clearLines();
    for (const auto& segment : _items)
        show(segment);
}

void MarkerLayer::show(const Ref<MarkerLayerItemVO>& segment) {
    addLine(segment.get(), {.color = segment->color,
                            .thickness = segment->thickness,
                            .alpha = segment->alpha,
                            .points = {segment->point1, segment->point2}});
}

} // namespace qb
