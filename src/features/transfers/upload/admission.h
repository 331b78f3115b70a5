#pragma once

#include "base/ref.h"
#include "model/fwd.h"

#include <cstdint>

namespace qb {

class LocalFile;
class QuotasController;

/// What both ways of adding files check before they accept one.

/// These tell the user when they refuse.
bool admitSize(std::int64_t bytes);
bool admitFile(const LocalFile& file);

/// The quotas of the project's account, with fresh figures on their way. Empty without a project.
Ref<QuotasController> refreshedQuotasOf(const Ref<Project>& project);

} // namespace qb
