#pragma once

#include "features/viewers/drawing/tinted_layer.h"
#include "model/fwd.h"

namespace qb {

/// The free-hand highlighter strokes of a drawing board, each colour one even tint, with round ends and joins.
class HigthligtherLayer : public TintedLayer {
public:
    HigthligtherLayer() : TintedLayer(true) {}

    void addDrawingObject(const Ref<DrawingObject>& stroke);
    void addHighlighterObjects(const Strokes& strokes);
    /// Shows the point that was last appended to the stroke.
    void extended(const Ref<DrawingObject>& stroke);
    void removeDrawingObject(const Ref<DrawingObject>& stroke);
    void clear();
    /// Draws every stroke anew.
    void update();

private:
    void show(const Ref<DrawingObject>& stroke);

    Strokes _items;
};

} // namespace qb
