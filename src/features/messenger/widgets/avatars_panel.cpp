#include "features/messenger/widgets/avatars_panel.h"

#include "features/messenger/widgets/avatar.h"
#include "ui/core/app_colors.h"

namespace qb {
namespace {

constexpr Size DEFAULT_SIZE{200, 92};
constexpr double FIRST_X = 10;
constexpr double STEP = 74;
constexpr double TOP = 7;
constexpr double CORNER = 10;
constexpr Color FILL = AppColors::GRAY_3;

} // namespace

AvatarsPanel::AvatarsPanel() {
    _width = DEFAULT_SIZE.width;
    _height = DEFAULT_SIZE.height;
}

Ref<Avatar> AvatarsPanel::addAvatar(const Ref<User>& user) {
    const auto avatar = add<Avatar>(user);
    avatar->setPosition(FIRST_X + STEP * static_cast<double>(_avatars.size()), TOP);
    _avatars.push_back(avatar);
    return avatar;
}

void AvatarsPanel::removeAll() {
    for (const Ref<Avatar>& avatar : std::exchange(_avatars, {})) {
        avatar->remove();
        removeChild(avatar);
    }
}

void AvatarsPanel::draw() {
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
