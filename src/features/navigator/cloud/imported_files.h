#pragma once

#include "model/fwd.h"

namespace qb {

struct AMFResult;

/// Takes the file items of an import's answer, the whole target project, into the store. Items that the store holds
/// already, such as those that a push brought in meanwhile, are skipped; the new ones are marked new. A refusal goes
/// to the status reporter, since the form that asked may be long gone.
void mergeImportedFiles(const AMFResult& answer, const Ref<Project>& target);

} // namespace qb
