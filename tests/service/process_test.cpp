/*
 * Checks the service from the outside and its store from within. The program tests start it as a
 * process of its own, mostly through ServiceProcess, and look at its exit status, its printed
 * output, its database and what a ServiceClient is answered. The store tests open a Database,
 * bring it up to date with migrate, and then create and remove items by direct calls, comparing
 * the rows that are left. Order carries much of the meaning: a login is read before a restart, a
 * second connection is opened before a migration, and stalled sockets are closed after the stop.
 */
#include "base/text.h"
#include "base/version.h"
#include "service/service.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "service/store/migrations.h"
#include "service/store/tasks.h"
#include "service/store/users.h"
#include "service/system/crypto.h"
#include "service/system/program.h"
#include "support/service_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace qb::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ServiceProgram, SaysWhyItCannotStart) {
    // This one has to outlive the cases below: its ports and its state folder are what the second
    // service collides with.
    const ServiceProcess running;
    const std::string gateway = concat(running.port("domain"));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--https-port", gateway}, gateway + ": it is taken"},
        {{"--rtmp-port", concat(running.port("rtmp"))}, "--rtmp-port"},
        {{"--state", running.stateFolder()}, "another service"},
        {{"--http-port", "many"}, "not a port"},
    };
    // The process is built inside the lambda, so what its constructor throws reaches the matcher.
    // The reason need only occur somewhere in the message, which may say more around it.
    for (const auto& [arguments, reason] : cases)
        EXPECT_THAT([&] { ServiceProcess{arguments}; }, ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
}

TEST(ServiceProgram, AMistakenCommandLineGivesOneLineAndCodeTwo) {
    // These run inside the test program through runService, so each must be refused before any
    // serving begins. The folder "here" merely satisfies the need for a state, so that the check
    // of the later option is reached.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--state"}, "--state needs a value"},
        {{"--demo"}, "--state is required"},
        {{"--state", "here", "--colour"}, "unknown option --colour"},
        {{"--state", "here", "--rtmp-port", "-1"}, "-1 is not a port"},
        {{"--state", "here", "--rtmp-per-address", "0"}, "0 is not a count"},
    };
    for (const auto& [arguments, reason] : cases) {
        // Capturing starts afresh for each case and ends with the read below. The text is compared
        // whole rather than searched, so a second line of complaint would fail the case as surely
        // as a wrong one.
        testing::internal::CaptureStderr();
        EXPECT_EQ(service::runService(arguments), 2) << reason;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "quillbrook-service: " + reason + ". See --help.\n");
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(service::runService({"--version"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "quillbrook-service " + versionNumber() + "\n");
}

// The system service is not started again after status 2, which only a change of the settings mends.
TEST(ServiceProgram, SettingsThatNameAFileThatCannotBeReadEndItWithCodeTwo) {
    const TemporaryFolder folder;
    // This file exists and is well-formed JSON, but has a clientSecret and nothing else. It shows
    // that a file which opens is still refused when its settings are incomplete, with the same
    // words as for a missing one.
    writeFile(folder / "google.json", "{\"clientSecret\": \"s\"}");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--google", folder / "missing.json"}, "missing.json holds no Google settings"},
        {{"--google", folder / "google.json"}, "google.json holds no Google settings"},
        {{"--smtp-host", "127.0.0.1", "--smtp-from", "review@studio.test", "--smtp-password-file", folder / "missing"},
         "cannot read the SMTP password from"},
    };
    for (const auto& [options, reason] : cases) {
        // The first element is the program itself, and the options of the case follow the state
        // folder. A real process is used here because its exit status is what the system service
        // looks at.
        std::vector<std::string> command{programPath("quillbrook-service"), "--state", folder / "state"};
        command.insert(command.end(), options.begin(), options.end());
        PipedProcess service(command, {}, folder / "errors.log");
        EXPECT_EQ(service.finish(60), 2) << reason;
        EXPECT_THAT(readFile(folder / "errors.log"), HasSubstr(reason));
    }
}

