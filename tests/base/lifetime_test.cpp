/*
 * Tests how long objects live and who hears events, through references, event turns, the
 * messenger, observers and timers. Handlers append to the global `heard`, and comparing that list
 * with the expected one checks both who was called and in what order. An object without references
 * goes deaf at once but is destroyed when the current `EventLoop::turn` ends, which is why several
 * cases wrap their drops in one. The fixture freezes the clock, so time passes through
 * `Clock::advance` unless a test thaws it.
 */
#include "base/event_loop.h"
#include "base/lists.h"
#include "base/messenger.h"
#include "base/observable.h"
#include "base/timer_tl.h"
#include "support/environment.h"

#include <gmock/gmock.h>
#include <malloc.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr EventName<int> COUNT{"count"};
// `RISE` travels up through `eventParent`, while `COUNT` stays at its target.
constexpr EventName<> RISE{"rise", Bubbles::YES};

std::vector<std::string> heard;

struct Node : EventDispatcher, IObservable {
    explicit Node(std::string name = "node") : name(std::move(name)) {}
    EventDispatcher* eventParent() const override { return parent.get(); }
    void hear() { heard.push_back(name); }
    void hearCount(int count) { heard.push_back(name + std::to_string(count)); }
    void hearObserved(const Ref<Node>& observed) { heard.push_back(observed->name); }

    std::string name;
    // Weak, so a child does not keep its ancestors alive; a chain of them needs references held
    // elsewhere.
    Weak<Node> parent;
};

class Lifetime : public testing::Test {
    void SetUp() override {
        heard.clear();
        Clock::setFrozen(true);
    }
};

TEST_F(Lifetime, AnObjectDroppedInItsOwnHandlerIsDeafAtOnceAndLastsUntilTheTurnEnds) {
    auto node = make<Node>();
    const Weak<Node> weak = node;
    // `self` is a raw pointer because the handler empties `node`, and it stays valid since the
    // object lasts until the turn ends. The second listener has the same owner and is skipped, so
    // "node" is heard once.
    node->on(RISE, node.get(), [&node, self = node.get()] {
        node = nullptr;
        self->hear();
    });
    node->on(RISE, node.get(), &Node::hear);
    EventLoop::turn([&] {
        node->dispatchEvent(RISE);
        EXPECT_FALSE(weak);
        EXPECT_FALSE(weak.destroyed());
    });
    EXPECT_TRUE(weak.destroyed());
    EXPECT_THAT(heard, ElementsAre("node"));
}

/// Holds the next link of a chain; its destructor may let the event loop turn and drop more on the way.
struct Link : Node {
    using Node::Node;
    ~Link() override {
        if (onDestroy)
            EventLoop::turn(onDestroy);
    }
    Ref<Link> next;
    std::function<void()> onDestroy;
};

