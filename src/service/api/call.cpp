/*
 * Hands a handler its arguments, checked as they are read by position, and collects what is to
 * happen once its work is committed. Pushes queue in `_pushes`; a mail or another step first turns
 * those queued so far into one step of `_afterCommit`, which keeps everything in the order the
 * work asked for it. The queued steps capture `this`, so the call must outlive their running.
 */
#include "service/api/call.h"

#include "base/text.h"
#include "service/api/backend.h"

namespace qb::service {
namespace {

std::string limitedText(const Value& value, std::size_t longest) {
    std::string text = value.text();
    // Counted in characters, not bytes; a text of exactly `longest` passes.
    if (characterCount(text) > longest)
        throw Refusal::invalid(concat("The text is longer than ", longest, " characters."));
    return text;
}

// The push is sent after the commit, so it holds copies of its own of what the caller may change meanwhile, made as
// the notification is built rather than of the notification once built.
Value ownNotification(std::string_view name, const Value& fields) {
    Value record = Value::record({{"notification", name}});
    for (const auto& [key, value] : fields.fields())
        record.set(key, value.clone());
    return record;
}

} // namespace

const Site& Preparation::site() const {
    return backend.site();
}

std::string Preparation::text(std::size_t index, std::size_t longest) const {
    return limitedText(index < arguments.size() ? arguments[index] : Value(), longest);
}

// `access` is built from the member `db`, so `db` has to stay declared before it in the class.
Call::Call(Backend& owner, Database& store)
    : backend(owner), db(store), access(db, &owner._audiences), site(owner.site()), presence(owner._presence),
      calls(owner._calls), sessions(owner._sessions) {}

const Value& Call::operator[](std::size_t index) const {
    // Static because a reference to it is returned, which a local value would leave dangling.
    static const Value ABSENT;
    return index < arguments.size() ? arguments[index] : ABSENT;
}

std::string Call::text(std::size_t index, std::size_t longest) const {
    return limitedText((*this)[index], longest);
}

std::string Call::name(std::size_t index, const std::string& what, std::size_t longest) const {
    // The length is checked on the text as sent. Trimming comes last, so blanks laid bare by the
    // removed characters go too, and a name of nothing else ends up empty and is refused.
    std::string name = trimmed(withoutDirectionControls(text(index, longest)));
    if (name.empty())
        throw Refusal::invalid("Please enter " + what);
    return name;
}

void requireShortLists(const std::vector<Value>& arguments) {
    // The decoders keep what they give within a budget of the bytes received, a reference counted as a copy of what
    // it names, so this walk costs no more than reading them did.
    std::vector<const Value*> waiting;
    for (const Value& argument : arguments)
        waiting.push_back(&argument);
    // A stack on the heap instead of recursion, so deeply nested arguments cannot exhaust the
    // thread's own.
    while (!waiting.empty()) {
        const Value* value = waiting.back();
        waiting.pop_back();
        // A list of 10,000 passes and one of 10,001 is refused; the number of arguments itself is
        // not measured.
        if (value->size() > Call::LONGEST_LIST)
            throw Refusal::longList(Call::LONGEST_LIST);
        for (const Value& item : value->items())
            waiting.push_back(&item);
        for (const auto& [key, field] : value->fields())
            waiting.push_back(&field);
    }
}

double Call::number(std::size_t index) const {
    const double number = (*this)[index].toNumber();
    if (!std::isfinite(number))
        throw Refusal::invalid("A number was expected.");
    return number;
}

std::vector<Id> Call::others(const Item& item) const {
    std::vector<Id> users = access.audience(item);
    std::erase(users, user());
    return users;
}

void Call::push(const std::vector<Id>& users, std::string_view notification, const Value& fields) {
    _pushes.push_back({users, Presence::PUSH_OPERATION, ownNotification(notification, fields)});
}

void Call::pushSoon(const std::vector<Id>& users, std::string_view notification, const Value& fields) {
    _pushes.push_back({users, Presence::PUSH_OPERATION, ownNotification(notification, fields), true});
}

void Call::pushChange(const std::vector<Id>& users, std::string_view type, const Value& data) {
    _pushes.push_back(
        {users, Presence::PUSH_OPERATION,
         Value::record({{"notification", "dataChangeNotifier"}, {"type", type}, {"data", data.clone()}})});
}

void Call::invoke(const std::vector<Id>& users, const std::string& operation, const Value& argument) {
    _pushes.push_back({users, operation, argument.clone()});
}

void Call::pushOwn(const std::vector<Id>& users, std::string_view notification, Value&& fields) {
    _pushes.push_back({users, Presence::PUSH_OPERATION, Presence::notification(notification, fields)});
    // The caller's value is emptied, so that nothing can be changed through it in what was queued
    // without a copy.
    fields = Value();
}

void Call::afterCommit(std::function<void()> step) {
    // Push A, step S, push B: A becomes a step ahead of S, while B waits in `_pushes` for the next
    // gathering.
    gatherPushes();
    _afterCommit.push_back(std::move(step));
}

void Call::gatherPushes() {
    // The exchange leaves `_pushes` empty, so no push is sent twice.
    if (!_pushes.empty())
        _afterCommit.push_back([this, pushes = std::exchange(_pushes, {})] { presence.invoke(pushes); });
}

void Call::mail(Mail mail) {
    afterCommit([this, mail = std::move(mail)] { sendMail(site, mail); });
}

} // namespace qb::service