TEST(ServiceProgram, TheDemoIsAddedOnceAndItsPrintedPasswordsWork) {
    ServiceProcess service({"--demo"});
    // The login stands on the second line of the output. The password is what follows the last
    // "password " up to the next space: from "sign in with password abc now" the outer split
    // leaves "abc now" and the inner one "abc".
    const auto printedLogin = [&] {
        const std::string line = split(service.output(), "\n").at(1);
        return TestUser{.email = "ada@example.com", .password = split(split(line, "password ").back(), " ").front()};
    };
    // Taken before the restart, so that the password of the first run is tried against the second
    // run, beside the one that is read after it.
    const TestUser first = printedLogin();
    service.restart();
    ServiceClient(service).signIn(first);
    ServiceClient ada(service, printedLogin());

    // The previews fetched below need their files processed first. Each round takes one "file"
    // push and asks the store again, so the loop ends once no content has status 1 or 2, however
    // many pushes that takes.
    while (service.db().exists("SELECT 1 FROM contents WHERE status IN (1, 2)"))
        ada.next("file");
    // A multiset keeps both images and sorts the types, so the expectation is in alphabetical
    // order and does not depend on the order of the tasks.
    std::multiset<std::string> types;
    const Value data = ada.data("Service_Auth.getUserData");
    for (const Value& task : data["accounts"][0]["companies"][0]["projects"][0]["tasks"].items()) {
        types.insert(task["media"]["type"].text());
        EXPECT_EQ(ada.get(task["preview"].text()).status, 200) << task["name"];
    }
    EXPECT_THAT(types, testing::ElementsAre("audio", "image", "image", "pdf", "video"));
    // The owner keeps her own way in; the others first open the tutorial that they were invited to.
    const Value tutorial = data["accounts"][0]["companies"][0]["projects"][0];
    EXPECT_EQ(tutorial["name"].text(), "Tutorial");
    const auto startOf = [&](const char* email) {
        return service.db().row("SELECT start_directory FROM users WHERE email = ?", email)->text("start_directory");
    };
    // The tutorial's bar stands under the workspace's calendar, so the workspace's gantt lists it.
    std::vector<std::string> calendars;
    // Each record becomes one line of text: a parentType of "company", a targetType of "project",
    // the title "Tutorial" and a true isFolder give "company>project:Tutorial bar".
    for (const Value& record : data["calendar"].items())
        calendars.push_back(concat(record["parentType"].text(), ">", record["targetType"].text(), ":",
                                   record["title"].text(), record["isFolder"].truthy() ? " bar" : ""));
    EXPECT_THAT(calendars, testing::ElementsAre("account>company:High Country", "company>project:Tutorial bar"));
    // A picture's comments are pinned to its one page, counted from 1; the video's to its first seek point.
    const auto frameOf = [&](const char* text) {
        // A comment's text is the name of the item that shares its id, hence the join.
        return service.db()
            .row("SELECT frame_number FROM comments JOIN items ON items.id = comments.id WHERE items.name = ?", text)
            ->integer("frame_number");
    };
    EXPECT_EQ(frameOf("Lovely sky. Could the title sit a little lower?"), 1);
    EXPECT_EQ(frameOf("Good idea. Draw where you would put it."), 1);
    EXPECT_EQ(frameOf("The nearest ridge passes rather fast."), 0);
    EXPECT_EQ(startOf("ada@example.com"), "");
    // The path is built from the ids that ada's own data shows. With ids 1, 2 and 3 it would be
    // "account:1/company:2/project:3".
    EXPECT_EQ(startOf("ben@example.com"), concat("account:", data["accounts"][0]["id"].toId(),
                                                 "/company:", data["accounts"][0]["companies"][0]["id"].toId(),
                                                 "/project:", tutorial["id"].toId()));
    EXPECT_EQ(service.errors(), "");
}

TEST(ServiceProgram, OffersTheNewestInstallerOfItsFolderAndServesNothingElseFromIt) {
    const TemporaryFolder installers;
    // Each file holds its own name, so the body of an answer tells which file was served. Version
    // 12.0.0 is the highest number here, but stands on a .txt and must not win over 9.1.0.
    for (const char* name :
         {"Quillbrook_0.9.0.exe", "Quillbrook_9.1.0.exe", "Quillbrook_9.1.0.pkg", "Quillbrook_12.0.0.txt", "notes.exe"})
        writeFile(installers / name, name);
    ServiceProcess service({"--installers", installers.path()});
    ServiceClient ann(service, service.addTeam().a);
    EXPECT_EQ(ann.data("Service_Auth.getServerVersion")["serverVersion"].text(), "9.1.0");
    const std::string host = "https://" + service.deployment()["webHost"].text();
    EXPECT_EQ(ann.get(host + "/Quillbrook_9.1.0.pkg").body, "Quillbrook_9.1.0.pkg");
    // In turn: a version that is not in the folder, a file with another ending, one whose name has
    // no version, and a path whose encoded slashes would climb out of the folder.
    for (const char* path :
         {"/Quillbrook_9.2.0.exe", "/Quillbrook_12.0.0.txt", "/notes.exe", "/Quillbrook_..%2F..%2Fdeployment.json"})
        EXPECT_EQ(ann.get(host + path).status, 404) << path;

    // Without installers, a service offers its own version, and no host to fetch one from.
    ServiceProcess plain;
    EXPECT_EQ(ServiceClient(plain, plain.addTeam().a).data("Service_Auth.getServerVersion")["serverVersion"].text(),
              versionNumber());
    EXPECT_FALSE(plain.deployment().has("webHost"));
}

