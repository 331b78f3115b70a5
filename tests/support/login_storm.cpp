#include "support/login_storm.h"

#include "base/text.h"
#include "support/raw_connection.h"
#include "support/service_client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace qb::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int FIRST_SOURCE = 10;
/// However the service fares, the working user stops asking after this.
constexpr auto LONGEST_STORM = std::chrono::seconds(120);
/// How often the working user calls beside sources that send their checks at once.
constexpr auto OTHER_CALL_PACE = std::chrono::milliseconds(10);

std::string sourceOfBatch(int batch) {
    return concat("127.0.0.", FIRST_SOURCE + batch);
}

} // namespace

std::vector<TestUser> stormTargets(ServiceProcess& service, const LoginStorm& storm, int guessesEach) {
    const int guesses = storm.batches * storm.guessesPerBatch;
    std::vector<TestUser> targets;
    for (int index = 0; index < (guesses + guessesEach - 1) / guessesEach; ++index)
        targets.push_back(service.addUser(concat("Target", index)));
    return targets;
}

StormResult runLoginStorm(const ServiceProcess& service, const LoginStorm& storm, const TestUser& worker) {
    ServiceClient client(service, worker);
    StormResult result;
    std::mutex resultLock;
    std::atomic<int> batchesLeft = storm.batches;
    std::vector<std::thread> batches;
    for (int batch = 0; batch < storm.batches; ++batch)
        batches.emplace_back([&, batch] {
            ServiceClient guesser(service);
            guesser.callFrom(sourceOfBatch(batch));
            for (int guess = 0; guess < storm.guessesPerBatch; ++guess) {
                const TestUser& target =
                    storm.targets.at((batch * storm.guessesPerBatch + guess) % storm.targets.size());
                const int status = guesser.status("Service_Auth.login", {target.email, concat("guess-", guess)});
                const std::scoped_lock lock(resultLock);
                result.guessStatuses.push_back(status);
            }
            --batchesLeft;
        });
    for (const Clock::time_point start = Clock::now(); batchesLeft > 0 && Clock::now() - start < LONGEST_STORM;) {
        const Clock::time_point asked = Clock::now();
        client.data("Service_Auth.isUser");
        result.otherCallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    }
    for (std::thread& batch : batches)
        batch.join();
    return result;
}

StormResult runSourcesAtOnce(const ServiceProcess& service, int sources, int checksEach, const TestUser& worker,
                             const WrongPassword& send) {
    ServiceClient client(service, worker);
    client.keepConnection();
    StormResult result;
    std::mutex resultLock;
    std::atomic<int> left = sources * checksEach;
    std::vector<std::thread> guessers;
    for (int source = 0; source < sources; ++source)
        for (int check = 0; check < checksEach; ++check)
            guessers.emplace_back([&, source, check] {
                const std::string from = concat("127.0.0.", source + 2);
                const std::string email = concat("source", source, "-", check, "@example.com");
                const Clock::time_point start = Clock::now();
                int status = 0;
                if (send) {
                    status = send(from, email);
                } else {
                    ServiceClient guesser(service);
                    guesser.callFrom(from);
                    status = guesser.status("Service_Auth.login", {email, "wrong"});
                }
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                const std::scoped_lock lock(resultLock);
                result.guessStatuses.push_back(status);
                result.guessMs.push_back(ms);
                --left;
            });
    // Each call is due at its own time, a pace apart, and counts from then: a call held up for a second holds up those
    // due meanwhile too, as it would the user's other calls, rather than leaving one slow call among many quick ones.
    const Clock::time_point start = Clock::now();
    for (Clock::time_point due = start; left > 0 && Clock::now() - start < LONGEST_STORM; due += OTHER_CALL_PACE) {
        std::this_thread::sleep_until(due);
        client.data("Service_Auth.isUser");
        result.otherCallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
    }
    for (std::thread& guesser : guessers)
        guesser.join();
    return result;
}

StormResult runInvitationPostsAtOnce(ServiceProcess& service, int sources, int postsEach, const TestUser& worker) {
    const Team team = service.addTeam();
    const TestUser invitee = service.addUser("Invitee");
    ServiceClient ann(service, team.a);
    const Value places = Value::list(
        {Value::record({{"id", team.company}, {"role", "user"}, {"is_auto_add", false}, {"projects", Value::list()}})});
    ann.data("Service_Account.inviteUser", {team.a.account, invitee.email, "", Value(), places, "user"});
    const std::vector<std::string> links = service.invitationLinks(invitee.email);
    if (links.size() != 1)
        throw std::runtime_error("The invitation was not mailed once");
    const std::string& link = links.front();
    const std::size_t pathStart = link.find("/confirm/");
    const std::size_t portStart = link.rfind(':', pathStart) + 1;
    const int port = toInt(parseInt(link.substr(portStart, pathStart - portStart)));
    const std::string form = concat("password=", invitee.password, "&again=", invitee.password);
    const std::string request = concat("POST ", link.substr(pathStart), " HTTP/1.1\r\nHost: 127.0.0.1\r\n",
                                       "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n",
                                       "Content-Length: ", form.size(), "\r\n\r\n", form);
    std::map<std::string, std::vector<std::unique_ptr<RawConnection>>> connections;
    for (int source = 0; source < sources; ++source)
        for (int post = 0; post < postsEach; ++post) {
            const std::string from = concat("127.0.0.", source + 2);
            connections[from].push_back(
                std::make_unique<RawConnection>(port, RawConnection::Tls::Version13, nullptr, nullptr, from));
        }
    std::mutex taking;
    return runSourcesAtOnce(service, sources, postsEach, worker, [&](const std::string& source, const std::string&) {
        std::unique_ptr<RawConnection> connection;
        {
            const std::scoped_lock lock(taking);
            connection = std::move(connections[source].back());
            connections[source].pop_back();
        }
        const std::string heard = connection->exchange(request, std::chrono::seconds(60));
        return heard.starts_with("HTTP/1.1 ") ? toInt(parseInt(heard.substr(9, 3))) : 0;
    });
}

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values.at(std::clamp<std::size_t>(rank, 1, values.size()) - 1);
}

} // namespace qb::test
