/*
 * Builds a member's tile and keeps it in step with the user's online state. The name appears at
 * once, while the picture is loaded separately and fades in when it arrives. Both the user's
 * "online" event and the picture's arrival lead to applyOnline, and remove cuts the ties to the
 * user and the loader.
 */
#include "features/messenger/widgets/avatar.h"

#include "connections/hosts.h"
#include "model/users/user.h"
#include "platform/media/loader.h"
#include "platform/tween/tween.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/app_times.h"
#include "ui/core/name_label.h"

namespace qb {
namespace {

constexpr double CORNER = 10;
constexpr Color BORDER = AppColors::GRAY_2;
constexpr Color FILL = AppColors::GRAY_5;
// The frame ends at 4 + 54 = 58, where the name box begins, and that box ends at 78, the tile's
// height.
constexpr Rect FRAME{5, 4, 54, 54};
constexpr double PICTURE_SIDE = 52;
constexpr Rect NAME_BOX{0, 58, 64, 20};
constexpr double INACTIVE_ALPHA = 0.5;

} // namespace

Avatar::Avatar(const Ref<User>& user) : _user(user) {}

void Avatar::build() {
    Container::build();
    setSize(TILE.width, TILE.height);
    _background = add<Container>();
    _background->graphics().lineStyle(1, BORDER).beginFill(FILL).drawRoundRect(0, 0, TILE.width, TILE.height, CORNER);
    // Kept transparent until setSelected shows it, so selection needs no redrawing.
    _background->setAlpha(0);
    _frame = add<Container>();
    _frame->setPosition(FRAME.x, FRAME.y);
    _frame->graphics().beginFill(AppColors::CARD).drawRoundRect(0, 0, FRAME.width, FRAME.height, CORNER);
    _name = add<NameLabel>(AppFontNames::ARIAL, 11, AppColors::TEXT, false, AutoSize::NONE);
    _name->setTextAlign(TextAlign::CENTER);
    _name->setPosition(NAME_BOX.x, NAME_BOX.y);
    _name->setWidth(NAME_BOX.width);
    _name->setHeight(NAME_BOX.height);
    _name->setMouseEnabled(false);
    _name->setText(_user->name());
    _user->addHandler(this, &Avatar::applyOnline, "online");
    // The handler reports later changes, so the present state is applied by hand.
    applyOnline();
    // A user without a picture keeps the empty frame, and no loader is made.
    if (_user->userpic().empty())
        return;
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &Avatar::onPicture);
    _loader->load(Hosts::mediumUserpicUrl(_user->userpic()));
}

void Avatar::onPicture() {
    // Gives up the loader, so a later remove has nothing to close; the content may be null, and
    // then the frame stays empty.
    _picture = std::exchange(_loader, nullptr)->content();
    if (!_picture)
        return;
    _frame->addChild(_picture);
    // A picture of 52 set in by 1 leaves a one-pixel rim inside the frame of 54.
    _picture->setPosition(1, 1);
    _picture->setWidth(PICTURE_SIDE);
    _picture->setHeight(PICTURE_SIDE);
    _frame->setClipRect(Rect{0, 0, FRAME.width, FRAME.height});
    _picture->setAlpha(0);
    Tween::to(_picture, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    // The earlier call could set just the name's colour; now that the picture exists, it turns
    // grey if the user is offline.
    applyOnline();
}

void Avatar::applyOnline() {
    if (!_user)
        return;
    _name->setTextColor(_user->online() ? _user->color() : AppColors::TEXT);
    if (_picture)
        _picture->setFilters(_user->online() ? Filters{} : Filters{ColorMatrixFilter::grey()});
}

void Avatar::setActive(bool active) {
    _active = active;
    setAlpha(active ? 1 : INACTIVE_ALPHA);
}

void Avatar::setSelected(bool selected) {
    _selected = selected;
    _background->setAlpha(selected ? 1 : 0);
}

// Closes a load still under way and unsubscribes from the user before letting go of it. Afterwards
// user() is null, and a second call does nothing.
void Avatar::remove() {
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
    if (_user)
        _user->removeHandlers(this);
    _user = nullptr;
}

} // namespace qb
