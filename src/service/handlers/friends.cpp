// The signed-in user's friends, whom he keeps in his contact list whatever place he looks at.
#include "service/api/backend.h"
#include "service/handlers/handlers.h"
#include "service/store/users.h"

namespace qb::service {
namespace {

Value befriend(Call& call) {
    const Id friendId = call.id(0);
    if (friendId == call.user() || !call.access.knows(call.user(), friendId))
        throw Refusal::forbidden();
    call.db.run("INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?, ?)", call.user(), friendId);
    return call.records().user(friendId);
}

// Either side ends the friendship for both: what one of them made, the other could not otherwise undo.
Value unfriend(Call& call) {
    endFriendship(call.db, call.user(), call.id(0));
    return {};
}

} // namespace

void addFriendHandlers(Api& api) {
    api.method("Service_User.addFriend", befriend);
    api.method("Service_User.deleteFriend", unfriend);
}

} // namespace qb::service
