// Ten people on one file of a busy project while simulated users of the same studio read, write, draw and chat around
// them. The simulated load here is smaller than the knee that make load finds for a release service: this suite runs
// the service of the debug build beside the other suites, and ten clients besides.
#include "load/studio_load.h"
#include "support/journey.h"
#include "support/sample_media.h"

#include <chrono>
#include <thread>

namespace qb::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double COMMENT_BOUND_MS = 250;
constexpr const char* PEOPLE[] = {"Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal", "Ida", "Jon"};

struct StudioLoadJourney : Journey {
    load::StudioLoad load{.users = 100, .onBusyProject = 60, .duration = 10s, .loops = 2};
    load::Studio studio = load::seedStudio(service, load);
    /// Theirs apart from the board that the simulated users comment on, so that each comment here shows at the top.
    TestFile review = service.addFile(studio.projects.at(0), studio.owner, makeImage(folder / "review.png"));

    static void openReview(Client& client) {
        client.click(tip("Open Navigation").nth(1));
        client.click("Owner's account");
        client.click("Studio");
        client.click(exactly("Busy").in("DataMenu"));
        client.click(exactly("review.png"));
        client.sees(named("filePage"));
        client.sees(named("comment"));
    }
};

TEST_F(StudioLoadJourney, ACommentReachesTheOtherNineWithinAQuarterSecondBesideTheLoad) {
    std::vector<TestUser> people;
    std::vector<Client*> clients;
    for (const char* name : PEOPLE) {
        people.push_back(service.addUser(name));
        service.grant(people.back(), studio.company, "user");
        service.grant(people.back(), studio.projects.at(0), "user");
        clients.push_back(&startClient(name));
    }
    for (std::size_t index = 0; index < clients.size(); ++index) {
        signIn(*clients[index], people[index]);
        openReview(*clients[index]);
    }

    Client& author = *clients.front();
    const std::vector<Client*> others(clients.begin() + 1, clients.end());
    Clock::time_point posted;
    std::vector<Clock::time_point> arrivals(others.size());
    const load::LoadFigures figures = load::runStudioLoad(service, studio, load, [&] {
        // The mix has been under way for a while when Ann posts.
        std::this_thread::sleep_for(3s);
        author.click(named("comment"));
        author.type("Warmer in the second half");
        std::vector<std::thread> watchers;
        std::atomic<int> watching = 0;
        for (std::size_t index = 0; index < others.size(); ++index)
            watchers.emplace_back([&, index] {
                ++watching;
                others[index]->sees("Warmer in the second half");
                arrivals[index] = Clock::now();
            });
        while (watching < static_cast<int>(others.size()))
            std::this_thread::yield();
        posted = Clock::now();
        author.click("Post");
        for (std::thread& watcher : watchers)
            watcher.join();
        author.sees("Warmer in the second half");
    });

    const auto msAfterPosting = [&](Clock::time_point when) {
        return std::chrono::duration<double, std::milli>(when - posted).count();
    };
    for (std::size_t index = 0; index < others.size(); ++index)
        EXPECT_LT(msAfterPosting(arrivals[index]), COMMENT_BOUND_MS) << people[index + 1].name;
    EXPECT_EQ(figures.failures, 0) << figures.firstFailure;
    EXPECT_EQ(figures.users, load.users);
}

} // namespace
} // namespace qb::test
