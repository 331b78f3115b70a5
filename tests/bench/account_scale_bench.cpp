#include "base/text.h"
#include "bench/figure.h"
#include "service/store/database.h"
#include "service/store/places.h"
#include "service/store/role.h"
#include "service/store/tasks.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <chrono>
#include <memory>

namespace qb::bench {
namespace {

constexpr int MEMBERS = 500;
constexpr int FILES = 20;
constexpr int COMMENTS_PER_FILE = 100;
constexpr int CROWD = 300;
constexpr int RUNS = 21;

// A project of one account with that many members besides its owner, who are not signed in: members of the account,
// of its workspace and of the project, as a studio's are.
struct Crowd {
    explicit Crowd(int members) {
        owner = service.addUser("Owner");
        company = service.addCompany(owner, "Studio");
        project = service.addProject(company, "Feature");
        service::Transaction transaction(service.db());
        for (int index = 0; index < members; ++index) {
            const test::TestUser member = service.addUser(concat("Member", index));
            for (const Id place : {owner.account, company, project})
                service::grant(service.db(), member.id, place, service::Role::User);
            users.push_back(member);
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

// The answer that a member's client fetches when a project is added around him: one of 500 members and 2,000
// comments on 20 files.
const Figure PROJECT("getproject_500_members_2000_comments_ms", 20, [] {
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
    return millisecondsOf([&] { client.data("Service_Project.getProject", {crowd.project}); });
});

// One comment on a file of a project of 500 members, none of them signed in, as the caller waits for it.
const Figure COMMENT("comment_on_500_members_ms", 5, [] {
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
    return millisecondsOf([&] { client.data("Service_Task.addComment", {version, 0, "Good", nullptr, 0}); });
});

// 300 users of one account signing in one after the other, each with the start-up record and the channel, as their
// clients do: the seconds until the last is online.
const Figure SIGN_IN("sign_in_300_of_one_account_s", 3, [] {
    Crowd crowd(CROWD - 1);
    crowd.users.push_back(crowd.owner);
    std::vector<std::unique_ptr<test::ServiceClient>> clients;
    const auto start = std::chrono::steady_clock::now();
    for (const test::TestUser& user : crowd.users) {
        auto& client = *clients.emplace_back(std::make_unique<test::ServiceClient>(crowd.service));
        client.signIn(user);
        client.data("Service_Auth.getUserData");
        if (!client.connect())
            throw std::runtime_error("A channel did not open");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
});

} // namespace
} // namespace qb::bench
