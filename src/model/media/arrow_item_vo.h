#pragma once

#include "base/geometry.h"
#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// An arrow on a frame, a page or a board.
class ArrowItemVO : public Object {
public:
    explicit ArrowItemVO(const Value& record = {});

    /// 0 until it has been given one.
    Id id;
    /// The tail, then the head, in board units.
    double x1;
    double y1;
    double x2;
    double y2;
    Ref<User> creator;
    /// Milliseconds since 1970, which the service calls `date`; not a number where unknown.
    double created;

    /// The creator's colour.
    Color color() const;
    /// Whether every coordinate is a finite number: a peer or the service may send others, which are kept but never
    /// painted.
    bool isPaintable() const;

    /// The record that is relayed to the other viewers.
    Value toObject() const;
    /// The "ARROW CHANGE: { ... }" line of the conference boards.
    std::string toGoodString() const;
    /// Coordinates lose their fractions; a missing value reads as 0.
    static Ref<ArrowItemVO> goodStringToArrow(std::string_view line);
};

} // namespace qb
