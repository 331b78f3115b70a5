/*
 * Turns the sizes of the window and the stage into the bounds of the window's top left corner
 * while it is dragged.
 */
#include "features/diagnostics/diagnostic_window_drag.h"

#include "platform/display/display_object.h"
#include "platform/display/stage.h"

namespace qb {
namespace {

constexpr double KEPT_INSIDE = 40;

} // namespace

void dragKeepingOnStage(DisplayObject& window, double width, double height) {
    const Stage& stage = Stage::instance();
    // For a window 260 wide on a stage 1000 wide, x runs from 40 - 260 = -220 to -220 + 1180 =
    // 960.
    window.startDrag(false,
                     Rect{KEPT_INSIDE - width, KEPT_INSIDE - height, stage.stageWidth() + width - 2 * KEPT_INSIDE,
                          stage.stageHeight() + height - 2 * KEPT_INSIDE});
}

} // namespace qb
