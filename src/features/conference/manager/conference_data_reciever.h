#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "model/fwd.h"

namespace qb {

class UserStream;

/// A conference that another user invites to.
struct ConferenceOffer {
    Ref<User> caller;
    /// The participants, the caller and the invited user among them.
    std::vector<Id> participants;
    Id id = 0;
    bool sync = false;
};

/// Reads from a calling peer's info stream which conference he offers. One read at a time.
class ConferenceDataReciever : public Object {
public:
    /// A read that fails, or whose user goes offline, ends without a call.
    Callback<const ConferenceOffer&> dataHandler;

    bool gettingData() const { return bool(_stream); }
    void getData(const Ref<User>& user);
    void close();

private:
    void onInfo(const Value& members, const Value& id, const Value& sync);

    Ref<UserStream> _stream;
};

/// The ids in a list from the wire.
std::vector<Id> idsIn(const Value& list);

} // namespace qb