TEST(ServiceStore, MigrationsRunOnceAndAFailedOneLeavesNothing) {
    service::Database db(":memory:");
    const service::Migration first[] = {{"b", "CREATE TABLE t (n); INSERT INTO t VALUES (1)"}};
    // The new migration stands before the one that has already run, so what is still to do must be
    // found by name and not by position in the list.
    const service::Migration broken[] = {{"a", "INSERT INTO t VALUES (2); nonsense"}, first[0]};
    const service::Migration mended[] = {{"a", "INSERT INTO t VALUES (3)"}, first[0]};
    migrate(db, first);
    // The insert of 2 succeeds before "nonsense" fails, so it has to be rolled back with the rest.
    // If it stayed, the last line would find 1, 2 and 3.
    EXPECT_THROW(migrate(db, broken), std::runtime_error);
    // "a" may run now because its failure was not recorded as done. "b" must not run again, since
    // its CREATE TABLE would fail on the table that is there. That leaves the 1 of the first run
    // and the 3 of this one.
    migrate(db, mended);
    EXPECT_THAT(db.ids("SELECT n FROM t"), testing::ElementsAre(1, 3));
}

TEST(ServiceStore, RemovedItemsAreRememberedWithinABound) {
    service::Database db(":memory:");
    migrate(db);
    const Id user = createUser(db, {.email = "ann@example.com",
                                    .passwordHash = std::string(service::NO_PASSWORD),
                                    .name = "Ann",
                                    .accountName = "Ann's account"});
    const Id account = db.id("SELECT id FROM items WHERE kind = 'account'");
    // As many removals as are remembered, of items older than those made next.
    constexpr Id first = 100;
    // Both ends are included, hence the - 1: with a bound of 10 this would write ids 100 to 109,
    // ten rows, which fills the memory exactly.
    db.run("WITH RECURSIVE n(id) AS (SELECT ? UNION ALL SELECT id + 1 FROM n WHERE id < ?) "
           "INSERT INTO removed_items (id, place_id) SELECT id, ? FROM n",
           first, first + service::MOST_REMOVED_ITEMS - 1, account);
    // SQLite gives the next item an id above this number, so the company and the project come
    // after all the remembered ones and count as the newest.
    db.run("UPDATE sqlite_sequence SET seq = ? WHERE name = 'items'", first + service::MOST_REMOVED_ITEMS);
    const Id company = service::createItem(db, service::Kind::Company, account, "Studio", user);
    const Id project = service::createItem(db, service::Kind::Project, company, "Film", user);
    service::removeItem(db, company);

    EXPECT_EQ(db.id("SELECT count(*) FROM removed_items"), Id(service::MOST_REMOVED_ITEMS));
    // Whatever lay below was known to the members of the place that held the removed one.
    EXPECT_EQ(service::removedItemPlace(db, company), account);
    EXPECT_EQ(service::removedItemPlace(db, project), account);
    // Removing the company adds two rows, itself and its project, so the two lowest ids, 100 and
    // 101, are dropped. 101 therefore has no place any more, which reads as 0, while 102 is the
    // oldest still remembered.
    EXPECT_EQ(service::removedItemPlace(db, first + 1), 0);
    EXPECT_EQ(service::removedItemPlace(db, first + 2), account);
}

