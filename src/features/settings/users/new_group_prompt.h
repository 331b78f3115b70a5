#pragma once

#include "base/callback.h"
#include "model/fwd.h"
#include "model/users/account_group.h"

namespace qb {

class Window;

/// Asks for the name of a new group of an account and has the service make it. The group is filed among the account's
/// groups, which stay in name order, before `onAdded` hears of it; a refusal is shown.
class NewGroupPrompt {
public:
    NewGroupPrompt() = delete;

    /// Nothing is made once the owner of `onAdded` is gone. Gives the prompt's window, so that a screen that closes
    /// can take it away; none without an account.
    static Ref<Window> show(const Ref<Account>& account, const Callback<const AccountGroup&>& onAdded);
};

} // namespace qb
