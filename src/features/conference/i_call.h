#pragma once

#include "features/conference/i_conference.h"

namespace qb {

/// A conference of two that runs, in silence, while it still rings.
class ICall : public virtual IConference {
public:
    /// For the called side.
    virtual void accept() = 0;
    virtual bool accepted() const = 0;
    /// The other side.
    virtual const Ref<User>& user() const = 0;

protected:
    ~ICall() = default;
};

} // namespace qb
