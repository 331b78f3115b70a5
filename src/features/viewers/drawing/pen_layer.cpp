/*
 * Draws pen strokes as vector lines, a finished one whole and the one in progress point by point.
 * addStroke paints all points of a stroke at once, while startLive opens a shape that extendLive
 * lengthens until the next startLive or clear. Both take their line style from lineFor, and a
 * stroke that is empty or not paintable draws nothing.
 */
#include "features/viewers/drawing/pen_layer.h"

#include "model/media/drawing_object.h"
#include "platform/display/shape.h"

#include <cmath>

namespace qb {
namespace {

constexpr double MITER_LIMIT = 255;

bool finite(Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

PenLayer::PenLayer() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

Ref<Shape> PenLayer::lineFor(const DrawingObject& stroke, bool roundEnds) {
    const auto line = add<Shape>();
    line->graphics().lineStyle({.thickness = stroke.thickness,
                                .color = stroke.color,
                                .alpha = stroke.alpha,
                                .scales = false,
                                .caps = roundEnds ? CapsStyle::ROUND : CapsStyle::NONE,
                                .joints = JointStyle::ROUND,
                                .miterLimit = MITER_LIMIT});
    return line;
}

void PenLayer::addStroke(const DrawingObject& stroke) {
    if (stroke.data.empty() || !stroke.isPaintable())
        return;
    Graphics& graphics = lineFor(stroke, false)->graphics();
    graphics.moveTo(stroke.data.front().x, stroke.data.front().y);
    for (std::size_t i = 1; i < stroke.data.size(); ++i)
        graphics.lineTo(stroke.data[i].x, stroke.data[i].y);
}

void PenLayer::startLive(const DrawingObject& stroke) {
    _live = nullptr;
    if (stroke.data.empty() || !stroke.isPaintable())
        return;
    _live = lineFor(stroke, true);
    // Starting at the last point lets a stroke be taken up midway: after (10,10) and (20,10) the
    // new shape goes on from (20,10).
    _live->graphics().moveTo(stroke.data.back().x, stroke.data.back().y);
}

void PenLayer::extendLive(Point to) {
    if (_live && finite(to))
        _live->graphics().lineTo(to.x, to.y);
}

void PenLayer::clear() {
    // Otherwise extendLive would go on drawing into a shape that is no longer shown.
    _live = nullptr;
    removeChildren();
}

} // namespace qb
