/*
 * Keeps the selection that the dialog is about and picks the wording from it.
 */
#include "features/messenger/dialogs/delete_workers_dialog.h"

#include "features/messenger/contacts/contact_list.h"

namespace qb {

void DeleteWorkersDialog::setDm(Selection selection) {
    _dm = std::move(selection);
    // Has to follow the assignment, since wording() reads the stored selection.
    applyWording();
}

PickDialog::Wording DeleteWorkersDialog::wording() const {
    // The project is tested first, so a selection with both a project and a company is worded for
    // the project.
    if (_dm.project)
        return {"Select user to remove from project", "0 users selected for removal", "removal", "Remove user"};
    if (_dm.company)
        return {"Select user to remove from workspace", "0 users selected for removal", "removal", "Remove user"};
    return {"Select user to delete from account", "0 users selected for delete", "delete", "Delete user"};
}

} // namespace qb
