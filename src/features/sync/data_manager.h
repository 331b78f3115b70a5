#pragma once

#include "model/fwd.h"

namespace qb {

class DataMenu;
class ModulesTabulator;
struct Responder;

/// Applies the service's pushes about the model to the store, the navigator and the open page, while a workplace
/// runs. It also holds what the controllers and several pages share: reloading the browser of FILES and the account
/// settings, the participants of a file, and a user's memberships in an account.
class DataManager {
public:
    DataManager() = delete;

    /// Starts listening, after stopping first when it runs already.
    static void init(const Ref<DataMenu>& menu, const Ref<ModulesTabulator>& tabulator);
    static void close();
    static bool initialized();

    /// Empty while stopped.
    static Ref<DataMenu> menu();
    static Ref<ModulesTabulator> tabulator();

    static void refreshAM();
    static void refreshThumbs(bool useAnimation = true);

    /// Adds a participant once. The signed-in user's own participation is also stored by the service.
    static void addUserToTaskResponders(const Ref<Task>& task, const Responder& responder);
    /// The selected file shows the user's new name and colour among its participants.
    static void changeResponderData(const Ref<User>& user);
    /// Applies the memberships that the user's `companies` list to every workspace of the account.
    static void syncUser(const Ref<User>& user, const Ref<Account>& account);
};

} // namespace qb
