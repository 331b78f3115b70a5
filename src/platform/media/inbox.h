// Brings results from other threads to an object on the main one. What arrives after the inbox has gone is dropped.
#pragma once

#include "base/event_loop.h"
#include "base/object.h"

namespace qb {

class Inbox {
public:
    /// May be copied to, and called on, any thread.
    using Address = std::function<void(std::function<void()>)>;

    explicit Inbox(const Object& owner) : _owner(std::make_shared<const Object*>(&owner)) {}
    Inbox(const Inbox&) = delete;
    ~Inbox() { *_owner = nullptr; }

    void post(std::function<void()> delivery) const { address()(std::move(delivery)); }

    Address address() const {
        return [owner = _owner](std::function<void()> delivery) {
            EventLoop::post([owner, delivery = std::move(delivery)] {
                if (*owner && (*owner)->alive())
                    delivery();
            });
        };
    }

private:
    std::shared_ptr<const Object*> _owner;
};

} // namespace qb
