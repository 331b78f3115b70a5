// Builds the records that clients convert into value objects, as one user sees them.
#pragma once

#include "base/value.h"
#include "service/records/shared_records.h"
#include "service/store/role.h"

#include <unordered_map>
#include <unordered_set>

namespace qb::service {

class Database;
class Row;
struct Item;
struct Site;

/// Member lists hold ids in the start-up record, and user records in a place that is fetched later.
enum class Members { AsIds, AsRecords };
/// A place that is fetched later holds the comments of each file, for its activity, with what they show of their
/// authors, but not their replies nor the comments of its other versions: opening a file fetches them all.
enum class Comments { WithReplies, OfFiles };

/// Checks no rights, but a place's record holds only the places inside it that the viewer may see.
/// Asking for an item that is gone refuses the call.
class Records {
public:
    /// The state of the threads that a key of the shared threads holds (`SharedRecords`): each version's own, which
    /// a change of any of its comments moves on (`thread_states`).
    static constexpr std::string_view THREADS_STATE = "SELECT state FROM thread_states WHERE version_id = ? >> 2";
    /// The state of the drawings that a key of the shared drawings holds: each board's own (`drawing_states`).
    static constexpr std::string_view DRAWINGS_STATE = "SELECT state FROM drawing_states WHERE board_id = ? >> 2";
    /// The state of the participants that a key of the shared participants holds: each file's own
    /// (`responder_states`).
    static constexpr std::string_view RESPONDERS_STATE = "SELECT state FROM responder_states WHERE task_id = ? >> 2";
    /// The state of the members that a key of the shared members holds: each place's own (`member_states`).
    static constexpr std::string_view MEMBERS_STATE = "SELECT state FROM member_states WHERE place_id = ? >> 2";

    /// With `shared`, users' records and threads come from those that other calls have built for the same state.
    Records(Database& db, const Site& site, Id viewer, const SharedStamps* shared = nullptr)
        : _db(db), _site(site), _viewer(viewer), _shared(shared) {}

    /// The viewer's own record has his settings too.
    Value user(Id id) const;
    /// Their records in that order, read at once.
    Value users(const std::vector<Id>& ids) const;
    /// With the user's `role`, `group` and `companies` in that account.
    Value accountUser(Id id, Id account) const;
    Value groups(Id account) const;

    Value accounts() const;
    Value account(Id id, Members members = Members::AsRecords) const;
    Value company(Id id, Members members = Members::AsRecords, Comments comments = Comments::WithReplies) const;
    Value project(Id id, Members members = Members::AsRecords, Comments comments = Comments::WithReplies) const;

    Value task(Id id) const;
    /// For an item that the call has already found.
    Value task(const Item& item) const;
    /// For an item that the call has already checked, with the viewer's role there that the check read.
    Value task(const Item& item, Role role) const;
    Value media(Id id) const;
    /// With its replies. A comment shows of its author only what a client reads of him there: his id, name and colour.
    Value comment(Id id) const;
    /// The address of the picture of a file item's media, or null.
    Value preview(Id media) const;
    /// The same for each of those viewers, in their order, the media read once.
    std::vector<Value> previews(Id media, const std::vector<Id>& viewers) const;
    /// The address of a file of the media in that row (its id and "token"), as the viewer may fetch it.
    std::string mediaUrl(const Row& media, const std::string& name) const;

    Value note(Id id) const;
    Value arrow(Id id) const;
    /// Sets `drawings`, `arrows` and `notes` of a record: each a record from frame to list.
    void addAnnotations(Value& record, Id board) const;

private:
    /// The columns of `users` that a user's record shows, which leave out his secrets and his session's state.
    static constexpr std::string_view USER_COLUMNS =
        "users.id, users.name, users.first_name, users.last_name, users.email, users.color, users.created, "
        "users.is_invited, users.userpic, users.phone_mobile, users.phone_work, users.phone_home, "
        "users.display_media_type, users.email_notifications_type, users.start_directory";

