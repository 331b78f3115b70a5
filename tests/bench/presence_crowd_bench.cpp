#include "base/clock.h"
#include "base/event_loop.h"
#include "bench/figure.h"
#include "connections/rtmp_service.h"
#include "connections/service_manager.h"
#include "features/messenger/contacts/contact_list.h"
#include "model/events/service_status_event.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "support/environment.h"
#include "ui/windows/overlay_layers.h"

#include <chrono>

namespace qb::bench {
namespace {

constexpr int FRIENDS = 3000;
// The service tells a crowd's arrivals up to 64 to one write.
constexpr int ARRIVALS_PER_TURN = 64;

Ref<User> person(Id id, bool online) {
    return make<User>(Value::record(
        {{"id", id}, {"name", "Friend " + std::to_string((id * 37) % FRIENDS)}, {"online", online}, {"color", 0}}));
}

// The longest turn, with the frame after it, of a client whose 3,000 friends all sign in, in milliseconds. Throws
// when a turn failed, as one that could not show its balloon would.
double longestTurnMs() {
    Clock::setFrozen(true);
    ServiceManager::initService(Services::RTMP);
    UserInfo::setUser(person(FRIENDS + 1, true));
    Users users{UserInfo::user()}, friends;
    for (Id id = 0; id < FRIENDS; ++id)
        friends.push_back(users.emplace_back(person(id, false)));
    const auto root = Stage::instance().add<Sprite>();
    Ref<ContactList> list;
    // Built in a turn of its own, as the client builds it: what the building leaves is freed at its end, rather than
    // in the first turn timed, which then spent some 100 ms giving that memory back to the allocator.
    EventLoop::turn([&] {
        list = root->addChild(make<ContactList>(users, friends));
        list->setSize(210, 600);
    });
    auto overlays = std::make_unique<OverlayLayers>(*root);
    test::ExpectedErrors errors;
    const auto arrive = [](Id id) {
        ServiceManager::rtmpService()->dispatchEvent(
            ServiceStatusEvent::USER_STATUS_CHANGED,
            Value::record({{"user", id}, {"status", true}, {"stratusId", "peer"}}));
    };
    const auto frame = [] {
        Clock::advance(1000 / Stage::FRAME_RATE);
        Stage::instance().updateLayout();
    };
    // A client that has been online a while has shown a balloon, a second before the crowd comes.
    arrive(0);
    for (int frames = 0; frames < Stage::FRAME_RATE; ++frames)
        frame();
    double longest = 0;
    for (Id first = 1; first < FRIENDS; first += ARRIVALS_PER_TURN) {
        const auto start = std::chrono::steady_clock::now();
        for (Id id = first; id < std::min<Id>(first + ARRIVALS_PER_TURN, FRIENDS); ++id)
            arrive(id);
        frame();
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    list->close();
    overlays.reset();
    root->removeFromParent();
    ServiceManager::closeService(Services::RTMP);
    Stage::reset();
    Clock::setFrozen(false);
    if (!errors.messages.empty())
        throw std::runtime_error(errors.messages.front());
    return longest;
}

// A frame and a half of 60 a second: a turn of a crowd's arrivals leaves the next frame on time or one late.
const Figure CROWD("presence_crowd_longest_turn_ms", 25, longestTurnMs);

} // namespace
} // namespace qb::bench
