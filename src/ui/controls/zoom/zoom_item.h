#pragma once

#include "base/event.h"

#include <string>

namespace qb {

/// The ways in which a viewer fits its media. The words travel to the members of a conference.
struct ZoomConstants {
    static constexpr const char* FIT_TO_SMART = "smart";
    static constexpr const char* FIT_TO_HEIGHT = "fitToHeight";
    static constexpr const char* FIT_TO_WIDTH = "fitToWidth";
    static constexpr const char* FIT_TO_ACTUAL_SIZE = "fitToActual";
    static constexpr const char* CUSTOM_SIZE = "customSize";
};

struct Icon;

/// A choice of a `ZoomControl`: one of `ZoomConstants`, its caption and, if it has one, the icon beside it.
struct ZoomItem {
    std::string value;
    std::string name;
    const Icon* icon = nullptr;
};

struct ZoomItemSelectEvent {
    static constexpr EventName<ZoomItem> ITEM_SELECT{"itemSelect", Bubbles::YES};
};

} // namespace qb
