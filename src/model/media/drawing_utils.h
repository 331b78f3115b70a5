#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// The text in which a stroke is stored and relayed: "alpha|color|thickness|creator|type|created|x:y/x:y".
class DrawingUtils {
public:
    DrawingUtils() = delete;

    static std::string encode(const Ref<DrawingObject>& stroke);
    /// Also reads the older form, which has no creation time. Empty for a text of fewer than five fields.
    static Ref<DrawingObject> decode(std::string_view text);
    /// Decodes a list of texts, leaving out those that are no stroke.
    static Strokes decodeAndConvert(const Value& texts);
};

} // namespace qb
