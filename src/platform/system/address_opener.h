#pragma once

#include "platform/system/facility.h"

#include <string>

namespace qb {

/// Shows an address in the user's browser or mail program.
class AddressOpener : public Facility<AddressOpener> {
public:
    /// Gets only what `openAddress` has let through.
    virtual bool open(const std::string& address) = 0;
};

/// Opens http, https and mailto addresses, and refuses all others: links come from other users, and any other scheme
/// could start a program.
bool openAddress(const std::string& address);

} // namespace qb
