/*
 * Walks the display tree to find what lies under a stage point. `targetIn` looks for the object
 * that takes the pointer, while `touches` asks only whether something is drawn there, which also
 * decides whether a mask lets the point through. Both extend the matrix at each child, and pass
 * over children whose outer extent or mask excludes the point.
 */
#include "platform/display/hit_tester.h"

#include "platform/display/effects.h"
#include "platform/display/sprite.h"

#include <ranges>

namespace qb {

DisplayObject* HitTester::targetIn(DisplayObject& node, const Matrix& matrix) const {
    using Role = DisplayObject::PointerRole;
    // A part of its parent answers in the name of the nearest ancestor that is not one. If that
    // ancestor takes no pointer, this node's own content is passed through, but its children may
    // still be hit.
    DisplayObject* own = &node;
    while (own && own->_pointerRole == Role::PART_OF_PARENT)
        own = own->_parent;
    if (own && own->_pointerRole == Role::NONE)
        own = nullptr;

    if (!node._childNodes || !static_cast<Sprite&>(node).mouseChildren())
        return own && touches(node, matrix) ? own : nullptr;
    if (isClippedAway(node, matrix))
        return nullptr;
    // The last child lies on top, so it is asked first.
    for (const auto& child : node.childNodes() | std::views::reverse)
        if (mayTouch(*child, matrix))
            if (DisplayObject* target = targetIn(*child, child->_matrix.then(matrix)))
                return target;
    return own && touchesContent(node, matrix) ? own : nullptr;
}

bool HitTester::touches(const DisplayObject& node, const Matrix& matrix) const {
    const auto touchesChild = [&](const auto& child) {
        return mayTouch(*child, matrix) && touches(*child, child->_matrix.then(matrix));
    };
    return !isClippedAway(node, matrix) &&
           (touchesContent(node, matrix) || std::ranges::any_of(node.childNodes(), touchesChild));
}

bool HitTester::mayTouch(const DisplayObject& child, const Matrix& parentMatrix) const {
    if (!child.outerExtent().onDevice(parentMatrix, 1).contains(_point))
        return false;
    const DisplayObject* mask = child.effects().mask.get();
    return !mask || touches(*mask, child.maskMatrix().then(parentMatrix));
}

bool HitTester::isClippedAway(const DisplayObject& node, const Matrix& matrix) const {
    const auto& clip = node.effects().clipRect;
    return clip && !clip->contains(matrix.inverted().map(_point));
}

bool HitTester::touchesContent(const DisplayObject& node, const Matrix& matrix) const {
    // With a zero determinant, as at a horizontal scale of 0, the matrix has no inverse and the
    // content covers no area.
    const bool flat = matrix.a * matrix.d == matrix.b * matrix.c;
    return !flat && node.hitTestContent(matrix.inverted().map(_point));
}

} // namespace qb
