// Painting for nodes that bring their own pixels at just the size at which they are shown.
#pragma once

#include "base/geometry.h"

#include <QImage>

class QPainter;

namespace qb {

/// The device pixels that an area from the origin covers, reduced in proportion to at most `maxPixels`.
QSize deviceSize(const QPainter& painter, Size area, double maxPixels);

/// Copies the image pixel for pixel where it has the area's size on the device, and stretches it smoothly otherwise.
void paintFitted(QPainter& painter, const QImage& image, Size area);

} // namespace qb
