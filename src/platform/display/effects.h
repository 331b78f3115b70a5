#pragma once

#include "platform/display/display_object.h"
#include "platform/display/layer_cache.h"

namespace qb {

/// The parts of a display object's look that most objects do without.
struct DisplayObject::Effects {
    Ref<DisplayObject> mask;
    std::optional<Rect> clipRect;
    std::optional<Rect> scale9Grid;
    Filters filters;
    ColorTransform colorTransform;
    BlendMode blendMode = BlendMode::NORMAL;
    bool cacheAsBitmap = false;
    mutable LayerCache cache;

    /// Whether the object is painted into a picture of its own first.
    bool needsLayer() const {
        const auto changesPixels = [](const Filter& filter) { return filter != Filter(ColorMatrixFilter()); };
        return cacheAsBitmap || blendMode == BlendMode::LAYER || colorTransform != ColorTransform() ||
               std::any_of(filters.begin(), filters.end(), changesPixels);
    }
};

} // namespace qb
