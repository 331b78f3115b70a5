#pragma once

#include "base/event.h"
#include "base/ref.h"

#include <functional>

namespace qb {

class BaseTabRenderer;
class Tabulator;
class Value;

/// A `Tabulator`'s part in a conference: it announces the leader's tab, and follows it on the members' clients.
class TabLeadership : public Object {
public:
    /// On the bus, from the conference feature: a member joined the current conference.
    static constexpr EventName<> MEMBER_JOINED{"conferenceMemberJoined"};
    /// Filled in by the conference feature: whether a conference with an active member is under way.
    static inline std::function<bool()> conferenceHasMembers;
    /// Filled in by the conference feature: puts the user up for the lead, as its own drive button does.
    static inline std::function<void()> askToLead;

    explicit TabLeadership(Tabulator* tabs);

    /// Only while the user leads.
    void announceTab();
    /// Showing one's desktop takes the lead, so the user's pick of that tab starts a vote.
    void onPicked(const BaseTabRenderer& tab);

private:
    void follow(const Value& activity);
    void announceAgain();

    Weak<Tabulator> _tabs;
};

} // namespace qb
