#include "base/text.h"
#include "bench/figure.h"
#include "service/store/database.h"
#include "service/store/places.h"
#include "service/store/role.h"
#include "service/store/tasks.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace qb::bench {
namespace {

constexpr int MEMBERS = 500;
constexpr int FILES = 20;
constexpr int COMMENTS_PER_FILE = 100;
constexpr int CROWD = 300;
constexpr int RUNS = 5;
// Calls of one request, as many as the gateway takes, and requests.
constexpr unsigned TIMES = 16;
constexpr int REQUESTS = 20;

// A project of one account with that many members besides its owner, who are not signed in: members of the account,
// of its workspace and of the project, as a studio's are.
struct Crowd {
    explicit Crowd(int members, std::vector<std::string> arguments = {}) : service(std::move(arguments)) {
        owner = service.addUser("Owner");
        company = service.addCompany(owner, "Studio");
        project = service.addProject(company, "Feature");
        for (int index = 0; index < members; ++index)
            users.push_back(service.addUser(concat("Member", index)));
        service::Transaction transaction(service.db());
        for (const test::TestUser& member : users) {
            for (const Id place : {owner.account, company, project})
                service::grant(service.db(), member.id, place, service::Role::User);
        }
        transaction.commit();
    }

    test::ServiceProcess service;
    test::TestUser owner;
    Id company = 0;
    Id project = 0;
    std::vector<test::TestUser> users;
};

double millisecondsOf(const std::function<void()>& work) {
    return medianSeconds(RUNS, work) * 1000;
}

// The same call many times over in one request, so that a figure is of the calls and not of the secure connection's
// handshake.
void callRepeatedly(test::ServiceClient& client, const std::string& method, const std::vector<Value>& arguments) {
    const auto answers = client.callRepeatedly(method, arguments, TIMES);
    if (!std::holds_alternative<std::vector<Value>>(answers))
        throw std::runtime_error(concat(method, " was refused with ", std::get<int>(answers)));
    for (const Value& answer : std::get<std::vector<Value>>(answers))
        if (answer["statusCode"].toInt() != 200)
            throw std::runtime_error(concat(method, " failed with ", answer["statusCode"].toInt()));
}

// The answer that a member's client fetches when a project is added around him: one of 500 members and 2,000
// comments on 20 files.
const Figure PROJECT("getproject_500_members_2000_comments_ms", 80, [] {
    Crowd crowd(MEMBERS);
    service::Database& db = crowd.service.db();
    {
        service::Transaction transaction(db);
        for (int file = 0; file < FILES; ++file) {
            const Id version =
                service::createTask(db, crowd.project, crowd.owner.id, concat("Take ", file, ".mov")).version;
            for (int comment = 0; comment < COMMENTS_PER_FILE; ++comment)
                service::createComment(db, version, crowd.users[comment % MEMBERS].id, "Tighter cut here, please");
        }
        transaction.commit();
    }
    test::ServiceClient client(crowd.service);
    client.signIn(crowd.users.front());
    return millisecondsOf([&] { callRepeatedly(client, "Service_Project.getProject", {crowd.project}); }) / TIMES;
});

// The service's processor time for one comment on a file of a project of 500 members, none of them signed in, out of
// many sent in few requests: the commit's wait for the disk and the handshakes are not in it.
const Figure COMMENT("comment_on_500_members_cpu_ms", 1, [] {
    Crowd crowd(MEMBERS);
    service::Database& db = crowd.service.db();
    Id version = 0;
    {
        service::Transaction transaction(db);
        version = service::createTask(db, crowd.project, crowd.owner.id, "Take.mov").version;
        transaction.commit();
    }
    test::ServiceClient client(crowd.service);
    client.signIn(crowd.owner);
    const double start = cpuSeconds(crowd.service.processId());
    for (int request = 0; request < REQUESTS; ++request)
        callRepeatedly(client, "Service_Task.addComment", {version, 0, "Good", nullptr, 0});
    return (cpuSeconds(crowd.service.processId()) - start) * 1000 / (REQUESTS * TIMES);
});

// 300 users of one account signing in one after the other, each with the start-up record and the channel, as their
// clients do: the service's processor time, in seconds, from the start until each is online.
std::vector<double> signInCrowd() {
    // All of them come from one address, which may hold 256 connections of each kind by default.
    Crowd crowd(CROWD - 1, {"--http-per-address", "1000", "--rtmp-per-address", "1000"});
    crowd.users.push_back(crowd.owner);
    std::vector<std::unique_ptr<test::ServiceClient>> clients;
    std::vector<double> online;
    const double start = cpuSeconds(crowd.service.processId());
    for (const test::TestUser& user : crowd.users) {
        auto& client = *clients.emplace_back(std::make_unique<test::ServiceClient>(crowd.service));
        // The client sends its calls over one kept-alive connection, so that a sign-in costs one handshake.
        client.keepConnection();
        client.signIn(user);
        client.data("Service_Auth.getUserData");
        if (!client.connect())
            throw std::runtime_error("A channel did not open");
        online.push_back(cpuSeconds(crowd.service.processId()) - start);
    }
    return online;
}

// The service runs with cheap hashes here: this is what a sign-in costs besides its password's hash, which is the same
// for each.
const Figure SIGN_IN("sign_in_300_of_one_account_cpu_s", 6, [] { return signInCrowd().back(); });

// What the last 50 to sign in cost the service over what the first 50 did: the part of an arrival that grows with
// those who are online already.
const Figure SIGN_IN_GROWTH("sign_in_300_last_over_first", 1.3, [] {
    constexpr std::size_t GROUP = 50;
    const std::vector<double> online = signInCrowd();
    return (online.back() - online[online.size() - 1 - GROUP]) / online[GROUP - 1];
});

} // namespace
} // namespace qb::bench
