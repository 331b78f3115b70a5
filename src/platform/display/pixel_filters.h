#pragma once

#include "platform/display/filters.h"

class QImage;

/// The pixel work behind filters.
namespace qb {

/// How far, in stage pixels, a pixel's influence spreads through these filters.
double reachOf(const Filters& filters);

/// Changes a premultiplied ARGB image, beyond whose edges everything counts as transparent.
void applyFilter(QImage& image, const Filter& filter, double pixelRatio);

} // namespace qb
