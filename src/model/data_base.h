#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "model/data_type.h"
#include "model/fwd.h"

namespace qb {

/// Everything that the signed-in user can see: filled at sign-in, patched during the session, emptied at its end.
///
/// The lists last as long as the process, so a screen may keep a reference to one, and whoever learns of a change
/// edits it in place. Accounts, workspaces and projects are kept in order with `sortByName`.
class DataBase {
public:
    DataBase() = delete;

    struct Settings {
        /// The service's time when it made the start-up record, in seconds.
        double timestamp = 0;
        /// The user's key-frame interval.
        int keyframes = 0;
        /// The uploads that may run at once.
        int maxUploads = 2;
    };

    /// Asks the service to give an account a zone, and sets the account's `timezone` and `offset` once it has.
    using TimezoneSaver = Callback<Ref<Account>, std::string>;

    /// Fills the store from the converted start-up record. Each owned account that has no zone yet goes to
    /// `saveTimezone` with the device's. Returns false, and leaves the store empty, when the record names no user.
    static bool setData(const Value& record, const TimezoneSaver& saveTimezone = {});
    /// Also forgets the signed-in user and the current `Selection`.
    static void clear();

    /// The start-up record and its messenger part, as they came.
    static const Value& data();
    static const Value& messenger();

    static Accounts& accounts();
    /// The workspaces of all accounts.
    static Companies& companies();
    static Users& users();
    static Users& friends();
    static Conversations& conversations();
    static Settings& settings();
    /// Whether an owned account had no zone yet when the store was filled.
    static bool isFirstStart();

    /// Lookups give an empty reference for an unknown id.
    static Ref<Account> getAccount(Id id);
    static Ref<Company> getCompany(Id id);
    static Ref<Project> getProject(Id id);
    static Ref<Task> getTask(Id id);
    /// The account, workspace, project or file of that level; none for any other type.
    static Ref<Place> getPlace(DataType type, Id id);
    /// The signed-in user for his own id, otherwise `listedUser`.
    static Ref<User> getUser(Id id);
    /// The entry of `users()`, which for the signed-in user is another object than `UserInfo::user()`.
    static Ref<User> listedUser(Id id);
    /// The signed-in user and, where the store lists him, his entry among the users, which his own contact row shows.
    /// A change of his own record is written to each.
    static Users ownRecords();
    /// The first account that the signed-in user owns.
    static Ref<Account> ownedAccount();
    /// Whether the signed-in user owns or administers one of the accounts.
    static bool administersAnAccount();
};

} // namespace qb
