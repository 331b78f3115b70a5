#include "base/digest.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/store/database.h"
#include "service/store/sessions.h"
#include "service/system/time.h"
#include "support/service_client.h"

namespace qb::test {
namespace {

const std::string OVERRIDE = "\u202E";
const std::string ISOLATE = "\u2066";

Value calendarRecord(Id account, std::initializer_list<std::pair<const std::string, Value>> fields) {
    Value record = Value::record({{"title", "Planning"}, {"parentType", "account"}, {"parentId", account}});
    for (const auto& [key, value] : fields)
        record.set(key, value);
    return Value::list({record});
}

TEST(ServiceAttacks, ARecordOfAnotherAccountThatNamesAWorkspaceDoesNotKeepItsCalendarFromBeingMade) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    ServiceClient stranger(service, eve);
    stranger.data("Service_Calendar.addTasks",
                  {calendarRecord(eve.account, {{"targetType", "company"}, {"targetId", team.company}})});

    ServiceClient ann(service, team.a);
    ann.data("Service_Admin.addProject", {team.company, "Teaser", true, true, true});
    const Value made = ann.next("calendarTask")["data"];
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0]["targetId"].toId(), team.company);
    EXPECT_EQ(made[0]["parentId"].toId(), team.a.account);
}

TEST(ServiceAttacks, CalendarRecordsBeyondTheLimitsAreRefusedAndChangeNothing) {
    ServiceProcess service;
    const TestUser ann = service.addUser("Ann");
    ServiceClient client(service, ann);
    const Value stored = client.data("Service_Calendar.addTasks",
                                     {calendarRecord(ann.account, {{"description", "Notes"}})})[std::size_t{0}];

    Value manyFields = Value::record();
    for (int field = 0; field < 200; ++field)
        manyFields.set(concat("field", field), field);
    const std::vector<std::pair<std::string, Value>> tooLarge{
        {"a long description", Value::record({{"description", std::string(1 << 20, 'x')}})},
        {"a long title", Value::record({{"title", std::string(1025, 'x')}})},
        {"a long field name", Value::record({{std::string(100, 'x'), 1}})},
        {"many fields", manyFields},
    };
    for (const auto& [what, fields] : tooLarge) {
        Value record = calendarRecord(ann.account, {})[std::size_t{0}];
        for (const auto& [key, value] : fields.fields())
            record.set(key, value);
        EXPECT_EQ(client.status("Service_Calendar.addTasks", {Value::list({record})}), 422) << what;
        EXPECT_EQ(client.status("Service_Calendar.changeTask", {stored["id"], fields}), 422) << what;
    }
    EXPECT_EQ(service.db().id("SELECT count(*) FROM calendar_records"), 1U);
    const Value kept = client.data("Service_Auth.getUserData")["calendar"][std::size_t{0}];
    EXPECT_EQ(kept["description"].text(), "Notes");
    EXPECT_EQ(kept["title"].text(), "Planning");
}

TEST(ServiceAttacks, NamesAreStoredWithoutCharactersThatReorderThem) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const std::string spoof = concat("invoice", OVERRIDE, "gnp", ISOLATE, ".exe");
    const Value file = ann.data("Service_Blog.addTask", {team.project, spoof, ""});
    ann.data("Service_Account.addGroup", {team.a.account, spoof});
    ann.data("Service_Auth.changeInfo", {spoof, spoof, spoof});
    ann.data("Service_Admin.addCompany", {spoof, team.a.account, false, true, false});

    const std::vector<std::pair<std::string, std::string>> stored{
        {"file", "SELECT name FROM items WHERE id = " + concat(file["id"].toId())},
        {"group", "SELECT name FROM user_groups ORDER BY id DESC LIMIT 1"},
        {"user", "SELECT name || first_name || last_name AS name FROM users WHERE id = " + concat(team.a.id)},
        {"workspace", "SELECT name FROM items WHERE kind = 'company' ORDER BY id DESC LIMIT 1"},
    };
    for (const auto& [what, query] : stored) {
        const std::string name = service.db().row(query)->text("name");
        EXPECT_TRUE(containsText(name, "invoicegnp.exe")) << what << ": " << name;
        EXPECT_FALSE(containsText(name, OVERRIDE) || containsText(name, ISOLATE)) << what;
    }
}

