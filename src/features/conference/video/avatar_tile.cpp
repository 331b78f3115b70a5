/*
 * Builds the parts that the tiles of the strip have in common and switches them between video and
 * picture. A derived constructor has to call `setVideo` before any selection, because
 * `showSelection` works on `_video`. The children are stacked in the order of adding: frame, card,
 * name, picture.
 */
#include "features/conference/video/avatar_tile.h"

#include "features/conference/video/avatar_picture.h"
#include "model/users/user.h"
#include "platform/display/shape.h"
#include "ui/core/container.h"
#include "ui/core/text_field.h"

namespace qb {

namespace {

constexpr double CARD_OFFSET = 5;
constexpr double VIDEO_OFFSET = 6;
constexpr double FRAME_EXTRA_WIDTH = 9;
constexpr double FRAME_EXTRA_HEIGHT = 26;
constexpr double FRAME_CORNER = 10;
constexpr double NAME_SIZE = 11;
constexpr double NAME_EXTRA_WIDTH = 10;
constexpr double NAME_HEIGHT = 20;
constexpr double NAME_GAP = 4;
constexpr Point PICTURE_AT{20, 10};

} // namespace

AvatarTile::AvatarTile(Ref<User> user) : _user(std::move(user)) {
    _frame = add<Shape>();
    // With its extras the frame measures 173 by 150. That takes in the card, which ends at 169 by
    // 129, and the lower edge of the name at 148.
    _frame->graphics()
        .lineStyle(1, AppColors::GRAY_2)
        .beginFill(AppColors::GRAY_5)
        .drawRoundRect(0, 0, AVATAR_WIDTH + FRAME_EXTRA_WIDTH, AVATAR_HEIGHT + FRAME_EXTRA_HEIGHT, FRAME_CORNER);
    _frame->setAlpha(0);
    _videoBackground = add<Shape>();
    _videoBackground->graphics()
        .beginFill(AppColors::CARD)
        .drawRect(CARD_OFFSET, CARD_OFFSET, AVATAR_WIDTH, AVATAR_HEIGHT);
    _name = add<TextField>(AppFontNames::ARIAL, NAME_SIZE, AppColors::TEXT, false, AutoSize::NONE);
    _name->setTextAlign(TextAlign::CENTER);
    _name->setMouseEnabled(false);
    _name->setWidth(AVATAR_WIDTH + NAME_EXTRA_WIDTH);
    _name->setHeight(NAME_HEIGHT);
    _name->setY(AVATAR_HEIGHT + NAME_GAP);
    _name->setText(_user ? _user->name() : std::string());
    _picture = add<AvatarPicture>(_user);
    _picture->setPosition(PICTURE_AT.x, PICTURE_AT.y);
    _picture->setVisible(false);
}

void AvatarTile::setVideo(const Ref<Container>& video) {
    _video = video;
    // Taking the name's index puts the video above the card but under the name and the picture.
    addChildAt(video, getChildIndex(_name));
    video->setPosition(VIDEO_OFFSET, VIDEO_OFFSET);
}

void AvatarTile::setNameColor(Color color) {
    _name->setColor(color);
}

void AvatarTile::setSelected(bool selected) {
    _selected = selected;
    showSelection(selected);
}

void AvatarTile::showSelection(bool selected) {
    _frame->setAlpha(selected ? 1 : 0);
    _video->setVisible(!selected);
    _picture->setVisible(selected);
}

void AvatarTile::remove() {
    // A picture still loading is called off first, or it could be added after the children are
    // gone.
    _picture->cancel();
    removeChildren();
}

} // namespace qb
