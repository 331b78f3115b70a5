#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// Applies the service's changes of users to the member lists of the store: accounts, workspaces and projects.
class UserController {
public:
    UserController() = delete;

    /// A "user" change record: "add", "change" or "remove", with `companyId`, `projectId` and `accountId` as texts
    /// of ids joined by ",".
    static void doAction(const Value& record);
    /// With an account, adds the user to the account alone; otherwise to the listed workspaces, their accounts, and
    /// those of the listed projects that lie in them.
    static void addUser(const Ref<User>& user, const std::vector<Id>& companyIds, const std::vector<Id>& projectIds,
                        const Ref<Account>& account = {});
    /// Without projects, from the workspaces and all their projects; with projects, from those alone.
    static void removeUser(const Ref<User>& user, const std::vector<Id>& companyIds, const std::vector<Id>& projectIds);
    static void removeUserFromAccount(const Ref<User>& user, const std::vector<Id>& accountIds);
    /// Copies a fetched profile onto the stored user.
    static void changeUser(const Ref<User>& fetched);
    static void reset();
};

} // namespace qb
