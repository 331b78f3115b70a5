#pragma once

#include "base/value.h"
#include "features/navigator/contact_removal.h"
#include "model/selection.h"

namespace qb {

struct AMFResult;

/// The removals of one confirmation, each answered by `removeUserAnswerHandler`.
class MemberRemoval : public Object {
public:
    MemberRemoval(std::vector<ContactEntry> entries, const Ref<DataMenu>& navigator,
                  const ContactRemoval::Hooks& hooks);

    void send();
    std::size_t count() const { return _entries.size(); }

private:
    void removeUser(const Ref<User>& user);
    void removeUserAnswerHandler(const AMFResult& answer, const Value& userId);
    void leaveCompany(const Ref<User>& user, const Ref<Company>& company);
    void onRemovedFromAccount(const Ref<User>& user);

    std::vector<ContactEntry> _entries;
    Weak<DataMenu> _navigator;
    /// The places as they were selected when the user confirmed.
    Selection _selection;
    ContactRemoval::Hooks _hooks;
};

} // namespace qb
