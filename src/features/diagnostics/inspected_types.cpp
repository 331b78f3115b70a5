/*
 * Tells the object inspector what it can read, write and call on the program's main types. For
 * each type a describing function appends named members, whose closures refer to the object
 * described, and `registerAll` ties these functions to their types. The database and the network
 * flags have no instance to describe, so they are offered as class objects with a member list of
 * their own. Some members read the object anew at each access, while those made with `constant`
 * keep the value they were given.
 */
#include "features/diagnostics/inspected_types.h"

#include "features/diagnostics/object_utils.h"
#include "features/workplace/workplace.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/place.h"
#include "model/users/user.h"
#include "platform/display/display_object.h"
#include "platform/display/sprite.h"

namespace qb {
namespace {

using Member = ObjectUtils::Member;
using Members = ObjectUtils::Members;

/// A field whose reader and writer are member functions of the object.
template <class T, class Get, class Set> Member field(T& object, std::string name, Get get, Set set) {
    // The closures hold a reference to the object and do not keep it alive, so a member must not
    // be used after its object has gone. Written values are turned into numbers first, which is
    // why this suits numeric fields; text and yes-or-no fields are spelled out with their own
    // setters below.
    return {.name = std::move(name),
            .get = [&object, get] { return Value((object.*get)()); },
            .set = [&object, set](const Value& value) { (object.*set)(value.toNumber()); }};
}

template <class T, class Get> Member readOnly(T& object, std::string name, Get get) {
    // Without `.set` the member has no writer. The getter is called at each read, so the value
    // shown is the current one.
    return {.name = std::move(name), .get = [&object, get] { return Value((object.*get)()); }};
}

Member constant(std::string name, Value value) {
    // The value is copied into the closure when the object is described. A later change of the
    // field shows only after the object is described again.
    return {.name = std::move(name), .get = [value = std::move(value)] { return value; }};
}

void describeDisplayObject(DisplayObject& object, Members& members) {
    // Written out by hand because `field` would turn the new name into a number.
    members.push_back({.name = "name",
                       .get = [&object] { return Value(object.name()); },
                       .set = [&object](const Value& value) { object.setName(value.text()); }});
    members.push_back(field(object, "x", &DisplayObject::x, &DisplayObject::setX));
    members.push_back(field(object, "y", &DisplayObject::y, &DisplayObject::setY));
    members.push_back(field(object, "width", &DisplayObject::width, &DisplayObject::setWidth));
    members.push_back(field(object, "height", &DisplayObject::height, &DisplayObject::setHeight));
    members.push_back(field(object, "scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX));
    members.push_back(field(object, "scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY));
    members.push_back(field(object, "rotation", &DisplayObject::rotation, &DisplayObject::setRotation));
    members.push_back(field(object, "alpha", &DisplayObject::alpha, &DisplayObject::setAlpha));
    members.push_back({.name = "visible",
                       .get = [&object] { return Value(object.visible()); },
                       .set = [&object](const Value& value) { object.setVisible(value.truthy()); }});
    members.push_back({.name = "mouseEnabled", .get = [&object] { return Value(object.mouseEnabled()); }});
    members.push_back({.name = "buttonMode", .get = [&object] { return Value(object.buttonMode()); }});
    members.push_back(readOnly(object, "toolTip", &DisplayObject::toolTip));
    // A masked field shows its bullets only.
    members.push_back(readOnly(object, "text", &DisplayObject::shownText));
    // Handed out as an object reference and not as text, so the value leads on to the parent
    // itself.
    members.push_back({.name = "parent", .get = [&object] { return Value(Ref<Object>(object.parent())); }});
    // An action in place of a value: the arguments are ignored, and the object leaves its parent
    // when the member is called.
    members.push_back({.name = "removeFromParent",
                       .call = [&object](const std::vector<std::string>&) { object.removeFromParent(); }});
}

// Adds just what concerns children; the position, size and other common members are in
// `describeDisplayObject`.
void describeSprite(Sprite& sprite, Members& members) {
    members.push_back({.name = "numChildren", .get = [&sprite] { return Value(sprite.numChildren()); }});
    members.push_back({.name = "children", .get = [&sprite] {
                           // The list is built at each read. It is a snapshot, so children added
                           // later are not in a list already handed out.
                           Value list = Value::list();
                           for (const Ref<DisplayObject>& child : sprite.children())
                               list.push(Value(child));
                           return list;
                       }});
}

void describeWorkplace(Workplace& workplace, Members& members) {
    members.push_back({.name = "operatingMenu", .get = [&workplace] { return Value(workplace.operatingMenu()); }});
    members.push_back({.name = "tabulator", .get = [&workplace] { return Value(workplace.tabulator()); }});
    members.push_back({.name = "liveMessenger", .get = [&workplace] { return Value(workplace.liveMessenger()); }});
}

// Mixes both kinds of member: the name and the new, changed and flag marks are asked for at each
// read, while the others are copied as the place is described. The number of users therefore stays
// as it was then, even if users join later.
void describePlace(Place& place, Members& members) {
    members.push_back(constant("id", Value(double(place.id))));
    members.push_back(readOnly(place, "name", &Place::name));
    members.push_back(constant("created", Value(place.created)));
    members.push_back(constant("creator", Value(place.creator)));
    members.push_back(constant("isCalendar", Value(place.isCalendar)));
    members.push_back(constant("isFile", Value(place.isFile)));
    members.push_back({.name = "isNew", .get = [&place] { return Value(place.isNew()); }});
    members.push_back({.name = "isChanged", .get = [&place] { return Value(place.isChanged()); }});
    members.push_back({.name = "isFlag", .get = [&place] { return Value(place.isFlag()); }});
    members.push_back(constant("numUsers", Value(double(place.users.size()))));
}

void describeAccount(Account& account, Members& members) {
    members.push_back(constant("timezone", Value(account.timezone)));
    // Gives the count alone, taken at the time of the description.
    members.push_back(constant("numCompanies", Value(double(account.companies.size()))));
}

// Apart from the name, which is read anew, these are copies of the user's fields. None has a
// writer, so a user cannot be changed through them.
void describeUser(User& user, Members& members) {
    members.push_back(constant("id", Value(double(user.id))));
    members.push_back(readOnly(user, "name", &User::name));
    members.push_back(constant("email", Value(user.email)));
    members.push_back(constant("company", Value(user.company)));
    members.push_back(constant("type", Value(user.type)));
}

// Copies the items of a container into a list value; an empty container gives an empty list.
template <class List> Value listOf(const List& items) {
    Value list = Value::list();
    for (const auto& item : items)
        list.push(Value(item));
    return list;
}

} // namespace

void inspected_types::registerAll() {
    // The static's initialiser runs at the first call only, so calling this again registers
    // nothing twice. A new type needs its describing function added to this block.
    static const bool registered = [] {
        ObjectUtils::registerType<DisplayObject>(describeDisplayObject);
        ObjectUtils::registerType<Sprite>(describeSprite);
        ObjectUtils::registerType<Workplace>(describeWorkplace);
        ObjectUtils::registerType<Place>(describePlace);
        ObjectUtils::registerType<Account>(describeAccount);
        ObjectUtils::registerType<User>(describeUser);
        return true;
    }();
    (void)registered;
}

Value inspected_types::dataBase() {
    // The getters capture nothing, as they go through static functions of `DataBase`; each read
    // therefore builds its list or record from what the database holds at that moment.
    return ObjectUtils::classObject("qb::DataBase", [] {
        return Members{{.name = "accounts", .get = [] { return listOf(DataBase::accounts()); }},
                       {.name = "companies", .get = [] { return listOf(DataBase::companies()); }},
                       {.name = "users", .get = [] { return listOf(DataBase::users()); }},
                       {.name = "friends", .get = [] { return listOf(DataBase::friends()); }},
                       {.name = "isFirstStart", .get = [] { return Value(DataBase::isFirstStart()); }},
                       {.name = "settings", .get = [] {
                            // The three settings are copied into a new record, so changing that
                            // record does not reach the database.
                            const DataBase::Settings& settings = DataBase::settings();
                            return Value::record({{"timestamp", Value(settings.timestamp)},
                                                  {"keyframes", Value(settings.keyframes)},
                                                  {"maxUploads", Value(settings.maxUploads)}});
                        }}};
    });
}

// Reads and writes the caller's own two variables through references, so both must live as long as
// the returned object is in use.
Value inspected_types::netSettings(bool& rtmfp, bool& rtmp) {
    const auto flag = [](std::string name, bool& value) {
        // A written value is reduced to true or false before it is stored.
        return Member{.name = std::move(name),
                      .get = [&value] { return Value(value); },
                      .set = [&value](const Value& written) { value = written.truthy(); }};
    };
    // `flag` is captured by copy because it is a local of this function, and the describing
    // closure must not depend on that. The references captured beside it lead to the caller's
    // variables and stay good after this function returns.
    return ObjectUtils::classObject("qb::NetSettings", [&rtmfp, &rtmp, flag] {
        return Members{flag("rtmfp", rtmfp), flag("rtmp", rtmp)};
    });
}

} // namespace qb
