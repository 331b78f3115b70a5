#pragma once

#include "features/viewers/drawing/tinted_layer.h"

namespace qb {

class MarkerLayerItemVO;

/// The straight marker segments of a drawing board, each colour one even tint, with flat ends.
class MarkerLayer : public TintedLayer {
public:
    MarkerLayer() : TintedLayer(false) {}

    void addMarker(const Ref<MarkerLayerItemVO>& segment);
    void addMarkers(const std::vector<Ref<MarkerLayerItemVO>>& segments);
    /// Shows the segment's ends as they are now.
    void moved(const Ref<MarkerLayerItemVO>& segment);
    void clear();
    /// Draws every segment anew.
    void update();

    const std::vector<Ref<MarkerLayerItemVO>>& items() const { return _items; }

private:
    void show(const Ref<MarkerLayerItemVO>& segment);

    std::vector<Ref<MarkerLayerItemVO>> _items;
};

} // namespace qb
