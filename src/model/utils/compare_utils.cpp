/*
 * Compares mixed list entries by name, online state and type. Two helpers read the name and state
 * from whichever object an entry holds, or from its record keys if it is none of the known types.
 * A sort of many entries can take `keyOf` once for each and compare the keys with `after`.
 */
#include "model/utils/compare_utils.h"

#include "model/messenger/abstract_group.h"
#include "model/places/place.h"
#include "model/users/user.h"

namespace qb {
namespace {

std::string nameOf(const Value& entry) {
    if (const Ref<User> user = entry.as<User>())
        return user->name();
    if (const Ref<AbstractGroup> group = entry.as<AbstractGroup>())
        return group->name;
    if (const Ref<Place> place = entry.as<Place>())
        return place->name();
    return entry["name"].text();
}

bool isOnline(const Value& entry) {
    if (const Ref<User> user = entry.as<User>())
        return user->online();
    if (const Ref<AbstractGroup> group = entry.as<AbstractGroup>())
        return group->online;
    return entry["online"].truthy();
}

} // namespace

bool CompareUtils::compareByName(const Value& a, const Value& b) {
    return compareIgnoringCase(nameOf(a), nameOf(b)) > 0;
}

// Equal states give false both ways, which leaves such entries in place in a stable sort.
bool CompareUtils::compareByStatus(const Value& a, const Value& b) {
    return !isOnline(a) && isOnline(b);
}

bool CompareUtils::compareByType(const Value& a, const Value& b) {
    return a.as<User>() && !b.as<User>();
}

CompareUtils::Key CompareUtils::keyOf(const Value& entry) {
    return {entry.as<User>() != nullptr, isOnline(entry), CaselessText(nameOf(entry))};
}

// The last of the stable passes weighs most, so type is tested first and name last. An offline
// "Ann" comes after an online "Bob", as status decides before the names are compared.
bool CompareUtils::after(const Key& a, const Key& b, bool byType) {
    if (byType && a.user != b.user)
        return a.user;
    if (a.online != b.online)
        return b.online;
    return a.name.compare(b.name) > 0;
}

} // namespace qb
