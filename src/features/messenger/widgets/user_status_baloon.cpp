/*
 * Tells of a user's presence in a balloon with a picture beside the text. Without a userpic the
 * icon goes in and the balloon is shown at once; otherwise it goes on the layer invisible, and the
 * load's end, its failure or the patience timer leads to onPicture, which fills it in and lets it
 * come in. While _loader is set, a load is still pending.
 */
#include "features/messenger/widgets/user_status_baloon.h"

#include "connections/hosts.h"
#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "platform/media/loader.h"
#include "ui/assets/icon_assets.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {
namespace {

constexpr double WIDTH = 250;
constexpr double PICTURE_SIDE = 100;

RichText statusText(const User& user, bool online) {
    const RichText name = online ? colored(user.name(), user.color()) : escaped(user.name());
    return rich("<b>{}</b>\n\n is now {}", name, online ? "online" : "offline");
}

// In place of a user's picture: of one who has none, or whose picture could not be loaded.
Ref<DisplayObject> userIcon(bool online) {
    return make<IconImage>(online ? IconAssets::ICON_USER_BLUE_CLASS : IconAssets::ICON_USER_GRAY_CLASS);
}

} // namespace

// The text is made from the user before _user is set, so the user must not be null.
UserStatusBaloon::UserStatusBaloon(const Ref<User>& user, bool online, Entrance entrance, double delay)
    : Baloon(statusText(*user, online), delay), _user(user), _online(online), _entrance(entrance) {}

UserStatusBaloon::UserStatusBaloon(const Ref<User>& user) : UserStatusBaloon(user, user->online()) {}

void UserStatusBaloon::build() {
    Baloon::build();
    setWidth(WIDTH);
    if (_user->userpic().empty()) {
        showPicture(userIcon(_online));
        return showBelowStage();
    }
    setVisible(false);
    PopUpManager::showPopUp(this);
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &UserStatusBaloon::onPicture);
    _loader->on(Loader::IO_ERROR, this, &UserStatusBaloon::onPicture);
    _loader->load(Hosts::mediumUserpicUrl(_user->userpic()));
    _patience = delay(PICTURE_PATIENCE, {this, &UserStatusBaloon::onPictureLate});
}

void UserStatusBaloon::hide() {
    Baloon::hide();
    // The handler is taken out before it is called, so a second hide does not report again.
    if (const auto handler = std::exchange(leaving, nullptr))
        handler();
}

void UserStatusBaloon::onPicture() {
    _patience.cancel();
    // Emptying _loader here tells onPictureLate and removedFromStageHandler that nothing is
    // pending; success and failure differ only in whether there is content.
    Ref<DisplayObject> picture = std::exchange(_loader, nullptr)->content();
    if (picture) {
        picture->setWidth(PICTURE_SIDE);
        picture->setHeight(PICTURE_SIDE);
        if (!_online)
            picture->setFilters({ColorMatrixFilter::grey()});
    } else {
        picture = userIcon(_online);
    }
    showPicture(picture);
    comeIn();
}

// A host that takes the request and never answers would keep the balloon unseen for good, in front of the others.
void UserStatusBaloon::onPictureLate() {
    if (!_loader)
        return;
    _loader->close();
    onPicture();
}

void UserStatusBaloon::showPicture(const Ref<DisplayObject>& picture) {
    _picture = picture;
    if (const auto icon = picture.as<IconImage>())
        icon->scaleToWidth(PICTURE_SIDE);
    addChild(picture);
    picture->setPosition(PADDING, PADDING);
    // The text starts right of the picture, so the picture must have its final width by now: 100
    // plus a padding on either side.
    _text->setX(PADDING + picture->width() + PADDING);
    draw();
}

void UserStatusBaloon::comeIn() {
    moveBelowStage();
    setVisible(true);
    // The call made when the balloon went on the layer returned early because it was invisible, so
    // it is repeated here, after setVisible.
    addedToStageHandler();
    // Called through a copy, so that the handler may clear or replace cameIn while it runs.
    if (const auto handler = cameIn)
        handler();
}

// One that waits for its picture is on the layer unseen, and comes in once the picture is there.
void UserStatusBaloon::addedToStageHandler() {
    if (!visible())
        return;
    Baloon::addedToStageHandler();
    slideUp(_entrance == AT_ONCE);
}

void UserStatusBaloon::draw() {
    // Raised before the base class draws; a text taller than the picture and its paddings keeps
    // its own height.
    if (_picture)
        _height = std::max(_height, _picture->height() + 2 * PADDING);
    Baloon::draw();
}

void UserStatusBaloon::removedFromStageHandler() {
    Baloon::removedFromStageHandler();
    _patience.cancel();
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
}

} // namespace qb
