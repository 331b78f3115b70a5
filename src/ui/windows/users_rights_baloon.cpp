/*
 * Lists several users in one balloon and rewrites the text as they are removed. build() replaces
 * the balloon recorded in `shown`, fills in the names through update() and then shows itself.
 * removeUser() goes through update() again or, once the list is empty, through close().
 */
#include "ui/windows/users_rights_baloon.h"

#include "base/lists.h"
#include "model/users/user.h"

namespace qb {

namespace {
constexpr Size SIZE{250, 110};

Weak<UsersRightsBaloon> shown;
} // namespace

Ref<UsersRightsBaloon> UsersRightsBaloon::lastBallon() {
    return shown.lock();
}

UsersRightsBaloon::UsersRightsBaloon(std::vector<Ref<User>> users) : _users(std::move(users)) {
    _text->setTextAlign(TextAlign::LEFT);
}

void UsersRightsBaloon::build() {
    Baloon::build();
    // Taken before close() resets `shown`, for the slide in addedToStageHandler().
    _replacesAnother = bool(shown);
    if (shown)
        shown->close();
    shown = this;

    setWidth(SIZE.width);
    update();
    showBelowStage();
}

void UsersRightsBaloon::removeUser(const Ref<User>& user) {
    if (!removeFirst(_users, user))
        return;
    if (_users.empty())
        close();
    else
        update();
}

void UsersRightsBaloon::update() {
    RichText names;
    for (const auto& user : _users) {
        // The separator goes before each name but the first: two users give "A, B".
        if (!names.empty())
            names += ", ";
        names += colored(user->name(), user->color());
    }
    _text->setHtmlText(names + " does not have rights to view this project.");
    draw();
}

void UsersRightsBaloon::close() {
    if (shown == this)
        shown = nullptr;
    _users.clear();
    removeFromParent();
}

void UsersRightsBaloon::draw() {
    // Set to 110 before each base drawing, however many names there are.
    _height = SIZE.height;
    Baloon::draw();
}

void UsersRightsBaloon::addedToStageHandler() {
    Baloon::addedToStageHandler();
    slideUp(_replacesAnother);
}

} // namespace qb
