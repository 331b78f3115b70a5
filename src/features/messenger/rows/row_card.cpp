/*
 * Opens a window at the row's left edge, then moves it to its final place, because the position
 * depends on the window's own size.
 */
#include "features/messenger/rows/row_card.h"

#include "platform/display/stage.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr double CARD_GAP = 10;
constexpr double CARD_BOTTOM_MARGIN = 6;

} // namespace

Ref<Window> openRowCard(const Ref<DisplayObject>& content, const DisplayObject& row, double rowHeight) {
    const Point anchor = row.localToGlobal({0, rowHeight / 2});
    const Ref<Window> card = WindowManager::createWindowXY(
        content, anchor, {.showCloseButton = false, .lockPosition = true, .modal = false});
    const double lowest = Stage::instance().stageHeight() - CARD_BOTTOM_MARGIN - card->height();
    // On a stage 600 high a card of 200 may start at 394 at the lowest, so a row centred at 550
    // gets 394 instead of 450. The outer max wins for a card taller than the stage, which then
    // starts at 0.
    const double y = std::max(0.0, std::min(anchor.y - card->height() / 2, lowest));
    card->setPosition(std::round(anchor.x - CARD_GAP - card->width()), std::round(y));
    return card;
}

} // namespace qb
