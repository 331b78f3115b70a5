#pragma once

#include "platform/display/display_object.h"

#include <vector>

/// What a person in front of the screen can see, and reach with the pointer. Everything is in stage coordinates.
namespace qb::driver {

/// Every node that is neither hidden nor inside something hidden, the one in front first.
std::vector<Ref<DisplayObject>> showingNodes();

/// The part of `area` in which the screen would look different without the node. That takes in masks, clips, opacity
/// and whatever lies on top.
Rect visiblePart(DisplayObject& node, const Rect& area);

/// Whether a press at the point would go to the node, or to the control that it is a part of.
bool reaches(Point point, DisplayObject& node);
/// Such a point in the area, as near to its middle as can be.
std::optional<Point> pointReaching(DisplayObject& node, const Rect& area);

/// The gap between two rectangles, with the distance of their middles to settle ties.
double distance(const Rect& a, const Rect& b);

} // namespace qb::driver
