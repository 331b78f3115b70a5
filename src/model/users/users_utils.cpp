/*
 * Folds newly received users into the shared store, so that callers go on with the stored objects
 * and their observers.
 */
#include "model/users/users_utils.h"

#include "base/messenger.h"
#include "model/data_base.h"
#include "model/users/user.h"

namespace qb {

void UsersUtils::addAndReplaceUsers(Users& users) {
    // Taken by reference, because the assignment below must replace the entry in the caller's
    // list.
    for (Ref<User>& user : users) {
        if (const Ref<User> stored = DataBase::listedUser(user->id)) {
            user = stored;
            continue;
        }
        // Stored before the announcement, so listeners find him in the store.
        DataBase::users().push_back(user);
        Messenger::dispatchEvent(USER_STORED, user);
    }
}

void UsersUtils::updateUser(const Ref<User>& stored, const Ref<User>& changed) {
    // The setters announce even an unchanged value, so equal fields are skipped. The phone numbers
    // below are plain fields and announce nothing.
    const auto copy = [&](auto read, auto write) {
        if (std::invoke(read, stored) != std::invoke(read, changed))
            std::invoke(write, stored, std::invoke(read, changed));
    };
    copy(&User::name, &User::setName);
    copy(&User::firstname, &User::setFirstname);
    copy(&User::lastname, &User::setLastname);
    copy(&User::color, &User::setColor);
    copy(&User::userpic, &User::setUserpic);
    stored->mobilePhone = changed->mobilePhone;
    stored->officePhone = changed->officePhone;
    stored->homePhone = changed->homePhone;
}

} // namespace qb