// A store made before removals went table by table keeps its rows and every key that refers to items, each without
// an action of its own, and the connections that were open when it was brought up to date see that at once.
TEST(ServiceStore, AnOlderStoreKeepsItsKeysToItemsWithoutTheirCascades) {
    const TemporaryFolder folder;
    // A file rather than ":memory:", because a second connection has to open the same store
    // further down.
    service::Database db(folder / "store.db");
    const std::span<const service::Migration> all = service::schemaMigrations();
    const auto sets = std::ranges::find(all, std::string_view("220_removals_as_sets"), &service::Migration::name);
    // Without this stop a renamed migration would make the search return the end, and the whole
    // schema would be applied below instead of an older one.
    ASSERT_NE(sets, all.end());
    // The distance from the start is the number of migrations before the named one, so that one
    // and all after it are left for the later migrate call.
    migrate(db, all.first(std::size_t(sets - all.begin())));
    const Id user = createUser(db, {.email = "ann@example.com",
                                    .passwordHash = std::string(service::NO_PASSWORD),
                                    .name = "Ann",
                                    .accountName = "Ann's account"});
    const Id account = db.id("SELECT id FROM items WHERE kind = 'account'");
    const Id company = service::createItem(db, service::Kind::Company, account, "Studio", user);
    const Id project = service::createItem(db, service::Kind::Project, company, "Film", user);
    const service::CreatedTask file = service::createTask(db, project, user, "Take");
    // A comment as such a store holds one.
    db.run("INSERT INTO comments (id, frame_number) VALUES (?, 0)",
           service::createItem(db, service::Kind::Comment, file.version, "Too dark", user));
    // Opened while the schema is still the old one, and used before the migration, so it must
    // notice by itself that the tables have changed.
    service::Database other(folder / "store.db");
    // Counts the foreign keys to items or tasks over all tables by what they do on a delete. The
    // action is a LIKE pattern, so "%" counts every key whatever its action.
    const auto keys = [](service::Database& store, const char* action) {
        return store.id("SELECT count(*) FROM sqlite_schema m JOIN pragma_foreign_key_list(m.name) f "
                        "WHERE m.type = 'table' AND f.\"table\" IN ('items', 'tasks') AND f.on_delete LIKE ?",
                        action);
    };
    const Id before = keys(other, "%");
    EXPECT_GT(keys(other, "CASCADE"), 0u);

    migrate(db);
    // The two counts belong together: the first shows that no key was lost when the tables were
    // changed, the second that none kept an action.
    for (service::Database* store : {&db, &other}) {
        EXPECT_EQ(keys(*store, "%"), before);
        EXPECT_EQ(keys(*store, "NO ACTION"), before);
        EXPECT_EQ(store->row("PRAGMA integrity_check")->text("integrity_check"), "ok");
    }
    EXPECT_THROW(other.run("DELETE FROM items WHERE id = ?", file.task), std::runtime_error)
        << "a row may not outlive its item";
    // Removed through one connection and counted through the other. The project, the file, its
    // version and the comment all lie below the company, so the account is the one item left.
    service::removeItem(other, company);
    EXPECT_EQ(db.id("SELECT count(*) FROM items"), 1u);
    for (const char* table : {"tasks", "responders", "comments"})
        EXPECT_EQ(db.id(concat("SELECT count(*) FROM ", table)), 0u) << table;
}

// A list removed at once leaves what removing each in turn does: one that went with an earlier one's family is
// remembered with the place of that one, whichever of the two the list names first.
TEST(ServiceStore, AListOfRemovalsLeavesWhatRemovingEachInTurnDoes) {
    // Every Tree is built by the same steps in a new database, so the same member has the same id
    // in each, and the texts of two trees can be compared directly.
    struct Tree {
        service::Database db{":memory:"};
        Id account = 0, company = 0, film = 0, trailer = 0, other = 0, file = 0;
        Tree() {
            migrate(db);
            const Id user = createUser(db, {.email = "ann@example.com",
                                            .passwordHash = std::string(service::NO_PASSWORD),
                                            .name = "Ann",
                                            .accountName = "Ann's account"});
            account = db.id("SELECT id FROM items WHERE kind = 'account'");
            company = service::createItem(db, service::Kind::Company, account, "Studio", user);
            film = service::createItem(db, service::Kind::Project, company, "Film", user);
            trailer = service::createItem(db, service::Kind::Project, company, "Trailer", user);
            other = service::createItem(db, service::Kind::Company, account, "Other", user);
            file = service::createItem(db, service::Kind::Task, film, "Take", user);
        }
        // Lists are written as pointers to members, since ids exist only once a tree is built.
        // This turns such a list into the ids of this tree, in the same order.
        std::vector<Id> named(const std::vector<Id Tree::*>& members) const {
            std::vector<Id> ids;
            for (const auto member : members)
                ids.push_back(this->*member);
            return ids;
        }
        // Writes the removed items with their places and then the ids that remain, both sorted, so
        // the order of removal does not show. If item 4 went from place 2 and items 1 and 2 stay,
        // the text is "4>2 1 2 ".
        std::string left() {
            std::string text;
            for (const auto& row : db.rows("SELECT id, place_id FROM removed_items ORDER BY id"))
                text += concat(row.id(), ">", row.id("place_id"), " ");
            for (const Id id : db.ids("SELECT id FROM items ORDER BY id"))
                text += concat(id, " ");
            return text;
        }
    };
    // The film lies below the company and the file below the film, so these cover a child named
    // before its parent, a parent named before its child and grandchild, unrelated items, and an
    // empty list.
    const std::vector<std::vector<Id Tree::*>> lists = {{&Tree::film, &Tree::company, &Tree::other},
                                                        {&Tree::company, &Tree::film, &Tree::file},
                                                        {&Tree::company, &Tree::film},
                                                        {&Tree::file, &Tree::trailer},
                                                        {}};
    for (const auto& list : lists) {
        Tree inTurn, atOnce;
        for (const Id id : inTurn.named(list))
            service::removeItem(inTurn.db, id);
        // All items are read before anything is removed, since removeItems takes them as a whole
        // list. In turn, a later id may already have gone with an earlier one.
        std::vector<service::Item> items;
        for (const Id id : atOnce.named(list))
            items.push_back(service::getItem(atOnce.db, id));
        service::removeItems(atOnce.db, items);
        EXPECT_EQ(atOnce.left(), inTurn.left()) << list.size();
    }
    Tree tree;
    // The file is named first and so goes by itself, remembered with its own place, the film. The
    // film then goes with the company and gets the company's place, the account.
    service::removeItems(tree.db, {service::getItem(tree.db, tree.file), service::getItem(tree.db, tree.company)});
    EXPECT_EQ(service::removedItemPlace(tree.db, tree.file), tree.film);
    EXPECT_EQ(service::removedItemPlace(tree.db, tree.film), tree.account);
}

