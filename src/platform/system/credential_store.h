#pragma once

#include "base/callback.h"
#include "platform/system/facility.h"

namespace qb {

/// The operating system's protected store of secrets. Each profile has keys of its own. Operations take effect in the
/// order of the calls, and answer later, since the store may first ask the user to unlock it.
class CredentialStore : public Facility<CredentialStore> {
public:
    /// The installed store, or else the desktop's. Where none is running, nothing is ever kept.
    static CredentialStore& current();

    /// Answers the empty text when nothing is held.
    virtual void read(const std::string& key, Callback<const std::string&> answer) = 0;
    virtual void write(const std::string& key, const std::string& secret, Callback<> onFailure) = 0;
    virtual void remove(const std::string& key) = 0;
};

} // namespace qb
