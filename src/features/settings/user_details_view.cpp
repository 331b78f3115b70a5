/*
 * Fills an opened row with a user's picture, when the record names one, and a column of labelled
 * values. build() decides once whether there is a picture frame, and that settles both the left
 * edge of the text and the least height. refreshFields() may run again later to rewrite the text
 * and height, while setWidth() lets the row set the width; both renew the clip rectangle, so the
 * crop follows the size.
 */
#include "features/settings/user_details_view.h"

#include "base/lists.h"
#include "base/text.h"
#include "connections/hosts.h"
#include "model/users/user.h"
#include "platform/media/loader.h"
#include "platform/tween/tween.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/app_times.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double DETAILS_SIZE = 11;
constexpr double PICTURE_GAP = 10;

// `key` is what the excluded names are compared with, and `label` is what the reader sees.
struct DetailRow {
    const char* key;
    const char* label;
    const std::string User::*value;
};

/// What a `User` answers for, without the role, which the row's page shows in its form.
constexpr std::array<DetailRow, 4> DETAIL_ROWS{{{"email", "email", &User::email},
                                                {"officePhone", "Office#", &User::officePhone},
                                                {"mobilePhone", "Mobile#", &User::mobilePhone},
                                                {"homePhone", "Home#", &User::homePhone}}};

RichText pair(std::string_view label, const std::string& value) {
    return rich("{}\n{}", colored(concat(label, ":"), AppColors::SECONDARY_TEXT), colored(value, AppColors::TEXT));
}

} // namespace

UserDetailsView::UserDetailsView(const Ref<User>& user, std::vector<std::string> excluded)
    : _user(user), _excluded(std::move(excluded)) {}

void UserDetailsView::build() {
    Container::build();
    if (!_user->userpic().empty()) {
        _pictureFrame = add<Sprite>();
        _pictureFrame->graphics().lineStyle(1, AppColors::LINE).drawRect(-1, -1, PICTURE_SIDE + 1, PICTURE_SIDE + 1);
        // The outline is drawn from -1, and the clip rectangle begins at 0; the shift by one keeps
        // the outline's left and top sides in view.
        _pictureFrame->setPosition(1, 1);
        loadPicture();
    }
    _details = add<TextField>(AppFontNames::ARIAL, DETAILS_SIZE, AppColors::TEXT);
    _details->setMultiline(true);
    _details->setSelectable(true);
    _details->setMouseWheelEnabled(false);
    _details->setX(textLeft());
    refreshFields();
    // A first width that fits the text, which is known only once refreshFields() has written it.
    setWidth(_details->x() + _details->width());
}

double UserDetailsView::textLeft() const {
    // 100 + 2 for the outline + 10 = 112 with a picture; without one the text starts at the edge.
    return _pictureFrame ? PICTURE_SIDE + 2 + PICTURE_GAP : 0;
}

void UserDetailsView::refreshFields() {
    // Before build() and after close() there is nothing to write to.
    if (!_user || !_details)
        return;
    RichText text;
    const auto append = [&](std::string_view label, const std::string& value) {
        if (!value.empty())
            text = text.empty() ? pair(label, value) : rich("{}\n{}", text, pair(label, value));
    };
    if (_user->group)
        append("Group", _user->group->name);
    for (const DetailRow& row : DETAIL_ROWS)
        if (!qb::contains(_excluded, std::string(row.key)))
            append(row.label, (*_user).*row.value);
    _details->setHtmlText(text);
    // Read after the new text is set, since the height follows from it. A text 60 high gives 101
    // beside a picture and 60 without one.
    const double textHeight = _details->height();
    setHeight(_pictureFrame ? std::max(LEAST_HEIGHT_WITH_PICTURE, textHeight) : textHeight);
    setClipRect(Rect{0, 0, _width, _height});
}

void UserDetailsView::setWidth(double width) {
    Container::setWidth(width);
    setClipRect(Rect{0, 0, _width, _height});
}

// Straight from the picture host: the row is short-lived, and its card keeps the cached copies.
void UserDetailsView::loadPicture() {
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &UserDetailsView::onPictureLoaded);
    _loader->on(Loader::IO_ERROR, this, &UserDetailsView::onPictureLoaded);
    _loader->load(Hosts::mediumUserpicUrl(_user->userpic()));
}

// A picture that fails leaves its place empty.
void UserDetailsView::onPictureLoaded() {
    const Ref<DisplayObject> picture = std::exchange(_loader, nullptr)->content();
    if (!picture || !_pictureFrame)
        return;
    picture->setWidth(PICTURE_SIDE);
    picture->setHeight(PICTURE_SIDE);
    _pictureFrame->addChild(picture);
    picture->setAlpha(0);
    Tween::to(picture, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
}

// The load is stopped before the members are emptied; refreshFields() then does nothing if it is
// called again.
void UserDetailsView::close() {
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
    removeChildren();
    _pictureFrame = nullptr;
    _details = nullptr;
    _user = nullptr;
    _excluded.clear();
}

} // namespace qb
