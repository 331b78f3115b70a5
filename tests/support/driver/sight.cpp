/*
 * Works out what shows on the stage and where a press would land, by asking the stage itself.
 * showingNodes() lists the candidates, visiblePart() compares pictures taken with and without a
 * node, and pointReaching() tries points of an area with reaches() until one will do. distance()
 * only compares rectangles. The nodes must be on the stage, since the walks up through the parents
 * count on arriving there.
 */
#include "support/driver/sight.h"

#include "platform/display/stage.h"

#include <QImage>

namespace qb::driver {
namespace {

// In steps of a colour channel: 100 against 105 passes as equal, 100 against 106 does not.
constexpr int NOTICEABLE_DIFFERENCE = 6;
// Something larger that lies over a node is a cover, not another part of the same control.
constexpr double LARGEST_PART_SHARE = 0.05;
// How many levels above the node the common ancestor may be for both to count as one control; 1 is
// the node's parent.
constexpr int CONTROL_DEPTH = 3;

// Children are painted over their parent and later ones over earlier ones, so going backwards and
// adding the parent last gives front to back. A hidden node ends its whole branch.
void collect(const Ref<DisplayObject>& node, std::vector<Ref<DisplayObject>>& nodes) {
    if (!node->visible())
        return;
    if (const auto sprite = node.as<Sprite>())
        for (auto child = sprite->children().rbegin(); child != sprite->children().rend(); ++child)
            collect(*child, nodes);
    nodes.push_back(node);
}

// As the window shows it, with a tablet's video beneath the stage.
QImage photograph(const Rect& area) {
    return Stage::instance().snapshot(area)->image();
}

bool differ(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) >=
           NOTICEABLE_DIFFERENCE;
}

// Both pictures must have the same size and 32-bit pixels. The result is one box around all
// differences: pixels 2,1 and 5,3 give a box at 2,1 of 4 by 3. Equal pictures give an empty one.
Rect differingPart(const QImage& a, const QImage& b) {
    QRect part;
    for (int y = 0; y < a.height(); ++y) {
        const auto* first = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* second = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (first[x] != second[x] && differ(first[x], second[x]))
                part |= QRect(x, y, 1, 1);
    }
    return {double(part.x()), double(part.y()), double(part.width()), double(part.height())};
}

// A control that is dimmed and closed to the pointer is disabled; so is everything while the stage is closed to it.
bool isDisabled(DisplayObject& node) {
    for (DisplayObject* part = &node; part; part = part->parent()) {
        const auto* sprite = dynamic_cast<Sprite*>(part);
        // An ancestor must also be closed for its children, as otherwise they still take the
        // pointer.
        if (sprite && sprite->alpha() < 1 && !sprite->mouseEnabled() && (part == &node || !sprite->mouseChildren()))
            return true;
    }
    return !Stage::instance().mouseChildren();
}

// The child of `ancestor` whose branch holds the node. The node must lie below the ancestor, or
// the walk runs past the root.
DisplayObject* branchTowards(const Sprite& ancestor, DisplayObject* node) {
    while (node->parent() != &ancestor)
        node = node->parent();
    return node;
}

double areaOf(const Rect& rect) {
    return rect.width * rect.height;
}

} // namespace

std::vector<Ref<DisplayObject>> showingNodes() {
    std::vector<Ref<DisplayObject>> nodes;
    collect(&Stage::instance(), nodes);
    return nodes;
}

Rect visiblePart(DisplayObject& node, const Rect& area) {
    const Rect pixels =
        Rect::between({std::floor(area.x), std::floor(area.y)}, {std::ceil(area.right()), std::ceil(area.bottom())})
            .intersected(Stage::instance().stageRect());
    if (area.isEmpty() || pixels.isEmpty())
        return {};
    const double alpha = node.alpha();
    const QImage with = photograph(pixels);
    // The qualified call keeps a subclass's override out of it. The old value has to return right
    // after the second picture, before anything else sees the node.
    node.DisplayObject::setAlpha(0);
    const QImage without = photograph(pixels);
    node.DisplayObject::setAlpha(alpha);
    return differingPart(with, without).translated(pixels.topLeft());
}

bool reaches(Point point, DisplayObject& node) {
    Stage& stage = Stage::instance();
    const Ref<DisplayObject> hit = stage.targetAt(point);
    if (node.contains(hit))
        return true;
    if (hit == &stage || isDisabled(node))
        return false;
    if (hit->contains(&node))
        return true;
    // Neither holds the other here, so below their nearest common ancestor they lie in two
    // different branches, whose order tells which is in front. Something behind is fine. Something
    // in front passes only if it is close in the tree and small: on a stage of 1000 by 800 it must
    // stay under 40000 square pixels.
    Sprite* common = node.parent();
    int depth = 1;
    for (; !common->contains(hit); ++depth)
        common = common->parent();
    const bool hitLiesBehind =
        common->getChildIndex(branchTowards(*common, hit.get())) < common->getChildIndex(branchTowards(*common, &node));
    return hitLiesBehind || (depth <= CONTROL_DEPTH && common != &stage &&
                             areaOf(hit->getBounds(nullptr)) < areaOf(stage.stageRect()) * LARGEST_PART_SHARE);
}

// Tries up to 25 points, the middle row first: in an area at 100,40 of 200 by 20, first 200,50 and
// then 150,50.
std::optional<Point> pointReaching(DisplayObject& node, const Rect& area) {
    constexpr double FRACTIONS[] = {0.5, 0.25, 0.75, 0.05, 0.95};
    for (const double down : FRACTIONS)
        for (const double across : FRACTIONS)
            if (const Point point{area.x + area.width * across, area.y + area.height * down}; reaches(point, node))
                return point;
    return {};
}

double distance(const Rect& a, const Rect& b) {
    // What stands in the same row belongs together, even across a wide gap.
    constexpr double VERTICAL_WEIGHT = 20;
    constexpr double TIE_WEIGHT = 0.001;
    const double across = std::max({a.x - b.right(), b.x - a.right(), 0.0});
    const double down = std::max({a.y - b.bottom(), b.y - a.bottom(), 0.0});
    // A gap of 300 to the side costs 300, one of only 20 downwards costs 400, so the same row
    // wins.
    return across + down * VERTICAL_WEIGHT + (a.center() - b.center()).length() * TIE_WEIGHT;
}

} // namespace qb::driver
