#pragma once

#include "base/clock.h"
#include "base/value.h"
#include "widgets/gantt/vo/gantt_view_state.h"

namespace qb {

class GanttModule;
struct RTMPRelayMessage;

/// Keeps the members of a conference on the leader's gantt: the leader's page relays its view half a second after his
/// last scroll or zoom, the others' pages follow what the leader relays, and a page that follows is covered.
class GanttLeader : public Object {
public:
    static constexpr double RELAY_PAUSE = 500;

    explicit GanttLeader(GanttModule& page) : _page(page) {}

    void listen();
    void unlisten();

    void onShowDate(const GanttViewState& view);
    void onRelay(const RTMPRelayMessage& message);
    /// Covers the page and the toolbar's tools, or uncovers them.
    void lockContent(bool locked);
    bool relayPending() const { return _ganttZoomTimeout.pending(); }

private:
    void send(const std::vector<Id>& receivers, const GanttViewState& view);

    GanttModule& _page;
    DelayedCall _ganttZoomTimeout;
};

} // namespace qb
