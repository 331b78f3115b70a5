#include "base/text.h"
#include "bench/figure.h"
#include "service/store/database.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <chrono>

namespace qb::bench {
namespace {

/// A sign-in, or a look at the stored chats, should not wait on what a contact made without end.
constexpr double MOST_MS = 200;
constexpr int RUNS = 5;

/// Bob, with whom Ann has made 100,000 chat groups and said something in each, or 200,000 conferences.
struct Flood {
    test::ServiceProcess service;
    test::Team team = service.addTeam();

    explicit Flood(bool groups) {
        auto& db = service.db();
        db.run(
            "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) INSERT INTO conversations "
            "(creator_id, name, is_group, members) SELECT ?2, 'Flood ' || i, ?3, ?4 FROM n",
            groups ? 100'000 : 200'000, team.a.id, groups, groups ? "" : concat(team.a.id, ",", team.b.id));
        for (const Id member : {team.a.id, team.b.id})
            db.run("INSERT INTO conversation_members (conversation_id, user_id, is_group) SELECT id, ?, is_group FROM "
                   "conversations",
                   member);
        if (groups)
            db.run(
                "INSERT INTO chat_messages (sender_id, conversation_id, text, created) SELECT ?, id, 'flood', 0 FROM "
                "conversations",
                team.a.id);
    }

    double ms(test::ServiceClient& client, const std::string& method, const std::vector<Value>& arguments = {}) {
        return 1000 * medianSeconds(RUNS, [&] { client.data(method, arguments); });
    }
};

const Figure STARTUP("startup_record_100000_chat_groups_ms", MOST_MS, [] {
    Flood flood(true);
    test::ServiceClient bob(flood.service, flood.team.b);
    return flood.ms(bob, "Service_Auth.getUserData");
});

const Figure MERGED("stored_chats_100000_chat_groups_ms", MOST_MS, [] {
    Flood flood(true);
    test::ServiceClient bob(flood.service, flood.team.b);
    return flood.ms(bob, "Service_Chat.getMergedHistory");
});

/// Finding the conference of a call holds the writer for everybody.
const Figure CONFERENCE("conference_of_a_call_among_200000_ms", 20, [] {
    Flood flood(false);
    test::ServiceClient bob(flood.service, flood.team.b);
    return flood.ms(bob, "Service_Chat.findConference", {Value::list({flood.team.a.id})});
});

} // namespace
} // namespace qb::bench
