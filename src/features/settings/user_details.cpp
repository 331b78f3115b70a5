/*
 * Builds a card from a user record: the picture on the left, the texts on the right and, on the
 * own card, a sign-out button and a triangle on the top edge. The texts come first in build()
 * because their measured size becomes the card's size, which the own-card parts then read and
 * enlarge. The picture comes separately, from the cache or the network, and fades into a frame
 * that already stands. The window's close handler and the removal from the stage both lead to
 * close(), which unhooks itself from both before it empties the card.
 */
#include "features/settings/user_details.h"

#include "base/messenger.h"
#include "base/text.h"
#include "connections/hosts.h"
#include "features/transfers/images_cacher.h"
#include "model/events/event_type.h"
#include "model/places/place.h"
#include "model/selection.h"
#include "model/users/user.h"
#include "platform/display/display_event.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "platform/media/loader.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/app_times.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/busy_cursor.h"
#include "ui/windows/dialog.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double PICTURE_SIDE = 100;
constexpr double MARGIN = 10;
constexpr double NAME_SIZE = 17;
constexpr double DETAILS_SIZE = 12;
// The own card grows by 15 although the button is 24 high: the remaining 9 come out of the height
// above the former bottom margin.
constexpr double SIGN_OUT_ROOM = 15;
constexpr double SIGN_OUT_WIDTH = 90;
constexpr double SIGN_OUT_HEIGHT = 24;
constexpr double ARROW_HALF_WIDTH = 8;
constexpr double ARROW_HEIGHT = 8;
/// So that the pointer can travel from the name in the header down to the card without leaving it. It fills the gap
/// under the name, and no more, so that the name stays within reach.
constexpr double POINTER_BRIDGE = 10;
/// The colour of the window that holds the card, for the triangle that joins it to the name.
constexpr Color CARD_COLOR = AppColors::GRAY_4;

// The value comes from a function, not from a member pointer, because the role has to be worked
// out from the user's role word while the others are plain fields.
struct DetailRow {
    const char* label;
    std::string (*value)(const User&);
};

/// What a `User` answers for; the other keys of a contact record never reach a card.
const std::array<DetailRow, 5>& detailRows() {
    static const std::array<DetailRow, 5> rows{{
        {"email", [](const User& user) { return user.email; }},
        {"Office#", [](const User& user) { return user.officePhone; }},
        {"Mobile#", [](const User& user) { return user.mobilePhone; }},
        {"Home#", [](const User& user) { return user.homePhone; }},
        {"role", [](const User& user) { return getRoleLabel(user.roleWord()); }},
    }};
    return rows;
}

RichText line(std::string_view label, const std::string& value) {
    return rich("{}{}", colored(concat(label, ": "), AppColors::SECONDARY_TEXT), colored(value, AppColors::TEXT));
}

// A row whose value is empty gives no line, so a user without phones gets a shorter card. The
// group line depends only on whether there is a group.
std::vector<RichText> otherCardLines(const User& user) {
    std::vector<RichText> lines;
    if (user.group)
        lines.push_back(line("Group", user.group->name));
    for (const DetailRow& row : detailRows())
        if (const std::string value = row.value(user); !value.empty())
            lines.push_back(line(row.label, value));
    return lines;
}

// The role is taken from the place that is the current target, not from the user, so it can differ
// as the selection changes; without such a place the line is left out. The email line is there
// even when the address is empty.
std::vector<RichText> ownCardLines(const User& user) {
    std::vector<RichText> lines{line("email", user.email)};
    if (const Ref<Place> place = Selection::current().currentTarget())
        lines.push_back(line("role", toLowerCase(getRoleLabel(place->role))));
    return lines;
}

// The first line is taken as it is, so that the text does not begin with a line break: "a", "b"
// gives "a", then "a\nb". No lines give an empty text.
RichText joined(const std::vector<RichText>& lines) {
    RichText text;
    for (const RichText& each : lines)
        text = text.empty() ? each : rich("{}\n{}", text, each);
    return text;
}

// Uses nothing of the card, so the dialog can still call it after close() has emptied the card.
void signOut() {
    if (BusyCursor::initialized())
        BusyCursor::hide();
    Messenger::dispatchEvent(EventType::LOGOUT);
}

} // namespace

UserDetails::UserDetails(const Ref<User>& user, bool isLogout) : _user(user), _isLogoutForm(isLogout) {}

void UserDetails::build() {
    Container::build();
    _pictureFrame = add<Sprite>();
    _pictureFrame->setPosition(MARGIN, MARGIN);
    // The outline runs from -1 to 100 on both axes, just around a picture that is put at 0,0 with
    // a side of 100.
    _pictureFrame->graphics().lineStyle(1, AppColors::LINE).drawRect(-1, -1, PICTURE_SIDE + 1, PICTURE_SIDE + 1);
    buildTexts();
    if (_isLogoutForm)
        buildOwnCardParts();
    // Runs after the frame is made, because a default or cached picture is put into it within this
    // very call.
    requestPicture();
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &UserDetails::close);
}

