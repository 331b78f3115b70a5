/*
 * Draws named laser dots that remove themselves. An item stays in the static registry until its
 * delayed call runs; each position set through setX() or setY() restarts that delay, so a pointer
 * that keeps moving stays. make() lists an item without putting it on a board, so the caller has
 * to add it as a child.
 */
#include "features/viewers/drawing/drawing_board_laser_item.h"

#include "platform/display/shape.h"
#include "platform/tween/tween.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double DOT_RADIUS = 5;
constexpr double GLOW = 4;
constexpr double LABEL_GAP = 20;
constexpr double LABEL_SIZE = 12;
constexpr double LIFETIME_MS = 4000;
constexpr double GLIDE_SECONDS = 0.25;

std::vector<Ref<DrawingBoardLaserItem>>& registry() {
    static std::vector<Ref<DrawingBoardLaserItem>> items;
    return items;
}

} // namespace

Ref<Shape> makeLaserDot(Color color) {
    auto dot = qb::make<Shape>();
    dot->graphics().beginFill(color).drawCircle(0, 0, DOT_RADIUS).endFill();
    dot->setFilters({BlurFilter{GLOW, GLOW}});
    dot->setCacheAsBitmap(true);
    dot->setMouseEnabled(false);
    return dot;
}

DrawingBoardLaserItem::DrawingBoardLaserItem(std::string nick, Color color) : nick(std::move(nick)), color(color) {}

Ref<DrawingBoardLaserItem> DrawingBoardLaserItem::find(const std::string& nick, Color color) {
    const auto found =
        std::ranges::find_if(registry(), [&](const auto& item) { return item->nick == nick && item->color == color; });
    return found == registry().end() ? nullptr : *found;
}

// Does not look for an item of the same name and colour: call find() first, or the list holds two
// and find() returns the earlier.
Ref<DrawingBoardLaserItem> DrawingBoardLaserItem::make(const std::string& nick, Color color) {
    auto item = qb::make<DrawingBoardLaserItem>(nick, color);
    registry().push_back(item);
    return item;
}

const std::vector<Ref<DrawingBoardLaserItem>>& DrawingBoardLaserItem::items() {
    return registry();
}

void DrawingBoardLaserItem::build() {
    setMouseEnabled(false);
    setMouseChildren(false);
    addChild(makeLaserDot(color));
    const auto label = add<TextField>(AppFontNames::ARIAL, LABEL_SIZE, color);
    label->setText(nick);
    // Half the height upwards centres the name on the dot's middle: a label 14 high starts at y =
    // -7.
    label->setPosition(LABEL_GAP, -label->height() / 2);
    fade();
}

void DrawingBoardLaserItem::setX(double x) {
    Sprite::setX(x);
    fade();
}

void DrawingBoardLaserItem::setY(double y) {
    Sprite::setY(y);
    fade();
}

void DrawingBoardLaserItem::glideTo(Point to) {
    Tween::to(this, GLIDE_SECONDS).x(to.x).y(to.y).ease(Ease::LINEAR);
}

void DrawingBoardLaserItem::fade() {
    _expiry.cancel();
    _expiry = delay(LIFETIME_MS, {this, &DrawingBoardLaserItem::expire});
}

void DrawingBoardLaserItem::expire() {
    // Leaves the board while the registry's reference still keeps the item alive; that reference
    // may be the last one.
    removeFromParent();
    std::erase_if(registry(), [this](const auto& item) { return item.get() == this; });
}

} // namespace qb
