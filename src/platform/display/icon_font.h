#pragma once

#include <QPainterPath>

#include <string_view>

/// The outlines of the embedded icon font.
namespace qb {

/// The glyph within the unit square. Throws for a name that the font lacks.
QPainterPath glyphOutline(std::string_view name);

} // namespace qb
