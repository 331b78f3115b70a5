/*
 * Paints each line twice, once into the erasing sprite of its colour's group and once into the
 * painting sprite above it. addLine finds or makes the group, and trace draws the same path into
 * both shapes. Later changes find the line by its key, and an unknown key is ignored.
 */
#include "features/viewers/drawing/tinted_layer.h"

#include "platform/display/shape.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

bool finite(Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool paintable(const TintedLayer::Line& line) {
    return std::isfinite(line.thickness) && std::isfinite(line.alpha) && std::ranges::all_of(line.points, finite);
}

} // namespace

TintedLayer::TintedLayer(bool roundCaps) : _roundCaps(roundCaps) {
    // Erasing must act on this layer alone, never on the picture beneath.
    setBlendMode(BlendMode::LAYER);
    setMouseEnabled(false);
    setMouseChildren(false);
}

TintedLayer::Group& TintedLayer::groupOf(const Line& line) {
    const auto found = _groups.find(line.color);
    if (found != _groups.end())
        return found->second;
    // The first line of a colour makes its group and fixes thickness and opacity for later lines
    // of that colour. Its sprites go on top of the groups that exist, which sets the order of
    // covering.
    Group& group = _groups[line.color];
    group.thickness = line.thickness;
    group.erase = add<Sprite>();
    group.erase->setBlendMode(BlendMode::ERASE);
    group.paint = add<Sprite>();
    group.paint->setBlendMode(BlendMode::LAYER);
    // The fade belongs to the sprite, not to the lines: at alpha 0.4 a crossing shows 0.4, where
    // two lines faded separately would add up to 0.64.
    group.paint->setAlpha(std::clamp(line.alpha, 0.0, 1.0));
    return group;
}

void TintedLayer::addLine(const Object* key, const Line& line) {
    if (!paintable(line) || _lines.contains(key))
        return;
    Group& group = groupOf(line);
    Drawn& drawn = _lines[key];
    // The pointer stays valid while colours are added, since std::map does not move its entries;
    // groups go only in clearLines, together with the lines.
    drawn.group = &group;
    drawn.color = line.color;
    drawn.erase = group.erase->add<Shape>();
    drawn.paint = group.paint->add<Shape>();
    trace(drawn, line.points);
}

void TintedLayer::extendLine(const Object* key, Point to) {
    const auto found = _lines.find(key);
    if (found == _lines.end() || !finite(to))
        return;
    // Both shapes need the new point, or the colours beneath would show through the added piece.
    found->second.erase->graphics().lineTo(to.x, to.y);
    found->second.paint->graphics().lineTo(to.x, to.y);
}

void TintedLayer::replaceLine(const Object* key, const std::vector<Point>& points) {
    const auto found = _lines.find(key);
    if (found == _lines.end() || !std::ranges::all_of(points, finite))
        return;
    trace(found->second, points);
}

void TintedLayer::removeLine(const Object* key) {
    const auto found = _lines.find(key);
    if (found == _lines.end())
        return;
    found->second.erase->removeFromParent();
    found->second.paint->removeFromParent();
    // The group stays even when it has no lines left, so its colour keeps its place in the stack.
    _lines.erase(found);
}

void TintedLayer::clearLines() {
    _lines.clear();
    _groups.clear();
    removeChildren();
}

void TintedLayer::trace(const Drawn& drawn, const std::vector<Point>& points) const {
    const CapsStyle caps = _roundCaps ? CapsStyle::ROUND : CapsStyle::NONE;
    const JointStyle joints = _roundCaps ? JointStyle::ROUND : JointStyle::MITER;
    for (auto [shape, shade] : {std::pair{drawn.erase, Color{0}}, std::pair{drawn.paint, drawn.color}}) {
        Graphics& graphics = shape->graphics();
        graphics.clear().lineStyle(
            {.thickness = drawn.group->thickness, .color = shade, .caps = caps, .joints = joints});
        if (points.empty())
            continue;
        graphics.moveTo(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i)
            graphics.lineTo(points[i].x, points[i].y);
    }
}

} // namespace qb
