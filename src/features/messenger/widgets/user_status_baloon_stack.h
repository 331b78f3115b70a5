#pragma once

#include "model/fwd.h"

#include <vector>

namespace qb {

class UserStatusBaloon;

/// The presence balloons, one for each change, stacked at the bottom left: the newest in front, each one's time running
/// from its change, also while it is behind others. Only the front and the one just behind it are made; the others
/// wait as a record of whom and what they tell and until when, so that a crowd that signs in costs a record for each,
/// not a balloon, and its records run out together.
class UserStatusBaloonStack {
public:
    UserStatusBaloonStack() = default;
    UserStatusBaloonStack(const UserStatusBaloonStack&) = delete;
    UserStatusBaloonStack& operator=(const UserStatusBaloonStack&) = delete;
    ~UserStatusBaloonStack() { release(); }

    /// Puts a change in front. An earlier balloon of the same user that waits for his picture, or shows it, is stale
    /// by now and goes at once.
    void add(const Ref<User>& user, bool online);
    /// Makes and shows what the changes since the last time brought to the front.
    void show();
    /// Leaves the balloons made so far to come in and run out their time on their own, and forgets the changes.
    void release();

private:
    struct Entry {
        Ref<User> user;
        bool online;
        /// When its time ends, three seconds after its change.
        double until;
        /// Added since the last `show`: it slides in, where one that the front's going reveals is there at once.
        bool fresh = true;
        Ref<UserStatusBaloon> balloon;
    };

    void build(Entry& entry, const Entry* newer, double now);
    void takeOff(Entry& entry);
    void onLeaving(const UserStatusBaloon& balloon);

    /// Oldest first: the last is in front.
    std::vector<Entry> _entries;
    /// The one that fades out, which the one it reveals stands behind.
    Weak<UserStatusBaloon> _leaving;
};

} // namespace qb
