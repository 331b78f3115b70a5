// One piece of work on the store: a remote call, a channel operation or a step of the service's own.
#pragma once

#include "service/api/presence.h"
#include "service/mail.h"
#include "service/records/records.h"
#include "service/records/shared_records.h"
#include "service/refusal.h"
#include "service/site.h"
#include "service/store/access.h"
#include "service/store/database.h"
#include "service/store/sessions.h"

#include <functional>

namespace qb::service {

class Backend;
class LiveCalls;

/// Lives for one transaction. What it pushes is sent only after that has been committed.
class Call {
public:
    /// `db` is the writer or a reader, which the backend holds for this call alone.
    Call(Backend& backend, Database& db);
    Call(const Call&) = delete;

    Backend& backend;
    Database& db;
    const Access access;
    const Site& site;
    Presence& presence;
    LiveCalls& calls;
    /// As committed: a session that this call opens or ends is there once it is.
    const SessionTable& sessions;

    /// The gateway sets the cookie when a handler replaces this.
    Session session;
    std::vector<Value> arguments;
    /// What the method's `prepare` step found before the store was taken.
    Value prepared;
    /// The envelope of an answer that was not refused.
    int statusCode = 200;
    std::string statusMessage = "Ok";
    /// Fields that the envelope carries beside the answer's `data`.
    Value besideData;
    /// Set by the backend before the work begins.
    SharedStamps shared;

    /// Who calls. An argument that names the caller is never believed.
    Id user() const { return session.user; }

    /// Undefined beyond the last argument.
    const Value& operator[](std::size_t index) const;
    Id id(std::size_t index) const { return (*this)[index].toId(); }
    /// These refuse what is too long, blank or not finite. A name is trimmed and loses the characters that would
    /// reorder what others see of it; `what` is its label in the message.
    std::string text(std::size_t index, std::size_t longest = LONGEST_TEXT) const;
    std::string name(std::size_t index, const std::string& what, std::size_t longest = LONGEST_NAME) const;
    double number(std::size_t index) const;
    /// The most items that a list may hold anywhere in a call's arguments, as a server bounds a request by its size:
    /// above what a client sends in use (every occurrence of a series, every row of a gantt, every user that it knows,
    /// every place of an account). A handler whose items each cost a write keeps its work within the records that
    /// exist, so that a list of the longest size costs what the records it names cost. `requireShortLists` refuses the
    /// rest before the call's work begins.
    static constexpr std::size_t LONGEST_LIST = 10'000;

    /// The item, if it is of that kind and the caller has that right to it; otherwise the call is refused.
    Item require(Right right, Kind kind, Id item) const { return access.require(user(), right, kind, item); }
    Access::Granted requireWithRole(Right right, Kind kind, Id item) const {
        return access.requireWithRole(user(), right, kind, item);
    }
    /// `require` for each, in their order, with one walk for all of them.
    std::vector<Item> requireEach(Right right, Kind kind, const std::vector<Id>& ids,
                                  Access::Missing missing = Access::Missing::Refused) const {
        return access.requireEach(user(), right, kind, ids, missing);
    }
    Records records() const { return {db, site, user(), &shared}; }
    /// Everybody who may see the item, but the caller. Ask before removing it.
    std::vector<Id> others(const Item& item) const;

    /// A "serverNotifier" push with these fields, to those of the users who are online.
    void push(const std::vector<Id>& users, std::string_view notification, const Value& fields = {});
    /// As `push`, for news that may reach them a moment later, with what comes for them meanwhile in the same send.
    void pushSoon(const std::vector<Id>& users, std::string_view notification, const Value& fields);
    /// A "dataChangeNotifier" push.
    void pushChange(const std::vector<Id>& users, std::string_view type, const Value& data);
    /// Invokes an operation of the users' clients, without waiting for an answer.
    void invoke(const std::vector<Id>& users, const std::string& operation, const Value& argument);
    /// As `push`, for fields that nothing else holds, which are kept as they are where `push` copies them whole:
    /// the list of those online that greets each arrival of a crowd holds thousands of records.
    void pushOwn(const std::vector<Id>& users, std::string_view notification, Value&& fields);
    /// Runs, in order with the pushes, if the work is committed.
    void afterCommit(std::function<void()> step);
    /// Sent once the work is committed, so that no mail tells of what was undone. It is spooled before the answer.
    void mail(Mail mail);
    /// Has the stream rules asked again for everybody who is playing, once this call is over.
    void recheckPlayers() { _recheckPlayers = true; }

private:
    friend class Backend;
    static constexpr std::size_t LONGEST_TEXT = 65536;
    static constexpr std::size_t LONGEST_NAME = 255;

    /// Makes the pushes queued since the last step one step, which sends them together.
    void gatherPushes();

    std::vector<std::function<void()>> _afterCommit;
    std::vector<Presence::Push> _pushes;
    bool _recheckPlayers = false;
};

/// Refuses with 422 arguments of a method or channel operation that hold, at any depth, a list of more than
/// `Call::LONGEST_LIST` items. Every remote method and channel operation passes here before its work, so that no
/// handler bounds its lists itself.
void requireShortLists(const std::vector<Value>& arguments);

} // namespace qb::service
