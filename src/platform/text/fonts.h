#pragma once

#include "platform/text/text_format.h"

class QFont;

/// The embedded fonts, by the names that the interface uses. What they lack (emoji, other scripts) comes from the
/// system.
namespace qb {

/// Names the system's own font.
inline constexpr const char* DEVICE_FONT = "device";

/// How far a font reaches above and below the baseline, in whole pixels.
struct FontExtent {
    double ascent = 0;
    double descent = 0;
};

/// Equal styles give the same object. An unknown name gives the body font.
const QFont& fontOf(const TextStyle& style, int magnification = 1);
FontExtent extentOf(const TextStyle& style);

} // namespace qb
