// Ten people on one file of a busy project while simulated users of the same studio read, write, draw and chat around
// them. The simulated load here is smaller than the knee that make load finds for a release service: this suite runs
// the service of the debug build beside the other suites, and ten clients besides. The time is read from the clients'
// own trace logs, from the author's call going out to the push reaching each of the others, so that the driver's
// looking at the screens does not count.
#include "base/numbers.h"
#include "load/studio_load.h"
#include "service/store/database.h"
#include "support/journey.h"
#include "support/sample_media.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace qb::test {
namespace {

using namespace std::chrono_literals;

// The instrumented build runs the service and the ten clients several times slower, beside the other suites: there the
// simulated users' own comments took up to 480 ms at the 99th percentile to reach the last of their members, and the
// ten clients had this one's push up to 300 ms after it went out, so that they are held to a looser bound that still
// tells a push from a comment fetched later.
#if defined(__SANITIZE_ADDRESS__)
constexpr double COMMENT_BOUND_MS = 1000;
#else
constexpr double COMMENT_BOUND_MS = 250;
#endif
constexpr double MS_PER_DAY = 86'400'000;
constexpr const char* PEOPLE[] = {"Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal", "Ida", "Jon"};

/// The milliseconds of the day in a trace line's stamp, "[01:18:23:298] ...".
std::optional<double> stampOf(const std::string& line) {
    const std::vector<std::string> fields = split(line.substr(1, 12), ":");
    if (!line.starts_with("[") || fields.size() != 4)
        return std::nullopt;
    double ms = 0;
    for (const auto& [field, scale] : {std::pair{0, 3'600'000}, {1, 60'000}, {2, 1000}, {3, 1}})
        ms += parseInt(fields[field]) * scale;
    return ms;
}

/// When the traced line that holds all of those pieces was written, if one was.
std::optional<double> tracedAt(const Client& client, const std::vector<std::string>& pieces) {
    for (const std::string& line : split(client.log(), "\n"))
        if (std::ranges::all_of(pieces, [&](const std::string& piece) { return containsText(line, piece); }))
            return stampOf(line);
    return std::nullopt;
}

struct StudioLoadJourney : Journey {
    load::StudioLoad load{.users = 50, .onBusyProject = 30, .duration = 10s, .loops = 2};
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
        clients.push_back(&startClient(name, {.environment = {{"QUILLBROOK_TRACE", "1"}}}));
    }
    for (std::size_t index = 0; index < clients.size(); ++index) {
        signIn(*clients[index], people[index]);
        openReview(*clients[index]);
    }

    const std::string text = "Warmer in the second half";
    Client& author = *clients.front();
    const load::LoadFigures figures = load::runStudioLoad(service, studio, load, [&] {
        // The mix has been under way for a while when Ann posts.
        std::this_thread::sleep_for(3s);
        author.click(named("comment"));
        author.type(text);
        author.click("Post");
        for (Client* client : clients)
            client->sees(text);
    });

    const Id comment = service.db().id("SELECT id FROM items WHERE name = ?", text);
    const std::optional<double> sent = tracedAt(author, {"doRequest() Service_Task.addComment", text});
    ASSERT_TRUE(sent) << "the author's trace names no call that adds the comment";
    for (std::size_t index = 1; index < clients.size(); ++index) {
        const std::optional<double> pushed =
            tracedAt(*clients[index],
                     {"serverNotifierHandler()", "\"type\":\"comment\"", concat("\"commentId\":", comment, ",")});
        ASSERT_TRUE(pushed) << people[index].name << " heard of no such comment";
        EXPECT_LT(std::fmod(*pushed - *sent + MS_PER_DAY, MS_PER_DAY), COMMENT_BOUND_MS) << people[index].name;
    }
    EXPECT_EQ(figures.failures, 0) << figures.firstFailure;
    EXPECT_EQ(figures.users, load.users);
}

} // namespace
} // namespace qb::test