// The name over the contact lines, a margin right of the picture; the card ends a margin beyond them.
void UserDetails::buildTexts() {
    const auto texts = add<VBox>();
    if (!_user->name().empty()) {
        const auto name = make<TextField>(AppFontNames::FREESET, NAME_SIZE, AppColors::TEXT, true);
        name->setText(_user->name());
        texts->addChild(name);
    }
    _details = make<TextField>(AppFontNames::ARIAL, DETAILS_SIZE, AppColors::TEXT);
    _details->setMultiline(true);
    _details->setSelectable(true);
    _details->setMouseWheelEnabled(false);
    _details->setHtmlText(joined(_isLogoutForm ? ownCardLines(*_user) : otherCardLines(*_user)));
    texts->addChild(_details);
    const Size measure = texts->preferredSize();
    texts->setSize(measure.width, measure.height);
    texts->setPosition(MARGIN + PICTURE_SIDE + MARGIN, MARGIN);
    // For texts of 180 by 60 the width is 120 + 180 + 10 = 310, and the height is 140, since 10 +
    // 60 + 10 = 80 is below the minimum.
    setSize(texts->x() + measure.width + MARGIN, std::max(MIN_HEIGHT, MARGIN + measure.height + MARGIN));
}

void UserDetails::buildOwnCardParts() {
    _signOut = add<Button>("Sign out");
    _signOut->setSize(SIGN_OUT_WIDTH, SIGN_OUT_HEIGHT);
    // Reckoned from the height before the card grows, so this must stay ahead of setSize(). With a
    // height of 140 the button stands at 140 - 10 + 15 - 24 = 121 and ends at 145, a margin above
    // the new bottom of 155.
    _signOut->setPosition(_width - MARGIN - SIGN_OUT_WIDTH, _height - MARGIN + SIGN_OUT_ROOM - SIGN_OUT_HEIGHT);
    _signOut->on(MouseEvent::CLICK, this, &UserDetails::askSignOut);
    setSize(_width, _height + SIGN_OUT_ROOM);

    _arrow = add<Sprite>();
    // Both shapes are drawn around x = 0 and above the card's top edge. The second fill is fully
    // transparent: it shows nothing and only gives the pointer something to rest on, over the
    // card's whole width.
    _arrow->graphics()
        .beginFill(CARD_COLOR)
        .drawPolygon({{-ARROW_HALF_WIDTH, 0}, {0, -ARROW_HEIGHT}, {ARROW_HALF_WIDTH, 0}})
        .endFill()
        .beginFill(CARD_COLOR, 0)
        .drawRect(-_width / 2, -POINTER_BRIDGE, _width, POINTER_BRIDGE);
    _arrow->setX(_width / 2);
}

// The window that held the card before loses its handler, so that closing it later cannot close a
// card that has moved on. A null window only detaches the card.
void UserDetails::setWindow(const Ref<Window>& window) {
    if (const Ref<Window> previous = this->window())
        previous->closeHanlder = {};
    IWindowContent::setWindow(window);
    if (window)
        window->closeHanlder = {this, &UserDetails::close};
}

// The listener goes first, because taking the window away can take the card off the stage and
// would enter this method again. The window's handler is cleared before its removal for the same
// reason. An empty `_user` afterwards tells showPicture() that the card is closed.
void UserDetails::close() {
    off(DisplayEvent::REMOVED_FROM_STAGE, this);
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
    if (const Ref<Window> window = this->window()) {
        window->closeHanlder = {};
        WindowManager::removeWindow(window);
    }
    IWindowContent::setWindow(nullptr);
    removeChildren();
    _user = nullptr;
}

void UserDetails::requestPicture() {
    if (_user->userpic().empty())
        return showPicture(make<IconImage>(IconAssets::ICON_USER_BLUE_CLASS), false);
    _pictureTag = Hosts::mediumUserpicUrl(_user->userpic());
    const Ref<DisplayObject> cached = ImagesCacher::getCopyImageByTag(_pictureTag);
    // The cache may hand out a copy that is still being read. This test has to precede the plain
    // `cached` one, which would put the unfinished loader into the frame.
    if (const auto reading = cached.as<Loader>()) {
        _loader = reading;
        _loader->on(Event::COMPLETE, this, &UserDetails::onCachedPicture);
        _loader->on(Loader::IO_ERROR, this, &UserDetails::onCachedPicture);
        return;
    }
    if (cached)
        return showPicture(cached, false);
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &UserDetails::onLoadedPicture);
    _loader->on(Loader::IO_ERROR, this, &UserDetails::onLoadedPicture);
    _loader->load(_pictureTag);
}

// A cached copy that cannot be read is as good as none: the default picture stands in, as for a failed load.
void UserDetails::onCachedPicture() {
    // Taking the loader out of the member first leaves close() nothing to close once the reading
    // has ended.
    const Ref<DisplayObject> picture = std::exchange(_loader, nullptr)->content();
    if (!picture)
        return showPicture(make<IconImage>(IconAssets::ICON_USER_BLUE_CLASS), false);
    showPicture(picture, false);
}

void UserDetails::onLoadedPicture() {
    const Ref<DisplayObject> picture = std::exchange(_loader, nullptr)->content();
    if (!picture)
        return showPicture(make<IconImage>(IconAssets::ICON_USER_BLUE_CLASS), false);
    showPicture(picture, true);
}

// `keep` is set only for a picture fresh from the network; a cached one is already stored, and the
// default icon must not be stored under the user's tag. Pictures other than icons are stretched to
// the square, whatever their proportions.
void UserDetails::showPicture(Ref<DisplayObject> picture, bool keep) {
    if (const auto icon = picture.as<IconImage>()) {
        icon->scaleToWidth(PICTURE_SIDE);
    } else {
        picture->setWidth(PICTURE_SIDE);
        picture->setHeight(PICTURE_SIDE);
    }
    _pictureFrame->addChild(picture);
    picture->setAlpha(0);
    Tween::to(picture, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    if (keep && _user)
        ImagesCacher::addImage(picture, _pictureTag);
}

// The dialog outlives the card, which usually closes as the pointer leaves it for the dialog.
void UserDetails::askSignOut() {
    Dialog::show("Do you want to Sign out?", &signOut);
}

} // namespace qb
