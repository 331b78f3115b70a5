#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// Applies the service's changes of workspaces to the store and the navigator.
class CompanyController {
public:
    CompanyController() = delete;

    /// A "company" change record: "add", "change" or "remove".
    static void doAction(const Value& record);
    static void addCompany(const Ref<Company>& company);
    static void removeCompany(const Ref<Company>& company);
    /// An empty name keeps the old one.
    static void changeCompany(const Ref<Company>& company, const std::string& name);
    /// Forgets the additions that are being fetched.
    static void reset();
};

} // namespace qb
