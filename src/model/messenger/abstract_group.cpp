#include "model/messenger/abstract_group.h"

#include "model/users/user.h"
#include "model/utils/array_utils.h"

namespace qb {

Users AbstractGroup::onlineUsers() const {
    return ArrayUtils::getElementsWith(users, &User::online, true);
}

} // namespace qb
