#pragma once

#include "base/value.h"

#include <string>

namespace qb {

/// Keeps the strokes, notes and arrows of the stored calendar records current with what other users' boards send,
/// and tells the board of the notes and arrows on the bus. A push about a record that is not stored is dropped.
class CalendarAnnotationPushes {
public:
    CalendarAnnotationPushes() = delete;

    /// A "note" or "arrow" change record that names a period (`frame_str`).
    static void applyAnnotation(const std::string& type, const Value& record);
    /// A stroke, an undo or a clear on a period.
    static void applyDrawing(const std::string& name, const Value& push);
    /// The pushes "removeNote" and "removeArrow".
    static void applyRemoval(const std::string& name, const Value& push);
};

} // namespace qb
