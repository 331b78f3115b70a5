/*
 * Lines up conference members' tiles in a horizontal box on a panel with a shaded upper half.
 * _avatars lists the same tiles as the box, so adding and removing must touch both.
 */
#include "features/messenger/widgets/avatars_panel.h"

#include "features/messenger/widgets/avatar.h"
#include "ui/core/app_colors.h"
#include "ui/core/h_box.h"

namespace qb {
namespace {

constexpr Size DEFAULT_SIZE{200, 92};
constexpr int FIRST_X = 10;
/// From one tile to the next.
constexpr int STEP = 74;
constexpr int TOP = 7;
constexpr double CORNER = 10;
constexpr Color FILL = AppColors::GRAY_3;

} // namespace

AvatarsPanel::AvatarsPanel() {
    _width = DEFAULT_SIZE.width;
    _height = DEFAULT_SIZE.height;
}

void AvatarsPanel::build() {
    Container::build();
    _row = add<HBox>();
    _row->setPadding(FIRST_X, TOP);
    // The box wants the space between tiles, not the step: 74 - 63 = 11.
    _row->setGap(STEP - static_cast<int>(Avatar::TILE.width));
}

Ref<Avatar> AvatarsPanel::addAvatar(const Ref<User>& user) {
    const auto avatar = _row->add<Avatar>(user);
    _avatars.push_back(avatar);
    return avatar;
}

void AvatarsPanel::removeAll() {
    // The list is emptied before the loop, which works on the old contents; each tile drops its
    // user and loader before it leaves the box.
    for (const Ref<Avatar>& avatar : std::exchange(_avatars, {})) {
        avatar->remove();
        _row->removeChild(avatar);
    }
}

void AvatarsPanel::draw() {
    _row->setSize(_width, _height);
    // Earlier shapes are cleared first, or repeated draws would pile up. The gradient ends in the
    // panel's own fill colour at half height, so the shaded part runs into the lower half without
    // an edge.
    graphics()
        .clear()
        .lineStyle(1, AppColors::LINE)
        .beginFill(FILL)
        .drawRoundRect(0, 0, _width, _height, CORNER)
        .endFill()
        .beginGradientFill(
            Gradient::vertical({2, 2, _width - 3, _height / 2}, {{AppColors::LINE, 1, 0}, {FILL, 1, 255}}))
        .drawRoundRect(2, 2, _width - 3, _height / 2, CORNER);
}

} // namespace qb
