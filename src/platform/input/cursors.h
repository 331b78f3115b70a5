#pragma once

#include "base/geometry.h"
#include "base/ref.h"

#include <string>

namespace qb {

class BitmapData;

/// The picture of the mouse pointer, chosen by name.
class Cursors {
public:
    Cursors() = delete;

    /// Leaves the choice to what lies under the pointer.
    static constexpr const char* AUTO = "auto";
    static constexpr const char* ARROW = "arrow";
    /// The pointing finger.
    static constexpr const char* BUTTON = "button";
    /// The open hand, for dragging.
    static constexpr const char* HAND = "hand";
    static constexpr const char* IBEAM = "ibeam";
    static constexpr const char* NONE = "none";

    struct Picture {
        Ref<BitmapData> bitmap;
        Point hotSpot;
    };

    static void registerCursor(const std::string& name, const Ref<BitmapData>& bitmap, Point hotSpot = {});
    /// Null for a name that was not registered.
    static const Picture* find(const std::string& name);

    /// The cursor for the whole window, until it is set back to `AUTO`.
    static const std::string& cursor();
    static void setCursor(const std::string& name);

    static bool hidden();
    static void hide();
    static void show();
};

} // namespace qb
