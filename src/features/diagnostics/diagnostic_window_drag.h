#pragma once

namespace qb {

class DisplayObject;

/// Starts dragging one of the diagnostic windows, which keeps at least 40 pixels of it on the stage.
void dragKeepingOnStage(DisplayObject& window, double width, double height);

} // namespace qb
