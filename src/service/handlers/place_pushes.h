#pragma once

#include "base/value.h"

namespace qb::service {

class Call;
struct Item;

/// Tells the others who may see a new workspace or project about it, and marks it new for them. The caller is never
/// told, for he inserts his answer.
Value announceNewPlace(Call& call, const Item& place);

} // namespace qb::service