TEST(ServiceAttacks, AMissingIdIsAnsweredAsAForbiddenOneButToThoseWhoSawItGo) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    ServiceClient bob(service, team.b);
    ServiceClient eve(service, service.addUser("Eve"));
    const Id kept = ann.data("Service_Blog.addTask", {team.project, "kept.txt", ""})["id"].toId();
    const Id removed = ann.data("Service_Blog.addTask", {team.project, "removed.txt", ""})["id"].toId();
    ann.data("Service_Blog.deleteTask", {removed});
    const Id neverWas = removed + 1000;

    const Value forbidden = eve.call("Service_Blog.getTask", {kept});
    EXPECT_EQ(forbidden["statusCode"].toInt(), 403);
    for (const Id id : {removed, neverWas})
        EXPECT_EQ(eve.call("Service_Blog.getTask", {id}), forbidden) << id;
    EXPECT_EQ(bob.status("Service_Blog.getTask", {removed}), 410);
    EXPECT_EQ(bob.call("Service_Blog.getTask", {neverWas}), forbidden);
}

// A reply lies six levels down, under its comment, version, file, project and workspace: the walk up to its place
// must find the project, whose members alone see it, and only those of them who may comment answer it.
TEST(ServiceAttacks, AReplyDeepInTheTreeIsForThoseOfItsProjectWithTheRightToIt) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const Id file = ann.data("Service_Blog.addTask", {team.project, "cut.txt", ""})["id"].toId();
    const Id version = ann.data("Service_Blog.getTask", {file})["versions"][0]["id"].toId();
    const Id reply = service.addComment(service.addComment(version, team.a, "Cut here"), team.b, "Where?");
    ServiceClient cat(service, team.c);
    ServiceClient dan(service, team.d);
    ServiceClient eve(service, service.addUser("Eve"));

    const struct {
        ServiceClient& who;
        const char* method;
        std::vector<Value> arguments;
        int status;
    } cases[] = {
        {cat, "Service_Task.getComment", {reply}, 200},
        {cat, "Service_Task.addComment", {version, reply, "Here", 0, 0}, 200},
        {dan, "Service_Task.getComment", {reply}, 200},
        {dan, "Service_Task.addComment", {version, reply, "Here", 0, 0}, 403},
        {eve, "Service_Task.getComment", {reply}, 403},
        {eve, "Service_Blog.getTask", {file}, 403},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.who.status(each.method, each.arguments), each.status) << each.method << " " << each.status;

    // Taken out of the project, though still in its workspace, he is refused at his next call.
    service.db().run("DELETE FROM members WHERE place_id = ? AND user_id = ?", team.project, team.c.id);
    EXPECT_EQ(cat.status("Service_Task.getComment", {reply}), 403);
    EXPECT_EQ(cat.status("Service_Blog.getTask", {file}), 403);

    // A ring that a bad move could make ends the walk where it closes, and the call is answered: one that comes back
    // to the reply itself, and one that closes above it, between the project and the file, and never meets it again.
    for (const Id ringFrom : {reply, file}) {
        service.db().run("UPDATE items SET parent_id = ? WHERE id = ?", ringFrom, team.project);
        EXPECT_EQ(ann.status("Service_Task.getComment", {reply}), 200) << ringFrom;
        EXPECT_EQ(eve.status("Service_Task.getComment", {reply}), 403) << ringFrom;
    }
}

TEST(ServiceAttacks, SeenReportsAboutItemsOneMayNotSeeAreAnsweredAlikeAndStoreNothing) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const TestUser eve = service.addUser("Eve");
    ServiceClient eveClient(service, eve);
    const Id kept = ann.data("Service_Blog.addTask", {team.project, "kept.txt", ""})["id"].toId();
    const Id neverWas = kept + 1000;

    for (const Id id : {kept, team.project, neverWas}) {
        EXPECT_TRUE(eveClient.operate("feedDelete", {concat(eve.id), concat(id), "task"}).has_value()) << id;
        EXPECT_TRUE(eveClient.operate("setFlag", {concat(eve.id), concat(id), "task", true}).has_value()) << id;
    }
    EXPECT_EQ(service.db().id("SELECT count(*) FROM seen_marks WHERE user_id = ?", eve.id), 0u);
}