TEST_F(Lifetime, ATurnDestroysWhatTheDestroyedRetireAndTheListsGiveBackTheRoomOfALargeTree) {
    std::vector<Weak<Link>> links;
    Ref<Link> loose = make<Link>("loose");
    links.push_back(loose);
    EventLoop::turn([&] {
        Ref<Link> head = make<Link>("head");
        links.push_back(head);
        // `links` holds two entries at the start and grows to five: the loose one and a chain of
        // four. Just `head` is held from outside, so the turn's end takes the chain link by link,
        // and the last one's `onDestroy` then drops `loose`.
        for (Ref<Link> link = head; links.size() < 5; link = link->next)
            links.push_back(link->next = make<Link>());
        links.back()->onDestroy = [&] { loose = nullptr; };
    });
    EXPECT_TRUE(std::ranges::all_of(links, &Weak<Link>::destroyed)) << "the chain and what its end let go of";

    const auto inUse = [] {
        const auto figures = mallinfo2();
        // Large blocks may be mapped apart from the heap and are then counted in `hblkhd`, so both
        // figures are needed to see a big list freed.
        return figures.uordblks + figures.hblkhd;
    };
    const std::size_t before = inUse();
    EventLoop::turn([] {
        std::vector<Ref<Node>> many(300'000);
        for (auto& node : many)
            node = make<Node>();
    });
    // A list that kept its capacity would show: 300'000 pointers of eight bytes are 2'400'000,
    // well over the allowance.
    EXPECT_LT(inUse(), before + 1'000'000);
}

TEST_F(Lifetime, ADelayedCallKeepsItsOwnerEvenIfJustDroppedAndATimerDoesNot) {
    Weak<Node> delayed;
    Ref<Timer> timer;
    EventLoop::turn([&] {
        // The only reference is a temporary that ends with this statement, so `delay` gets an
        // owner that is already dropped and must still keep it until the call. The timer's owner
        // goes the same way but is not kept, or "ticking" would be heard too.
        Node* dropped = make<Node>("delayed").get();
        delayed = dropped;
        delay(100, {dropped, &Node::hear});
        timer = Timer::every(10, {make<Node>("ticking"), &Node::hear});
    });
    Clock::advance(100);
    EXPECT_THAT(heard, ElementsAre("delayed"));
    EXPECT_TRUE(delayed.destroyed());
}

TEST_F(Lifetime, AThrowingHandlerEndsOneEventAndIsReportedOnce) {
    test::ExpectedErrors errors;
    const auto node = make<Node>("dot");
    Messenger::addEventListener(Messenger::EXCEPTION_APPEAR, node.get(), &Node::hear);
    delay(1, [] { Ref<Node>()->hear(); });
    // An empty array has no index 0, so this throws, as the null reference above does. Both errors
    // are reported and the third call still runs.
    delay(2, [] { (*make<Array<int>>())[0]; });
    delay(3, [] { heard.push_back("next"); });
    Clock::advance(3);
    EXPECT_EQ(errors.messages.size(), 2u);
    EXPECT_THAT(heard, ElementsAre("dot", "dot", "next"));
}

TEST_F(Lifetime, ListenersCountOnceAndRunByPriorityThenOrder) {
    const auto source = make<Node>(), a = make<Node>("a"), b = make<Node>("b");
    source->on(COUNT, a.get(), &Node::hearCount);
    // The same owner and method again is no second listener, while another method of that owner
    // is.
    source->on(COUNT, a.get(), &Node::hearCount);
    source->on(COUNT, a.get(), &Node::hear);
    source->on(COUNT, b.get(), &Node::hearCount, {.priority = 1});
    // The same text without an argument makes it another event: "b" is missing from the list
    // below.
    source->on(EventName<>{"count"}, b.get(), &Node::hear);
    source->dispatchEvent(COUNT, 7);
    source->off(COUNT, a.get(), &Node::hearCount);
    source->off(b.get());
    source->dispatchEvent(COUNT, 8);
    EXPECT_THAT(heard, ElementsAre("b7", "a7", "a", "a"));
}

TEST_F(Lifetime, ALambdaIsKnownByItsPlaceAndKeySoRegisteringAgainReplacesIt) {
    const auto source = make<Node>(), a = make<Node>("a"), b = make<Node>("b");
    const auto listen = [&](const Ref<Node>& owner, const std::string& word) {
        // The lambda stands at one place in the source, so with the same owner "new" takes over
        // from "old", while `b` has a listener of its own.
        source->on(COUNT, owner.get(), [word](int count) { heard.push_back(word + std::to_string(count)); });
    };
    const auto listenFor = [&](std::size_t item) {
        source->on(COUNT, a.get(), ListenKey(item), [item] { heard.push_back("item" + std::to_string(item)); });
    };
    listen(a, "old");
    listen(a, "new");
    listen(b, "b");
    listenFor(1);
    listenFor(2);
    // Key 1 again replaces its listener and keeps the place ahead of key 2.
    listenFor(1);
    source->dispatchEvent(COUNT, 1);
    EXPECT_THAT(heard, ElementsAre("new1", "b1", "item1", "item2"));

    heard.clear();
    source->off(a.get());
    source->dispatchEvent(COUNT, 2);
    EXPECT_THAT(heard, ElementsAre("b2"));
    EXPECT_EQ(source->listenerCount(), 1u);
}

TEST_F(Lifetime, TheAudienceIsFixedWhenADispatchStartsButForOwnersThatGo) {
    const auto removed = make<Node>("removed"), added = make<Node>("added");
    auto dropped = make<Node>("dropped");
    // Runs first and changes the audience in three ways: the removed listener still hears this
    // event, the added one does not yet, and the dropped owner hears nothing.
    Messenger::addEventListener(COUNT, added.get(), [&] {
        Messenger::removeEventListeners(removed.get());
        Messenger::addEventListener(COUNT, added.get(), &Node::hear);
        dropped = nullptr;
    });
    Messenger::addEventListener(COUNT, removed.get(), &Node::hear);
    Messenger::addEventListener(COUNT, dropped.get(), &Node::hear);
    Messenger::dispatchEvent(COUNT, 1);
    EXPECT_THAT(heard, ElementsAre("removed"));
    Messenger::removeEventListener(COUNT, added.get());
    EXPECT_FALSE(Messenger::hasEventListener(COUNT));
}

TEST_F(Lifetime, EventsAreCapturedThenBubbleUntilStopped) {
    const auto root = make<Node>("root"), middle = make<Node>("middle"), leaf = make<Node>("leaf");
    leaf->parent = middle;
    middle->parent = root;
    for (const auto& node : {root, middle, leaf})
        node->on(RISE, node.get(), &Node::hear);
    root->on(RISE, root.get(), &Node::hear, CAPTURE);
    EXPECT_TRUE(leaf->dispatchEvent(RISE));
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("root", "leaf", "middle", "root"));

    const auto intercept = [&](Event& event) {
        EXPECT_EQ(leaf, event.target<Node>());
        event.preventDefault();
        event.stopImmediatePropagation();
    };
    // Priority 1 puts it ahead of the middle's own listener, so stopping at once silences that one
    // and the root's bubbling; `preventDefault` makes `dispatchEvent` return false.
    middle->on(RISE, root.get(), intercept, {.priority = 1});
    EXPECT_FALSE(leaf->dispatchEvent(RISE));
    EXPECT_THAT(heard, ElementsAre("root", "leaf"));
}

