// Callers that guess passwords all at once, each from an address of its own, while a signed-in user goes on working.
#pragma once

#include "support/service_process.h"

#include <functional>
#include <vector>

namespace qb::test {

struct LoginStorm {
    int batches = 32;
    int guessesPerBatch = 3;
    /// Those whose passwords are guessed, in turn, so that none of them passes the free failures of an address.
    std::vector<TestUser> targets;
};

struct StormResult {
    /// Milliseconds that each of the working user's calls took while the guessing lasted.
    std::vector<double> otherCallMs;
    /// How the guesses were answered: the status of each.
    std::vector<int> guessStatuses;
    /// Milliseconds that each guess took to be answered.
    std::vector<double> guessMs;
};

/// As many users as the storm's guesses need, so that each is guessed at most `guessesEach` times.
std::vector<TestUser> stormTargets(ServiceProcess& service, const LoginStorm& storm, int guessesEach);
StormResult runLoginStorm(const ServiceProcess& service, const LoginStorm& storm, const TestUser& worker);
/// Sends one wrong password for `email` from `source`, on a connection of its own, and gives the status of its answer.
using WrongPassword = std::function<int(const std::string& source, const std::string& email)>;
/// Every source sends `checksEach` wrong passwords at once, each for an address of its own, from 127.0.0.2 on, while
/// the worker goes on calling from 127.0.0.1 until they are all answered. By default each is a sign-in as the client
/// sends it.
StormResult runSourcesAtOnce(const ServiceProcess& service, int sources, int checksEach, const TestUser& worker,
                             const WrongPassword& send = {});
/// An invitation's one link posted `postsEach` times from each of `sources` at once, from 127.0.0.2 on, by its
/// invitee, who has an account and types his password, while the worker goes on calling as above. Each post's
/// connection is open before any is sent, so that they come at once rather than a handshake apart. The statuses are
/// those of the pages.
StormResult runInvitationPostsAtOnce(ServiceProcess& service, int sources, int postsEach, const TestUser& worker);
/// The value below which that share of the values lies, such as 0.99.
double percentile(std::vector<double> values, double share);

} // namespace qb::test
