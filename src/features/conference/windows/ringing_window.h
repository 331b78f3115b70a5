#pragma once

#include "features/conference/abstract_conference.h"
#include "features/conference/windows/call_window.h"

namespace qb {

/// A call window that stands for one conference, and goes when that ends.
class RingingWindow : public CallWindow {
protected:
    RingingWindow(const Ref<AbstractConference>& conference, const RichText& text, const char* ring, bool sync);

    /// Whether the conference is the manager's present one.
    bool isCurrent() const;
    /// Tells the members, and ends the conference.
    void decline();
    /// Ends a call, which runs while it rings: the other side learns it from the stream.
    void hangUp();
    void onDismissed() override;

    const Ref<AbstractConference> _conference;
};

} // namespace qb
