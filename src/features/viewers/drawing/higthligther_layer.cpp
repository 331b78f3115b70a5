/*
 * Keeps the strokes in a list and passes each to the base layer as a line, keyed by the stroke's
 * address; the list's references keep those addresses valid.
 */
#include "features/viewers/drawing/higthligther_layer.h"

#include "model/media/drawing_object.h"

namespace qb {

void HigthligtherLayer::addDrawingObject(const Ref<DrawingObject>& stroke) {
    _items.push_back(stroke);
    show(stroke);
}

void HigthligtherLayer::addHighlighterObjects(const Strokes& strokes) {
    for (const auto& stroke : strokes)
        addDrawingObject(stroke);
}

void HigthligtherLayer::extended(const Ref<DrawingObject>& stroke) {
    // Only the last point is passed on, so this has to follow each append; update() passes on all
    // the points again.
    if (!stroke->data.empty())
        extendLine(stroke.get(), stroke->data.back());
}

void HigthligtherLayer::removeDrawingObject(const Ref<DrawingObject>& stroke) {
    std::erase(_items, stroke);
    removeLine(stroke.get());
}

void HigthligtherLayer::clear() {
    _items.clear();
    clearLines();
}

void HigthligtherLayer::update() {
    clearLines();
    for (const auto& stroke : _items)
        show(stroke);
}

void HigthligtherLayer::show(const Ref<DrawingObject>& stroke) {
    addLine(stroke.get(),
            {.color = stroke->color, .thickness = stroke->thickness, .alpha = stroke->alpha, .points = stroke->data});
}

} // namespace qb
