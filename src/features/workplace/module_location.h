#pragma once

#include "model/selection.h"

namespace qb {

/// What a module's page is built for: one file, or a place named by its levels, or nothing.
struct ModuleLocation {
    Ref<Account> selectedAccount;
    Ref<Company> selectedCompany;
    Ref<Project> selectedProject;
    /// Set, alone, when the location is a file.
    Ref<Task> task;
    /// With nothing selected: whether the navigator lists any account.
    bool notEmpty = false;

    /// The selected place, leaving any selected file aside.
    static ModuleLocation of(const Selection& selection) {
        return {selection.account, selection.company, selection.project};
    }

    bool isFile() const { return bool(task); }
    bool hasAccount() const { return !isFile() && selectedAccount; }
    /// Whether a file browser has anything to list here.
    bool isBrowsable() const { return selectedAccount || selectedCompany || selectedProject || notEmpty; }

    bool operator==(const ModuleLocation&) const = default;
};

} // namespace qb