TEST(ServiceProgram, OtherProgramsGetArgumentsAsTheyAreAndATimeLimit) {
    // No shell comes between: $HOME is not replaced, the semicolon ends no command and the words
    // are not split.
    EXPECT_EQ(service::runProgram({"printf", "%s", "$HOME; a b"}, 60s), "$HOME; a b");
    EXPECT_THAT(
        [] {
            // A limit of zero has run out from the start, so the failure is seen without waiting.
            service::runProgram({"sleep", "600"}, 0s);
        },
        ThrowsMessage<service::ProgramFailure>(HasSubstr("in time")));
}

/// A connection that says nothing, or only the start of a request, and never goes away by itself.
int connectTo(int port, std::string_view said) {
    // The caller owns the socket and closes it. SOCK_CLOEXEC keeps it out of programs that the
    // test starts later, which would otherwise hold the connection open after that close.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A
    // failure is recorded and the socket is still returned.
    EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::send(socket, said.data(), said.size(), 0), static_cast<ssize_t>(said.size()));
    return socket;
}

TEST(ServiceProgram, NamesWhoeverStoppedItButTheProgramThatStartedIt) {
    ServiceProcess service;
    // A restart stops the service from the program that started it, the one case in which the
    // errors must name nobody.
    service.restart();
    EXPECT_THAT(service.errors(), testing::Not(HasSubstr("stopped")));
    // The command goes through a shell, so the signal comes from a process other than this test
    // program, and the service has someone to name.
    ASSERT_EQ(std::system(concat("kill -TERM ", service.processId()).c_str()), 0);
    // Looks up to 1000 times with 10 ms between, about ten seconds in all, and ends early once the
    // service has left the running state.
    for (int look = 0; look < 1000 && service.state() == "running"; ++look)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(service.state(), "exited with 0");
    EXPECT_THAT(service.errors(), HasSubstr("stopped by signal 15 from process "));
    service.kill();
}

// The connections would hold their threads for the read time limit, a minute, unless the stop hangs them up.
TEST(ServiceProgram, StopsAtOnceWhileConnectionsStallOnBothPorts) {
    ServiceProcess service;
    const int silent = connectTo(service.port("domain"), "");
    const int halfAsked = connectTo(service.port("pictureHost"), "GET /pictures/1 HTTP/1.1\r\nHost: a");
    // And one that stays open after its answer.
    ServiceClient idle(service, service.addUser("Ann"));
    idle.data("Service_Auth.getServerTime");
    // A steady clock, so that a change of the system's time cannot stretch or shorten the measured
    // span.
    const auto start = std::chrono::steady_clock::now();
    service.stop();
    // Ten seconds is far below the minute that a stalled read may last, so a stop that waited for
    // the connections would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    // Closed only now: hanging up from this side before the stop would free the threads and leave
    // nothing to show.
    for (const int socket : {silent, halfAsked})
        ::close(socket);
}

} // namespace
} // namespace qb::test
