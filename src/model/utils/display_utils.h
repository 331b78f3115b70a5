#pragma once

#include "platform/display/sprite.h"

namespace qb {

/// Questions about a display object's ancestors. The object itself never counts.
class DisplayUtils {
public:
    DisplayUtils() = delete;

    /// The nearest ancestor that is a `T`, or null.
    template <class T> static T* getParentByClass(const DisplayObject* object) {
        return object->parent() ? object->parent()->closest<T>() : nullptr;
    }
    static bool containsInParents(const DisplayObject* object, const DisplayObject* ancestor) {
        return ancestor && ancestor != object && ancestor->contains(object);
    }
};

} // namespace qb