    Value user(const Row& row) const;
    const Value& knownUser(Id id) const;
    /// A record that other answers share, or nothing; one that this answer holds already comes as a copy. Threads
    /// (`comments`) come the same way.
    std::optional<Value> sharedUser(Id id) const;
    /// Builds the record and offers it to the calls that read the same state of the users.
    Value sharedUser(const Row& row) const;
    /// The records of members, in the order of `ids`, read in one query where none is shared; undefined for an id
    /// that has no user.
    std::vector<Value> memberRecords(const std::vector<Id>& ids) const;
    Value item(const Row& row) const;
    Value place(const Row& row, Members members) const;
    /// The records of a place's members, those that other answers share, the viewer's own in his place.
    Value sharedMembers(Id place) const;
    Value task(const Row& row, Role role, Comments comments = Comments::WithReplies) const;
    Value media(const Row& row, Id task) const;
    /// A version's threads, shared as records of users are.
    Value comments(Id parent, Comments depth = Comments::WithReplies) const;
    /// A board's strokes, frame by frame, shared as threads are.
    Value drawings(Id board) const;
    /// A file's participants, in the order they came, shared as threads are.
    Value responders(Id task) const;
    /// The record that `stamp` keeps under `key`, or `build`'s: the first that an answer holds is the shared one, the
    /// second a shared copy (`key | 1`), any later one a copy of its own.
    template <class Build> Value sharedRecord(const SharedRecords::Stamp& stamp, std::uint64_t key, Build build) const;
    /// The same for a record that grows by the rows added to its tables: `grow(kept, extent)` builds it from `kept`,
    /// which it leaves as it is, or from nothing, with the rows after `extent.last`, and moves that on; `removals()`
    /// reads the key's count of removals, and a kept record grows only while that count is as it was. With `alike`,
    /// `grow` adds what it adds to the kept one's size (`Extent::size`), and a record grown from one that holds any has
    /// the fields' names of the kept one, in the same order, as every comment's record has the same fields.
    template <class Removals, class Grow>
    Value grownRecord(const SharedRecords::Stamp& stamp, std::uint64_t key, Removals removals, Grow grow,
                      bool alike = false) const;
    /// All of them, read whole; the last comment that they show in `extent`, if given.
    Value threads(Id parent, Comments depth, SharedRecords::Extent* extent) const;
    /// A version's threads kept from an earlier state of them, with the comments added since.
    Value grownThreads(const Value& kept, Id parent, Comments depth, SharedRecords::Extent& extent) const;
    /// The comments of `rows`, in the order of their ids, in threads on `parent` grown from `kept`; the last in
    /// `extent`, and what they add to its size where that is known.
    Value placed(const Value& kept, Id parent, const std::vector<Row>& rows, SharedRecords::Extent& extent) const;
    Value preview(const Row& content) const;
    Value note(const Row& row) const;
    Value arrow(const Row& row) const;
    Value accessList(Id user, Id account) const;
    void addCloudLinks(Value& record) const;
    std::vector<Id> visibleChildren(Id place, std::string_view kind) const;
    static void inheritMarks(Value& record, const Value& children);
    static Row existing(std::optional<Row> row);

    Database& _db;
    const Site& _site;
    Id _viewer;
    const SharedStamps* _shared;
    /// The records of the users met so far, by id.
    mutable std::unordered_map<Id, Value> _users;
    /// Those of the shared records and threads that this answer holds.
    mutable std::unordered_set<Id> _sharedHeld;
    /// How often this answer holds each of the shared threads and drawings, by key.
    mutable std::unordered_map<const SharedRecords*, std::unordered_map<std::uint64_t, int>> _recordsHeld;
    /// What the first of each growing record that this answer built or grew shows, by key, for its copy.
    mutable std::unordered_map<const SharedRecords*, std::unordered_map<std::uint64_t, SharedRecords::Extent>>
        _grownFirst;
};

} // namespace qb::service
