#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <functional>

namespace qb {

/// Applies the service's changes of workspaces to the store and the navigator.
class CompanyController {
public:
    CompanyController() = delete;

    /// A "company" change record: "add", "change" or "remove".
    static void doAction(const Value& record);
    /// Keeps a change that concerns a workspace whose addition is being fetched, such as one of its projects, and
    /// applies it once the workspace is there; false when the workspace is not being fetched.
    static bool holdWhileFetched(Id companyId, std::function<void()> change);
    static void addCompany(const Ref<Company>& company);
    static void removeCompany(const Ref<Company>& company);
    /// An empty name keeps the old one.
    static void changeCompany(const Ref<Company>& company, const std::string& name);
    /// Forgets the additions that are being fetched.
    static void reset();
};

} // namespace qb
