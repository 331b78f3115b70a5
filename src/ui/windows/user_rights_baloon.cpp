/*
 * Puts up a balloon about one user, with a picture to the left of the text. build() replaces the
 * balloon recorded in `shown`, then either sets the default picture at once or starts a loader and
 * stays invisible until it settles. Either way appear() comes last: it runs the base handler and
 * the slide, which addedToStageHandler() holds back while a loader exists.
 */
#include "ui/windows/user_rights_baloon.h"

#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "platform/media/loader.h"
#include "ui/assets/icon_assets.h"

namespace qb {

namespace {

constexpr double WIDTH = 250;
constexpr double PICTURE_SIDE = 100;

Weak<UserRightsBaloon> shown;

Ref<DisplayObject> defaultPicture() {
    const auto icon = make<IconImage>(IconAssets::USER_BLUE_HD);
    icon->scaleToWidth(PICTURE_SIDE);
    return icon;
}

} // namespace

Ref<UserRightsBaloon> UserRightsBaloon::lastBallon() {
    return shown.lock();
}

UserRightsBaloon::UserRightsBaloon(const Ref<User>& user, std::string pictureUrl)
    : Baloon(rich("<b>{}</b> does not have rights to view this project", colored(user->name(), user->color()))),
      _user(user), _pictureUrl(std::move(pictureUrl)) {
    _text->applyFormat({.align = TextAlign::LEFT});
    _text->setX(PICTURE_SIDE + 2 * PADDING);
}

void UserRightsBaloon::build() {
    Baloon::build();
    // Read before close(), which clears `shown`; appear() needs the answer later.
    _replacesAnother = bool(shown);
    if (shown)
        shown->close();
    shown = this;

    setSize(WIDTH, 0);
    // The picture is settled on before showBelowStage(), because addedToStageHandler() looks at
    // `_loader` to tell whether it must wait.
    if (_user->userpic().empty())
        setPicture(defaultPicture());
    else
        loadPicture();
    showBelowStage();
}

void UserRightsBaloon::removeUser(const Ref<User>& user) {
    if (user == _user)
        close();
}

void UserRightsBaloon::close() {
    // A balloon that is closed late must not wipe out the record of its successor.
    if (shown == this)
        shown = nullptr;
    _user = nullptr;
    removeFromParent();
}

void UserRightsBaloon::draw() {
    // However short the text, there is room for the picture and the padding above and below it.
    _height = std::max(_height, PICTURE_SIDE + 2 * PADDING);
    Baloon::draw();
}

void UserRightsBaloon::addedToStageHandler() {
    if (!_loader)
        appear();
}

void UserRightsBaloon::removedFromStageHandler() {
    Baloon::removedFromStageHandler();
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
}

void UserRightsBaloon::loadPicture() {
    setVisible(false);
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &UserRightsBaloon::onPictureSettled);
    _loader->on(Loader::IO_ERROR, this, &UserRightsBaloon::onPictureSettled);
    _loader->load(_pictureUrl);
}

void UserRightsBaloon::onPictureSettled() {
    // Success and failure both end here. `_loader` is emptied first, so a later removal finds
    // nothing to close; a load without content falls back to the default picture.
    const auto picture = std::exchange(_loader, nullptr)->content();
    if (picture) {
        picture->setWidth(PICTURE_SIDE);
        picture->setHeight(PICTURE_SIDE);
    }
    setPicture(picture ? picture : defaultPicture());
    setVisible(true);
    appear();
}

void UserRightsBaloon::setPicture(const Ref<DisplayObject>& picture) {
    addChild(picture)->setPosition(PADDING, PADDING);
}

void UserRightsBaloon::appear() {
    Baloon::addedToStageHandler();
    slideUp(_replacesAnother);
}

} // namespace qb
