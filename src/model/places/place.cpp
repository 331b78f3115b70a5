#include "model/places/place.h"

#include "base/text.h"
#include "model/record_fields.h"
#include "model/users/user.h"

namespace qb {

Place::Place(const Value& record, DataType type) : id(record["id"].toId()), itemType(type) {
    readPlace(record);
}

void Place::readPlace(const Value& record) {
    created = record["created"].text();
    creator = nameField(record, "creator");
    creatorId = record["creator_id"].toId();
    role = toUserRole(record["role"].text());
    preview = record["preview"].text();
    setName(record["name"].text());
    setIsChanged(record["is_changed"].truthy());
}

void Place::readMembers(const Value& record) {
    users = listField<User>(record, "users");
    userIds.clear();
    for (const Value& member : record["users"].items())
        if (member.isNumber() || member.isText())
            userIds.push_back(member.toId());
}

void Place::setName(std::string name) {
    // Renames come from pushes as well as from records.
    change(_name, withoutDirectionControls(name), "name");
}

void Place::setIsNew(bool isNew) {
    change(_isNew, isNew, "isNew");
}

void Place::setIsChanged(bool isChanged) {
    change(_isChanged, isChanged, "isChanged");
}

void Place::setIsFlag(bool isFlag) {
    change(_isFlag, isFlag, "isFlag");
}

void Place::setHasUpload(bool hasUpload) {
    change(_hasUpload, hasUpload, "hasUpload");
}

} // namespace qb
