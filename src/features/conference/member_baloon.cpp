/*
 * Keeps a member's balloon hidden until his portrait has settled, then runs the base class's stage
 * handling and slides it up. `appear` is reached from the portrait's COMPLETE or, when nothing is
 * loading, straight from `addedToStageHandler`.
 */
#include "features/conference/member_baloon.h"

#include "features/conference/windows/portrait.h"
#include "model/users/user.h"
#include "ui/assets/icon_assets.h"

namespace qb {

namespace {
constexpr double WIDTH = 250;
} // namespace

MemberBaloon::MemberBaloon(const Ref<User>& user, const RichText& text, TextAlign align)
    : Baloon(rich("<b>{}</b>{}", colored(user->name(), user->color()), text)),
      _portrait(add<Portrait>(user, IconAssets::USER_BLUE_HD)) {
    _portrait->setPosition(PADDING, PADDING);
    _portrait->on(Event::COMPLETE, this, &MemberBaloon::appear);
    _text->applyFormat({.align = align});
    _text->setX(Portrait::SIDE + 2 * PADDING);
}

void MemberBaloon::build() {
    Baloon::build();
    setSize(WIDTH, 0);
    setVisible(false);
    showBelowStage();
}

void MemberBaloon::draw() {
    // The height is first set to 0, so without this minimum a short text could leave the portrait
    // sticking out.
    _height = std::max(_height, Portrait::SIDE + 2 * PADDING);
    Baloon::draw();
}

// A host that takes the request and never answers would keep the balloon unseen for good.
void MemberBaloon::addedToStageHandler() {
    if (!_portrait->loading())
        return appear();
    _patience = delay(PICTURE_PATIENCE, {_portrait.get(), &Portrait::settleWithoutPicture});
}

void MemberBaloon::removedFromStageHandler() {
    Baloon::removedFromStageHandler();
    // Otherwise the timer could still fire for a balloon that has left the stage.
    _patience.cancel();
    _portrait->cancel();
}

void MemberBaloon::appear() {
    _patience.cancel();
    setVisible(true);
    Baloon::addedToStageHandler();
    slideUp();
}

} // namespace qb
