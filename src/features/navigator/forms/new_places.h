#pragma once

#include "model/fwd.h"

namespace qb {

/// How a workspace or project that this user has just made enters the store, and the navigator while its parent is
/// selected there. Its users join the store's.
void insertCompany(const Ref<Company>& company, const Ref<Account>& account);
void insertProject(const Ref<Project>& project, const Ref<Company>& company);

} // namespace qb
