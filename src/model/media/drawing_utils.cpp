/*
 * Turns strokes into lines of text and back. `encode` writes the fields in the order that
 * `StrokeField` numbers them and `decode` picks them by those numbers, so the two must change
 * together.
 */
#include "model/media/drawing_utils.h"

#include "base/lists.h"
#include "base/text.h"
#include "model/media/drawing_object.h"

namespace qb {
namespace {

enum StrokeField : std::size_t { ALPHA, COLOR, THICKNESS, CREATOR, TYPE, CREATED, POINTS };

std::string pointText(Point point) {
    return concat(point.x, ":", point.y);
}

// A point without a y gets one that is not a number, which makes the stroke's `isPaintable` false.
Point toPoint(const std::string& text) {
    const std::vector<std::string> sides = split(text, ":");
    return {toNumber(sides[0]), sides.size() > 1 ? toNumber(sides[1]) : NOT_A_NUMBER};
}

} // namespace

std::string DrawingUtils::encode(const Ref<DrawingObject>& stroke) {
    return concat(stroke->alpha, "|", stroke->color, "|", stroke->thickness, "|", stroke->creatorId, "|",
                  wireWord(stroke->type), "|", stroke->created, "|", join(mapped(stroke->data, pointText), "/"));
}

Ref<DrawingObject> DrawingUtils::decode(std::string_view text) {
    std::vector<std::string> fields = split(text, "|");
    if (fields.size() <= TYPE)
        return {};
    // In the older form the points stand sixth, at index 5. Putting "0" there moves them to index
    // 6, where `POINTS` expects them.
    if (fields.size() <= POINTS)
        fields.insert(fields.begin() + CREATED, "0");
    // A text of five fields gets empty points here, and fields beyond the seventh are dropped.
    fields.resize(POINTS + 1);

    auto stroke = make<DrawingObject>(toDrawingObjectType(fields[TYPE]), toNumber(fields[THICKNESS]),
                                      toUint(toNumber(fields[COLOR])), toNumber(fields[ALPHA]),
                                      toUint(toNumber(fields[CREATOR])), toNumber(fields[CREATED]));
    if (stroke->type != DrawingObjectType::UNKNOWN && !fields[POINTS].empty())
        stroke->data = mapped(split(fields[POINTS], "/"), toPoint);
    return stroke;
}

Strokes DrawingUtils::decodeAndConvert(const Value& texts) {
    Strokes strokes;
    for (const Value& text : texts.items())
        if (Ref<DrawingObject> stroke = decode(text.text()))
            strokes.push_back(std::move(stroke));
    return strokes;
}

} // namespace qb
