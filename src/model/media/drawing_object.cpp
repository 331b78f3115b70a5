/*
 * Holds a free-hand stroke's fixed properties and translates its type to and from the word used on
 * the wire. Both translations read the one table, so a new type needs a single row there.
 */
#include "model/media/drawing_object.h"

#include "model/wire_words.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr WireWord<DrawingObjectType> STROKE_TYPES[] = {
    {DrawingObjectType::CURVE, "curve"},
    {DrawingObjectType::MARKER, "marker"},
    {DrawingObjectType::HIGHLIGHTER, "highlighter"},
};

} // namespace

std::string_view wireWord(DrawingObjectType type) {
    return wordIn(STROKE_TYPES, type);
}

DrawingObjectType toDrawingObjectType(std::string_view word) {
    return valueIn(STROKE_TYPES, word);
}

DrawingObject::DrawingObject(DrawingObjectType type, double thickness, Color color, double alpha, Id creatorId,
                             double created)
    : type(type), thickness(thickness), color(color), alpha(alpha), creatorId(creatorId), created(created) {}

// A stroke without points passes, since `all_of` is true for an empty list; `isEmpty` is the
// separate test for that.
bool DrawingObject::isPaintable() const {
    const auto finite = [](Point point) { return std::isfinite(point.x) && std::isfinite(point.y); };
    return std::isfinite(thickness) && std::isfinite(alpha) && std::all_of(data.begin(), data.end(), finite);
}

} // namespace qb
