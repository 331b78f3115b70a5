#include "bench/figure.h"
#include "service/api/password_guard.h"
#include "support/login_storm.h"

namespace qb::bench {
namespace {

constexpr int GUESSES_PER_BATCH = 9;
constexpr int GUESSES_EACH = 3;

// Wrong passwords from 32 callers at once, each guessed with the real cost of a hash and none of them slowed down.
const Figure LOGIN_STORM("login_storm_p99_ms", 250, [] {
    test::ServiceProcess service({}, test::Hashes::Real);
    const test::TestUser worker = service.addUser("Worker");
    test::LoginStorm storm{.guessesPerBatch = GUESSES_PER_BATCH};
    storm.targets = test::stormTargets(service, storm, GUESSES_EACH);
    return test::percentile(test::runLoginStorm(service, storm, worker).otherCallMs, 0.99);
});

// A signed-in user's calls, a call due every 10 ms, while four sources each send their free checks at once, wrong
// passwords that cost two real hashes each.
const Figure BESIDE_SOURCES("calls_beside_4_sources_signing_in_p99_ms", 100, [] {
    test::ServiceProcess service({}, test::Hashes::Real);
    const test::TestUser worker = service.addUser("Worker");
    const test::StormResult result =
        test::runSourcesAtOnce(service, 4, service::PasswordGuard::PER_SOURCE.free, worker);
    return test::percentile(result.otherCallMs, 0.99);
});

// The same user's calls while one invitation's link is posted 20 times from each of 6 sources at once, each post
// checking the invitee's password and hashing it anew.
const Figure BESIDE_INVITATION_POSTS("calls_beside_6_sources_posting_an_invitation_p99_ms", 150, [] {
    test::ServiceProcess service({}, test::Hashes::Real);
    const test::TestUser worker = service.addUser("Worker");
    const test::StormResult result =
        test::runInvitationPostsAtOnce(service, 6, service::PasswordGuard::PER_SOURCE.free, worker);
    return test::percentile(result.otherCallMs, 0.99);
});

} // namespace
} // namespace qb::bench