// Deeper than a usual tree, so that the road fills its short form exactly, and runs one and several past it.
TEST_F(Lifetime, AnEventCapturesAndBubblesThroughEveryAncestorOfADeepChain) {
    for (const int depth : {33, 34, 40}) {
        heard.clear();
        std::vector<Ref<Node>> chain;
        for (int level = 0; level < depth; ++level) {
            chain.push_back(make<Node>(std::to_string(level)));
            if (level > 0)
                chain.back()->parent = chain[level - 1];
            chain.back()->on(RISE, chain.back().get(), &Node::hear, CAPTURE);
            chain.back()->on(RISE, chain.back().get(), &Node::hear);
        }
        chain.back()->dispatchEvent(RISE);
        std::vector<std::string> expected;
        for (int level = 0; level < depth; ++level)
            expected.push_back(std::to_string(level));
        // Starts at `depth - 2`, as the target is heard once although it registered twice: 33
        // levels give 33 + 32 = 65 entries.
        for (int level = depth - 2; level >= 0; --level)
            expected.push_back(std::to_string(level));
        EXPECT_EQ(heard, expected) << depth;
    }
}

// One handler for several kinds of event hears them at the target and bubbling, in the order of registration among
// the named ones, but answers no question about a name, and goes with its owner.
TEST_F(Lifetime, AListenerOfEveryEventHearsItsObjectAndItsChildrenAndNoName) {
    const auto root = make<Node>("root"), leaf = make<Node>("leaf");
    auto owner = make<Node>("owner");
    leaf->parent = root;
    root->onEvery(owner.get(), [](Event& event) { heard.push_back("every " + std::string(event.type())); });
    root->on(RISE, root.get(), &Node::hear);
    root->on(
        RISE, root.get(), [] { heard.push_back("capture"); }, CAPTURE);
    leaf->dispatchEvent(RISE);
    root->dispatchEvent(COUNT, 1);
    leaf->dispatchEvent(COUNT, 2);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("capture", "every rise", "root", "every count"));
    EXPECT_FALSE(root->hasEventListener(COUNT));

    root->off(RISE, root.get());
    root->dispatchEvent(RISE);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("every rise")) << "taking the names away leaves it";
    owner = nullptr;
    root->dispatchEvent(RISE);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Lifetime, OwnersThatComeAndGoLeaveTheListOfListenersNoLongerThanThoseAliveAtOnce) {
    const auto inUse = [] {
        const auto figures = mallinfo2();
        return figures.uordblks + figures.hblkhd;
    };
    const std::vector<std::pair<const char*, std::function<void(Node&, Node*)>>> kinds = {
        {"method", [](Node& source, Node* owner) { source.on(COUNT, owner, &Node::hear); }},
        {"lambda", [](Node& source, Node* owner) { source.on(COUNT, owner, [] {}); }},
        {"every event", [](Node& source, Node* owner) { source.onEvery(owner, [](Event&) {}); }},
    };
    for (const auto& [kind, listen] : kinds) {
        const auto source = make<Node>();
        const std::size_t before = inUse();
        for (int round = 0; round < 200; ++round)
            EventLoop::turn([&] {
                // Each owner is dropped as soon as it has registered, so 100 at most wait for the
                // turn's end, but 20'000 come by in all; at 50 bytes an entry, a list that kept
                // them would reach the 1'000'000.
                for (int index = 0; index < 100; ++index)
                    listen(*source, make<Node>().get());
            });
        EXPECT_LT(inUse(), before + 1'000'000) << kind;
        EXPECT_EQ(source->listenerCount(), 0u) << kind;
    }
}

