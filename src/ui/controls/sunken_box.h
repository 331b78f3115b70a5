#pragma once

#include "base/geometry.h"

namespace qb {

class Graphics;

/// The frame that input boxes share: dark along the left and top edges, light along the others.
void drawSunkenFrame(Graphics& graphics, Size size, double alpha = 1);
/// The same around the fill of an input box.
void drawSunkenBox(Graphics& graphics, Size size, double alpha = 1);
/// The same light falling on something that stands out.
void drawRaisedFrame(Graphics& graphics, Size size);

} // namespace qb
