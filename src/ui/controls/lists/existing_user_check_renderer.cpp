/*
 * Makes the check rows for a list of users, one for each distinct id, in the order of first
 * appearance.
 */
#include "ui/controls/lists/existing_user_check_renderer.h"

#include "model/users/user.h"

#include <algorithm>

namespace qb {

std::vector<Ref<ExistingUserCheckRenderer>> ExistingUserCheckRenderer::byEmail(const Users& users) {
    std::vector<Id> listed;
    std::vector<Ref<ExistingUserCheckRenderer>> rows;
    for (const Ref<User>& user : users) {
        // The id decides, not the address: two users with the same email both get a row.
        if (!user || std::ranges::find(listed, user->id) != listed.end())
            continue;
        listed.push_back(user->id);
        rows.push_back(make<ExistingUserCheckRenderer>(CheckItem{user->name(), Value(user->email)}));
    }
    return rows;
}

} // namespace qb
