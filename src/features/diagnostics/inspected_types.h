#pragma once

#include "base/value.h"

namespace qb {

/// The fields that the profiler shows for display objects, the workplace and the records of the data store.
namespace inspected_types {

/// Once: later calls change nothing.
void registerAll();

/// The data store as a class of static fields, for the root "db".
Value dataBase();
/// The connection switches, for the root "ns".
Value netSettings(bool& rtmfp, bool& rtmp);

} // namespace inspected_types

} // namespace qb
