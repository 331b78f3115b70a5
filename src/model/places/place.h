#pragma once

#include "base/observable.h"
#include "base/text.h"
#include "base/value.h"
#include "model/data_type.h"
#include "model/fwd.h"
#include "model/users/user_role.h"

#include <algorithm>

namespace qb {

/// What every level of the tree has: account, workspace, project, file and version.
///
/// A writer tells the observers of its field ("name", "isNew", "isChanged", "isFlag", "hasUpload") of a real change.
class Place : public ObservableObject {
public:
    const Id id;
    const DataType itemType;
    /// The creation time in UTC, as the service writes it.
    std::string created;
    /// The creator's name.
    std::string creator;
    Id creatorId = 0;
    /// The signed-in user's role here.
    UserRole role = UserRole::NONE;
    /// The address of a preview picture.
    std::string preview;
    /// Whether the place is a calendar folder, and whether it holds files.
    bool isCalendar = false;
    bool isFile = true;
    /// The members of an account, workspace or project.
    Users users;
    /// Members that the record named by id only, until the store has moved them into `users`.
    std::vector<Id> userIds;

    Date createdDate() const { return Date::parseUTC(created); }
    /// The place above; empty for an account, and until the tree is linked.
    virtual Ref<Place> parent() const = 0;

    const std::string& name() const { return _name; }
    void setName(std::string name);
    /// New, or changed, and not yet seen by the user.
    bool isNew() const { return _isNew; }
    void setIsNew(bool isNew);
    bool isChanged() const { return _isChanged; }
    void setIsChanged(bool isChanged);
    /// Starred by the user.
    bool isFlag() const { return _isFlag; }
    void setIsFlag(bool isFlag);
    /// An upload waits or runs here or below.
    bool hasUpload() const { return _hasUpload; }
    void setHasUpload(bool hasUpload);

protected:
    Place(const Value& record, DataType type);

    void readPlace(const Value& record);
    void readMembers(const Value& record);

    template <class T> void change(T& field, T value, std::string_view fieldName) {
        if (field == value)
            return;
        field = std::move(value);
        dispatch(fieldName);
    }

private:
    std::string _name;
    bool _isNew = false;
    bool _isChanged = false;
    bool _isFlag = false;
    bool _hasUpload = false;
};

/// Sorts places or users by name without regard to case; equal names keep their order.
template <class T> void sortByName(std::vector<Ref<T>>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Ref<T>& a, const Ref<T>& b) { return compareIgnoringCase(a->name(), b->name()) < 0; });
}

} // namespace qb
