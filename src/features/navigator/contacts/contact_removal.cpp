/*
 * Asks the user to confirm a removal and hands the work to a `MemberRemoval`, which takes the
 * installed hooks and the navigator's selection along when it is made.
 */
#include "features/navigator/contact_removal.h"

#include "base/text.h"
#include "features/navigator/contacts/member_removal.h"
#include "features/navigator/data_menu.h"
#include "ui/windows/dialog.h"

namespace qb {
namespace {

ContactRemoval::Hooks& hooks() {
    static ContactRemoval::Hooks installed;
    return installed;
}

} // namespace

void ContactRemoval::setHooks(Hooks installed) {
    hooks() = std::move(installed);
}

std::string ContactRemoval::question(const DataMenu& navigator, std::size_t count) {
    // Without a selected company the question speaks of deleting: one entry gives "Do you want to
    // delete 1 user?", two inside a company "Do you want to remove 2 users?".
    const bool atAccount = !navigator.selectedCompany();
    return concat(atAccount ? "Do you want to delete " : "Do you want to remove ", count,
                  count == 1 ? " user?" : " users?");
}

void ContactRemoval::confirm(std::vector<ContactEntry> entries, const Ref<DataMenu>& navigator) {
    if (entries.empty() || !navigator)
        return;
    const auto removal = make<MemberRemoval>(std::move(entries), navigator, hooks());
    Dialog::show(escaped(question(*navigator, removal->count())), {removal.get(), [removal] { removal->send(); }});
}

} // namespace qb
