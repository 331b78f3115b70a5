#include "support/journey.h"
#include "support/sample_media.h"

#include <iostream>
#include <random>

namespace qb::test {
namespace {

using namespace testing;

constexpr int STEPS_PER_CLIENT = 150;
constexpr int WINDOW_WIDTH = 1280;
constexpr int WINDOW_HEIGHT = 800;
/// Every so many steps the user goes to another tab, so that every screen gets its share.
constexpr int TAB_EVERY = 15;
constexpr std::array TABS{"ACTIVITY", "CALENDAR", "FILES", "DESKTOP", "SETTINGS"};
constexpr std::array KEYS{"escape", "enter", "tab", "backspace", "delete",    "left",   "right",
                          "home",   "a",     "z",   "1",         "shift+tab", "ctrl+a", "ctrl+shift+p"};

/// The seed of the run: the environment's QB_RANDOM_SEED, or a new one, printed so that a failure can be replayed.
unsigned seedOfRun() {
    if (const char* given = std::getenv("QB_RANDOM_SEED"))
        return static_cast<unsigned>(std::stoul(given));
    return std::random_device()();
}

/// Random clicks, drags, wheel turns and keys all over the window, as a careless user's.
class RandomUser {
public:
    RandomUser(Client& client, std::function<void()> signBackIn, unsigned seed)
        : _client(client), _signBackIn(std::move(signBackIn)), _random(seed) {}

    void act(int step) {
        if (step % TAB_EVERY == 0)
            return goToTab();
        const int choice = below(10);
        if (choice < 5)
            _client.run(concat("click ", spot()));
        else if (choice < 6)
            _client.run(concat("doubleclick ", spot()));
        else if (choice < 7)
            _client.run(concat("drag ", spot(), " ", spot()));
        else if (choice < 8)
            _client.run(concat("wheel ", spot(), " ", below(7) - 3));
        else
            _client.key(KEYS[below(KEYS.size())]);
        // Timers, balloons and double-click windows get their turn.
        _client.advanceClock(below(1500));
    }

private:
    int below(std::size_t bound) { return std::uniform_int_distribution<int>(0, int(bound) - 1)(_random); }
    std::string spot() { return concat("point:", below(WINDOW_WIDTH), ",", below(WINDOW_HEIGHT)); }

    /// Leads back into the workplace when the user has signed himself out.
    void goToTab() {
        if (_client.shows("Sign in with email"))
            _signBackIn();
        _client.key("escape");
        // A message box would hold every later click; a person answers it.
        for (const char* answer : {"OK", "Cancel", "No"})
            if (_client.shows(exactly(answer)))
                _client.run(concat("click ", exactly(answer).anyway().words()));
        const char* tab = TABS[below(TABS.size())];
        if (_client.shows(exactly(tab)))
            _client.run(concat("click ", exactly(tab).anyway().words()));
    }

    Client& _client;
    std::function<void()> _signBackIn;
    std::mt19937 _random;
};

struct WholeJourney : Journey {
    Team team = service.addTeam();
};

TEST_F(WholeJourney, RandomClicksDragsAndKeysOverEveryScreenEndWithoutAnError) {
    const unsigned seed = seedOfRun();
    std::cout << "Random input seed: " << seed << " (set QB_RANDOM_SEED to replay)" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    service.addFile(team.project, team.a, makeImage(folder / "Poster.png"));
    service.addFile(team.project, team.b, makePdf(folder / "Brief.pdf"));

    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    RandomUser first(
        a, [&] { signIn(a, team.a); }, seed);
    RandomUser second(
        b, [&] { signIn(b, team.b); }, seed + 1);
    for (int step = 0; step < STEPS_PER_CLIENT; ++step) {
        first.act(step);
        second.act(step);
    }
    a.screenshot("random-input-a");
    b.screenshot("random-input-b");
    EXPECT_THAT(a.errors(), IsEmpty());
    EXPECT_THAT(b.errors(), IsEmpty());
}

} // namespace
} // namespace qb::test
