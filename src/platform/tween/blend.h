#pragma once

#include "platform/display/filters.h"

/// The looks between two looks. `part` runs from 0, the first, to 1, exactly the second.
namespace qb {

ColorTransform blend(const ColorTransform& from, const ColorTransform& to, double part);
/// Both must be of one kind.
Filter blend(const Filter& from, const Filter& to, double part);
/// The same filter, turned down until it has no effect.
Filter neutral(const Filter& filter);

} // namespace qb