// However often a stolen cookie is used, its session ends some time after the sign-in. Its client is then told what
// it is told of a session that went unused for a month, on every door: the gateway, the channel and the bucket.
TEST(ServiceAttacks, ASessionEndsAtItsEndHoweverOftenItIsUsed) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ended(service, team.a);
    ServiceClient idle(service, team.b);
    const auto row = [&](const ServiceClient& client) {
        return service.db().id("SELECT id FROM sessions WHERE cookie_digest = ?", sha256Hex(client.sessionId()));
    };
    const auto lifetime = [&](const ServiceClient& client) {
        return service.db()
            .row("SELECT ends_at - last_used AS lifetime FROM sessions WHERE id = ?", row(client))
            ->integer("lifetime");
    };
    EXPECT_EQ(lifetime(ended), 90 * service::DAY_MS);
    const Value endedForm = ended.uploadForm(concat(zeroPadded(team.a.account, 3), "/one"));
    const Value idleForm = idle.uploadForm(concat(zeroPadded(team.a.account, 3), "/two"));

    service.db().run("UPDATE sessions SET ends_at = ? WHERE id = ?", service::nowMs(), row(ended));
    service.db().run("UPDATE sessions SET last_used = ? WHERE id = ?", service::nowMs() - 31 * service::DAY_MS,
                     row(idle));
    // The service holds the sessions as its own writes left them, and reads them from the store as it starts.
    service.restart();
    const Value answer = ended.call("Service_Auth.getUserData");
    EXPECT_EQ(answer["statusCode"].toInt(), 401);
    EXPECT_EQ(answer, idle.call("Service_Auth.getUserData"));
    EXPECT_FALSE(ended.connect());
    EXPECT_FALSE(idle.connect());
    const std::string bucket = service.deployment()["uploadUrl"].text();
    const HttpAnswer refused = ended.postFile(bucket, "content", endedForm);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body, idle.postFile(bucket, "content", idleForm).body);

    ended.signIn(team.a);
    EXPECT_EQ(ended.status("Service_Auth.getUserData"), 200);
    service.restartWith({"--session-days", "7"});
    ServiceClient weekly(service, team.c);
    EXPECT_EQ(lifetime(weekly), 7 * service::DAY_MS);
}

// Each sign-in opens a session, and the service holds every session in memory as well as in the store: a user who
// signs in without end, with a password that he knows, keeps only his latest. The one that he used least lately is
// refused beyond them on every door, and its channel ends; the others go on.
TEST(ServiceAttacks, SigningInWithoutEndKeepsOnlyTheUsersLatestSessions) {
    ServiceProcess service;
    const TestUser ann = service.addUser("Ann");
    ServiceClient oldest(service, ann);
    std::vector<std::string> later;
    for (int signIn = 0; signIn < service::MOST_SESSIONS_PER_USER; ++signIn) {
        ServiceClient client(service);
        client.signIn(ann);
        later.push_back(client.sessionId());
    }
    EXPECT_EQ(service.db().id("SELECT count(*) FROM sessions WHERE user_id = ?", ann.id),
              Id(service::MOST_SESSIONS_PER_USER));
    EXPECT_EQ(oldest.status("Service_Auth.getUserData"), 401);
    EXPECT_THAT([&] { oldest.next("userStatusChanged"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("channel ended")));
    EXPECT_FALSE(oldest.connect());
    for (const std::string& session : {later.front(), later.back()})
        EXPECT_TRUE(service.db().exists("SELECT 1 FROM sessions WHERE cookie_digest = ?", sha256Hex(session)));
    ServiceClient latest(service);
    latest.signIn(ann);
    EXPECT_EQ(latest.status("Service_Auth.getUserData"), 200);
}

} // namespace
} // namespace qb::test
