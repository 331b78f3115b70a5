#pragma once

#include "base/geometry.h"

#include <vector>

namespace qb {

/// Sets the bars of one day side by side where they overlap. They come with `y` and `height`, and get `x` and `width`
/// within the column. The day is sampled every quarter hour, so a smaller overlap may count for nothing.
void layOutOverlaps(std::vector<Rect>& bars, double columnX, double columnWidth);

} // namespace qb
