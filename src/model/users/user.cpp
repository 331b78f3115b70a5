/*
 * Builds a user from a service record, holds his live state and announces changes to it. Most
 * setters go through `write`, which stores the value before it dispatches the field's name, so
 * observers read the new state. Two differ: a role change is silent, and a display type change
 * goes out on the message bus. `toRecord` turns the profile and memberships back into a record.
 */
#include "model/users/user.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "model/data_type.h"
#include "model/record_fields.h"
#include "model/wire_words.h"

namespace qb {
namespace {

constexpr WireWord<DisplayMediaType> DISPLAY_TYPES[] = {{DisplayMediaType::TIME_CODE, "0"},
                                                        {DisplayMediaType::FRAME_NUMBER, "1"}};

} // namespace

std::string_view wireWord(DisplayMediaType type) {
    return wordIn(DISPLAY_TYPES, type);
}

// Members are initialized in the header's order, whatever the order here, so `_roleWord` must stay
// declared above `_role`, which is derived from it. The e-mail code is read twice because an
// unknown one becomes the disabled choice, and the flag alone shows that nothing was chosen.
User::User(const Value& record)
    : id(record["id"].toId()), email(record["email"].text()), company(record["company"].text()),
      created(record["created"].text()), creator(nameField(record, "creator")), type(record["type"].text()),
      mobilePhone(record["phone_mobile"].text()), officePhone(record["phone_work"].text()),
      homePhone(record["phone_home"].text()),
      companies(mapped(itemsField(record, "companies"), CompanyAccess::fromRecord)),
      projects(mapped(itemsField(record, "projects"), ProjectAccess::fromRecord)),
      rtmfpAvailable(record["rtmfpAvailable"].truthy()), is_dropbox_set(record["is_dropbox_set"].truthy()),
      is_box_set(record["is_box_set"].truthy()), dropboxGrantUrl(record["dropboxGrantUrl"].text()),
      start_directory(record["start_directory"].text()), _name(nameField(record, "name")),
      _firstname(nameField(record, "first_name")), _lastname(nameField(record, "last_name")),
      _userpic(record["userpic"].text()), _color(record["color"].toUint()), _online(record["online"].truthy()),
      _message(record["message"].truthy()), _call(record["call"].truthy()), _roleWord(record["role"].text()),
      _role(toUserRole(_roleWord)), _displayMediaType(valueIn(DISPLAY_TYPES, record["display_media_type"].text())),
      _emailNotificationsType(toEmailNotificationsType(record["email_notifications_type"].text())),
      _hasEmailNotificationsType(isEmailNotificationsCode(record["email_notifications_type"].text())) {
    // Without a group record the optional stays empty, and `toRecord` then writes null.
    if (record["group"].isRecord())
        group = AccountGroup::fromRecord(record["group"]);
}

// Goes through the normal constructor, so the other fields get whatever it makes of absent keys.
Ref<User> User::bare(Id id, Color color) {
    return make<User>(Value::record({{"id", id}, {"color", color}}));
}

// Sends the role as the stored word, so one that names no known role is passed on instead of being
// lost as `NONE`. Settings and call state, such as the display type, `_message` and `_call`, are
// left out.
Value User::toRecord() const {
    return Value::record({
        {"itemType", wireWord(DataType::USER)},
        {"id", id},
        {"name", _name},
        {"first_name", _firstname},
        {"last_name", _lastname},
        {"email", email},
        {"userpic", _userpic},
        {"color", _color},
        {"phone_mobile", mobilePhone},
        {"phone_work", officePhone},
        {"phone_home", homePhone},
        {"company", company},
        {"created", created},
        {"creator", creator},
        {"type", type},
        {"online", _online},
        {"role", _roleWord},
        {"group", group ? group->toRecord() : Value(nullptr)},
        {"companies", toRecords(companies)},
        {"projects", mapped(projects, &ProjectAccess::toRecord)},
    });
}

void User::setName(std::string name) {
    write(_name, std::move(name), "name");
}

// Observers must listen for "firstname", which differs from the record's key "first_name"; the
// last name follows the same pattern.
void User::setFirstname(std::string name) {
    write(_firstname, std::move(name), "firstname");
}

void User::setLastname(std::string name) {
    write(_lastname, std::move(name), "lastname");
}

void User::setUserpic(std::string fileName) {
    write(_userpic, std::move(fileName), "userpic");
}

void User::setColor(Color color) {
    write(_color, color, "color");
}

// Repeated reports of the same state stay quiet, unlike with the other setters.
void User::setOnline(bool online) {
    if (online != _online)
        write(_online, online, "online");
}

void User::setMessage(bool unread) {
    write(_message, unread, "message");
}

void User::setCall(bool inCall) {
    write(_call, inCall, "call");
}

void User::setIsConferenceLeader(bool leads) {
    write(_isConferenceLeader, leads, "leader");
}

// Word and role must change together, because `toRecord` sends the first while `role()` answers
// with the second.
void User::setRole(std::string_view word) {
    _roleWord = word;
    _role = toUserRole(word);
}

void User::setDisplayMediaType(DisplayMediaType displayType) {
    _displayMediaType = displayType;
    Messenger::dispatchEvent(CHANGE_DISPLAY_TYPE);
}

void User::setEmailNotificationsType(EmailNotificationsType choice) {
    // Set before the write, so that an observer of the announcement already finds the choice
    // marked as made.
    _hasEmailNotificationsType = true;
    write(_emailNotificationsType, choice, "email_notifications_type");
}

} // namespace qb