TEST_F(Lifetime, AListenerAddedOnTheWayHearsTheEventWhenItBubblesThere) {
    const auto root = make<Node>("root"), leaf = make<Node>("leaf");
    leaf->parent = root;
    leaf->on(RISE, leaf.get(), [&, once = true]() mutable {
        // Registers on the first event alone. By then the capture phase is over and the leaf's
        // audience is fixed, so of the three just the root's bubbling listener hears it.
        if (!std::exchange(once, false))
            return;
        root->on(
            RISE, root.get(), [] { heard.push_back("capture"); }, CAPTURE);
        root->on(RISE, root.get(), [] { heard.push_back("bubble"); });
        leaf->on(RISE, leaf.get(), &Node::hear);
    });
    leaf->dispatchEvent(RISE);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("bubble"));
    leaf->dispatchEvent(RISE);
    EXPECT_THAT(heard, ElementsAre("capture", "leaf", "bubble"));
}

TEST_F(Lifetime, AnObserverWatchesOneFieldAndMayLeaveDuringTheDispatch) {
    const auto user = make<Node>("user"), row = make<Node>("row");
    const auto leave = [&] { user->removeHandlers(row.get()); };
    user->addHandler(row.get(), &Node::hear, "name");
    // The same handler for another field moves there instead of being added, so "name" has no
    // listener left. The first "color" reaches three handlers, the last of which removes them, and
    // the second reaches none.
    user->addHandler(row.get(), &Node::hear, "color");
    user->addHandler(row.get(), &Node::hearObserved, "color");
    user->addHandler(row.get(), leave, "color");
    EXPECT_FALSE(user->hasHandler(row.get(), &Node::hear, "name"));
    for (const char* field : {"name", "color", "color"})
        user->dispatch(field);
    EXPECT_THAT(heard, ElementsAre("row", "user"));
}

TEST_F(Lifetime, ARegisteredTimerIsReplacedByItsIdAndStoppedWithAllOthers) {
    const auto older = make<Node>("older"), newer = make<Node>("newer");
    const auto startFor = [](const Ref<Node>& node) {
        const auto timer = make<TimerTL>("comment1", 50'000);
        // A completed timer clears its id, count and registration before its handler runs, so the
        // id is free again in there.
        timer->on(TimerEvent::TIMER_COMPLETE, node.get(), [&node, seen = timer.get()] {
            EXPECT_FALSE(seen->id() || seen->running() || seen->currentCount() ||
                         TimerTL::timers().contains("comment1"));
            node->hear();
        });
        timer->start();
    };
    startFor(older);
    startFor(newer);
    Clock::advance(50'000);
    EXPECT_THAT(TimerTL::timers(), IsEmpty());
    startFor(older);
    TimerTL::stopAll();
    Clock::advance(50'000);
    EXPECT_THAT(heard, ElementsAre("newer"));
}

TEST_F(Lifetime, TimersRunOnTheRealClockToo) {
    // Undoes the fixture's freeze, as `runUntil` here waits for real time to pass.
    Clock::setFrozen(false);
    const auto timer = make<Timer>(1, 3);
    timer->start();
    EXPECT_TRUE(EventLoop::runUntil([&] { return !timer->running(); }));
    EXPECT_EQ(timer->currentCount(), 3);
}

} // namespace
} // namespace qb
