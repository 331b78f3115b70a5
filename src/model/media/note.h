#pragma once

#include "base/geometry.h"
#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// A sticky text note on a frame, a page or a board.
class Note : public Object {
public:
    static constexpr double DEFAULT_FONT_SIZE = 14;
    static constexpr double DEFAULT_SIDE = 30;

    explicit Note(const Value& record = {});

    /// 0 until the service has given it one.
    Id id;
    /// The frame is drawn in the creator's colour, the text in `color`.
    Ref<User> creator;
    Color color;
    /// The note's text.
    std::string name;
    double fontSize;
    double x;
    double y;
    double width;
    double height;
    /// Milliseconds since 1970; not a number where unknown.
    double created;

    /// The record that is relayed to the other viewers.
    Value toObject() const;
    /// The "NOTE CHANGE: { ... }" line of the conference boards. The note must have a creator.
    std::string toGoodString() const;
    /// Empty when the text is no such line.
    static Ref<Note> goodStringToNote(std::string_view line);
};

} // namespace qb
