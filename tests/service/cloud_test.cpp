/*
 * Gives a service two local folders to act as the linked stores Dropbox and Box, and checks
 * granting, listing and importing from them. A user first opens a store's grant page with a signed
 * ticket; from then on that user's calls can list the folder or import its files as projects and
 * tasks. The tests then work against this path: bad tickets, paths that lead outside, files
 * changed during an import, and limits of quota and number. After a refusal they often count rows,
 * and sometimes the files in the media folder, to show that nothing half done remains. Imports
 * that must be disturbed midway run in a thread of their own.
 */
#include "base/text.h"
#include "service/store/database.h"
#include "support/service_client.h"
#include "wire/grant_ticket.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <thread>

namespace qb::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Stands in the answer's statusCode both when a store was never granted and when its link has
// lapsed.
constexpr int NO_ACCESS = 15401;

/// Scenes/ holds a clip, a pipe, which is no file to show, and a folder of takes with a link back up to Scenes/; beside
/// it lie a note and a link that leads out of the folder.
std::vector<std::string> cloudArguments(const TemporaryFolder& folder) {
    for (const char* store : {"dropbox", "box"}) {
        const std::string root = folder / store;
        fs::create_directories(root + "/Scenes/Takes");
        writeFile(root + "/Scenes/clip.txt", "clip");
        writeFile(root + "/Scenes/Takes/take.txt", "take one");
        // The target is relative to the folder that holds the link, so it points to Scenes, and a
        // walk that followed it would never end.
        fs::create_directory_symlink("..", root + "/Scenes/Takes/again");
        ::mkfifo((root + "/Scenes/pipe").c_str(), 0600);
        writeFile(root + "/notes.txt", "notes");
        fs::create_directory_symlink("/etc", root + "/outside");
    }
    return {"--dropbox", folder / "dropbox", "--box", folder / "box"};
}

// The key is "path" or "name", as entries of a listing have both and tasks are compared by name.
// The order of the list is kept.
std::vector<std::string> namesIn(const Value& list, const char* key) {
    std::vector<std::string> names;
    for (const Value& entry : list.items())
        names.push_back(entry[key].text());
    return names;
}

// Other actions on the same kind of push are passed over, so a total stands for things newly made.
long adds(const std::vector<Value>& pushes) {
    return std::ranges::count_if(pushes, [](const Value& push) { return push["action"].text() == "add"; });
}

struct CloudStores : testing::Test {
    // Has to come before the service, whose arguments are made by filling this folder; it also
    // outlives the process that reads from it.
    TemporaryFolder clouds;
    ServiceProcess service{cloudArguments(clouds)};
    Team team = service.addTeam();
    ServiceClient ann{service, team.a};
    ServiceClient cat{service, team.c};

    // The ticket is percent-encoded because it travels in the query, where some characters would
    // otherwise change its meaning.
    std::string pageOf(const char* store, const std::string& ticket) const {
        return concat("https://", service.deployment()["domain"].text(), "/", store,
                      "/grant?ZEZURO_DI=", percentEncoded(ticket));
    }

    // A ticket is tied to the user, the session, the page's path and a moment of expiry. A
    // negative lifetime gives one that has already expired, and tests alter its fields after the
    // signing to break the seal.
    static GrantTicket ticketOf(const ServiceClient& client, const char* store,
                                std::int64_t lifetime = GrantTicket::LIFETIME_MS) {
        return GrantTicket::signedFor(client.userId(), client.sessionId(), concat("/", store, "/grant"),
                                      millisecondsNow() + lifetime);
    }

    // Uses the system clock because the expiry is judged by another process; a steady clock has no
    // meaning as a date.
    static std::int64_t millisecondsNow() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }

    void grant(ServiceClient& client, const char* store) {
        // A failed ASSERT leaves this helper but not the test that called it, so a grant that
        // fails shows here first and then again in later checks.
        ASSERT_EQ(client.get(pageOf(store, ticketOf(client, store).text())).status, 200);
    }
};

TEST_F(CloudStores, ListOnlyOnceTheUserHasGrantedAccess) {
    for (const char* store : {"Service_Dropbox", "Service_Box"}) {
        const Value answer = ann.call(concat(store, ".getFolderContents"), {"/"});
        EXPECT_EQ(answer["statusCode"].toInt(), NO_ACCESS) << store;
    }
    // The refusal carries the path of the page to open, so a client need not know it.
    EXPECT_EQ(ann.call("Service_Box.getFolderContents", {"/"})["data"]["grantUrl"].text(), "/box/grant");
    // Even a client that is signed in gets nowhere on the page without a ticket.
    EXPECT_EQ(ann.get(concat("https://", service.deployment()["domain"].text(), "/dropbox/grant")).status, 401);

    const auto linked = [&](const char* flag) { return ann.data("Service_User.getUser", {team.a.id})[flag].truthy(); };
    EXPECT_FALSE(linked("is_dropbox_set"));
    grant(ann, "dropbox");
    EXPECT_EQ(ann.next("dropbox")["action"].text(), "accessGranted");
    EXPECT_TRUE(linked("is_dropbox_set"));
    EXPECT_FALSE(linked("is_box_set"));
    // A link belongs to one user and one store: Cat neither hears of Ann's grant nor gains from
    // it, and Ann's own Box stays closed.
    EXPECT_THAT(cat.received("dropbox"), IsEmpty());
    EXPECT_EQ(cat.status("Service_Dropbox.getFolderContents", {"/"}), NO_ACCESS);
    EXPECT_EQ(ann.status("Service_Box.getFolderContents", {"/"}), NO_ACCESS);

    const Value top = ann.data("Service_Dropbox.getFolderContents", {"/"})["folderContents"];
    EXPECT_EQ(top["path"].text(), "/");
    // Folders come before files, and the link that leads outside is not listed. The pipe is
    // missing from the next listing in the same way.
    EXPECT_THAT(namesIn(top["contents"], "path"), ElementsAre("/Scenes", "/notes.txt"));
    const Value scenes = ann.data("Service_Dropbox.getFolderContents", {"/Scenes"})["folderContents"];
    EXPECT_THAT(namesIn(scenes["contents"], "path"), ElementsAre("/Scenes/Takes", "/Scenes/clip.txt"));
    EXPECT_EQ(scenes["contents"][1]["bytes"].toInt(), 4);

    grant(ann, "box");
    const Value box = ann.data("Service_Box.getFolderContents", {"/"});
    // Paths of this store begin with two slashes, unlike the other's, and its root has an empty
    // name.
    EXPECT_EQ(box["path"].text(), "//");
    EXPECT_EQ(box["name"].text(), "");
    // The second argument asks for the files at any depth in one flat list. Both files appear
    // once, although a link in Takes leads back up.
    const Value flat = ann.data("Service_Box.getFolderContents", {"//Scenes", true});
    EXPECT_THAT(namesIn(flat["folderContents"], "name"), UnorderedElementsAre("clip.txt", "take.txt"));
}

// The page is opened by the browser, which has no session: a ticket of the user's session stands for it, once.
TEST_F(CloudStores, AGrantPageTakesEachTicketOnceAndOnlyFromItsOwnSession) {
    // Makes a new client without a session for each attempt, as only the ticket may count.
    const auto opens = [&](const char* store, const std::string& ticket) {
        return ServiceClient(service).get(pageOf(store, ticket)).status == 200;
    };
    const auto linked = [&](Id user) {
        return service.db().id("SELECT count(*) FROM cloud_links WHERE user_id = ?", user);
    };
    GrantTicket altered = ticketOf(ann, "dropbox");
    // Picks a character that differs from the one there, whatever it was: a '0' becomes '1',
    // anything else '0'.
    altered.mac[0] = altered.mac[0] == '0' ? '1' : '0';
    // The name is changed after signing, so the seal still fits the old user. The next ticket does
    // the reverse with one of Cat's session.
    GrantTicket anotherUser = ticketOf(ann, "dropbox");
    anotherUser.user = team.c.id;
    GrantTicket catsUnderAnn = ticketOf(cat, "dropbox");
    catsUnderAnn.user = team.a.id;
    // Two of these are rightly signed and fail by time alone: one ended a second ago, the other
    // would last sixty lifetimes, so a ticket may not reach too far ahead either.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"no ticket", ""},
        {"the session id", ann.sessionId()},
        {"expired", ticketOf(ann, "dropbox", -1000).text()},
        {"too far ahead", ticketOf(ann, "dropbox", 60 * GrantTicket::LIFETIME_MS).text()},
        {"altered", altered.text()},
        {"another page", ticketOf(ann, "box").text()},
        {"claimed for another user", anotherUser.text()},
        {"of another user's session", catsUnderAnn.text()},
    };
    for (const auto& [what, ticket] : refused)
        EXPECT_FALSE(opens("dropbox", ticket)) << what;
    // Both users are counted, since a forged name might link the account it claims or the one it
    // was signed for.
    EXPECT_EQ(linked(team.a.id) + linked(team.c.id), 0);

    const std::string ticket = ticketOf(ann, "dropbox").text();
    EXPECT_TRUE(opens("dropbox", ticket));
    EXPECT_EQ(ann.next("dropbox")["action"].text(), "accessGranted");
    EXPECT_EQ(linked(team.a.id), 1);
    // The ticket was good a moment ago and is spent now, while a fresh one from the same session
    // opens the page although the store is already linked.
    EXPECT_FALSE(opens("dropbox", ticket));
    EXPECT_TRUE(opens("dropbox", ticketOf(ann, "dropbox").text()));
    EXPECT_EQ(linked(team.c.id), 0);
}

// A lapsed link still counts as set, so that the user is offered the store and sent to grant it again.
TEST_F(CloudStores, ALapsedLinkAsksForAGrantAgain) {
    // The row is written directly with an expiry long past, so that the test need not wait for a
    // link to lapse.
    service.db().run("INSERT INTO cloud_links (user_id, store, expires) VALUES (?, 'box', 1)", team.a.id);
    EXPECT_TRUE(ann.data("Service_User.getUser", {team.a.id})["is_box_set"].truthy());
    EXPECT_EQ(ann.status("Service_Box.getFolderContents", {"/"}), NO_ACCESS);
    EXPECT_EQ(ann.status("Service_Box.addFolder", {team.company, "Box", Value::list()}), NO_ACCESS);
    // Ann already has a row for this store, so the grant has to renew a link and not just add one.
    grant(ann, "box");
    EXPECT_EQ(ann.status("Service_Box.getFolderContents", {"/"}), 200);
}

TEST_F(CloudStores, KeepEveryPathInsideTheLinkedFolder) {
    grant(ann, "dropbox");
    // The first path climbs out and comes back to a file that is there, and is refused all the
    // same. The others lead to the other store, through the link outside and below it, to nothing,
    // and to the pipe.
    for (const char* path :
         {"/../dropbox/notes.txt", "/Scenes/../../box", "/outside", "/outside/passwd", "/missing", "/Scenes/pipe"}) {
        EXPECT_EQ(ann.status("Service_Dropbox.getFolderContents", {path}), 422) << path;
        // The import is tried with the same path as the listing, because a client may name a path
        // that no listing ever showed.
        const Value named = Value::list({Value::record({{"path", path}})});
        EXPECT_EQ(ann.status("Service_Dropbox.addFilesToFolder", {team.project, "/", named, false}), 422) << path;
    }
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM items WHERE kind = 'task'"));
}

TEST_F(CloudStores, ImportFoldersAsProjectsThatTheOthersAreToldOf) {
    grant(ann, "dropbox");
    const Value project =
        ann.data("Service_Dropbox.addFolder", {team.company, "Scenes", "/Scenes", Value::list(), false});
    EXPECT_EQ(project["folder_type"].text(), "dropbox");
    EXPECT_EQ(cat.next("project")["action"].text(), "add");

    const Value folder = Value::list({Value::record({{"path", "/Scenes/Takes"}, {"is_dir", true}}),
                                      Value::record({{"path", "/Scenes/clip.txt"}, {"is_dir", false}})});
    // Without the last argument set, the folder is passed over and the file alone becomes a task.
    const Value shallow = ann.data("Service_Dropbox.addFilesToFolder", {project["id"], "/Scenes", folder, false});
    EXPECT_THAT(namesIn(shallow["tasks"], "name"), ElementsAre("clip.txt"));
    const Value deep = ann.data("Service_Dropbox.addFilesToFolder", {project["id"], "/Scenes", folder, true});
    // This call adds two tasks, take.txt and clip.txt once more, and the answer also holds the one
    // from before: three, the same number that Cat is told of.
    EXPECT_EQ(deep["tasks"].size(), 3u);
    EXPECT_EQ(adds(cat.received("task")), 3);
    // Ann learns of her own imports from the answers, so no push may repeat them to her.
    EXPECT_THAT(ann.received("project"), IsEmpty());
    EXPECT_EQ(adds(ann.received("task")), 0);

    grant(ann, "box");
    const Value boxProject = ann.data("Service_Box.addFolder", {team.company, "Box", Value::list()});
    EXPECT_EQ(boxProject["folder_type"].text(), "box");
    // An entry without is_dir is taken as a file.
    const Value files = Value::list({Value::record({{"path", "//notes.txt"}})});
    EXPECT_EQ(ann.data("Service_Box.addFilesToFolder", {boxProject["id"], files})["tasks"].size(), 1u);
}

// A file of the linked folder is the owner's, who may write over it in place; what was imported stays as it came.
TEST_F(CloudStores, AnImportedFileKeepsItsBytesWhenTheLinkedFolderChangesIt) {
    grant(ann, "dropbox");
    const std::string source = clouds / "dropbox/Scenes/clip.txt";
    const Value files = Value::list({Value::record({{"path", "/Scenes/clip.txt"}, {"is_dir", false}})});
    const Value imported = ann.data("Service_Dropbox.addFilesToFolder", {team.project, "/Scenes", files, false});
    ASSERT_EQ(imported["tasks"].size(), 1u);
    // Opened for reading and writing, the file is not cut or replaced but overwritten in place, at
    // the same length. An import that had merely linked to it would change as well. The stream is
    // a temporary, so it is flushed and closed before the next line reads.
    std::fstream(source, std::ios::in | std::ios::out | std::ios::binary) << "CLIP";
    ASSERT_EQ(readFile(source), "CLIP");

    const Value media = ann.data("Service_Blog.getTask", {imported["tasks"][std::size_t{0}]["id"]})["media"];
    const HttpAnswer served = ann.get(media["source_url"].text());
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, "clip");
}

// An import of many files holds the writer for a share of them at a time: each file comes whole, the others hear of
// each once, and the answer holds them all.
TEST_F(CloudStores, AnImportOfManyFilesComesWholeInShares) {
    // With shares of fifty, the size the next test counts by, this makes four full ones and a last
    // one of forty, so the remainder is covered too.
    constexpr int FILES = 240;
    grant(ann, "dropbox");
    fs::create_directories(clouds / "dropbox/Many");
    for (int file = 0; file < FILES; ++file)
        writeFile(concat(clouds / "dropbox/Many", "/", file, ".txt"), concat(file));
    const Value folder = Value::list({Value::record({{"path", "/Many"}, {"is_dir", true}})});
    EXPECT_EQ(ann.data("Service_Dropbox.addFilesToFolder", {team.project, "/", folder, true})["tasks"].size(),
              std::size_t{FILES});
    EXPECT_EQ(adds(cat.received("task")), FILES);
    // The joins follow a task to its version, its media and the stored content, and drop a task
    // that lacks one of these. The files differ in their text, so 240 distinct tokens mean that
    // none was lost or mixed up.
    EXPECT_EQ(service.db().id("SELECT count(DISTINCT token) FROM items AS task JOIN items AS version ON "
                              "version.parent_id = task.id JOIN media ON media.id IN (SELECT id FROM items WHERE "
                              "parent_id = version.id) JOIN contents USING (token) WHERE task.kind = 'task'"),
              FILES);
}

// Rights that end while an import goes on refuse the shares from then on: those before stay whole, and nothing of
// the refused one is left in the media folder, where a refused copy would count in no quota.
TEST_F(CloudStores, AnImportWhoseRightsEndMidwayKeepsTheSharesBeforeItAndNothingAfter) {
    constexpr Id FILES = 1000;
    constexpr Id SHARE = 50;
    ServiceClient bob(service, team.b);
    grant(bob, "dropbox");
    fs::create_directories(clouds / "dropbox/Many");
    for (Id file = 0; file < FILES; ++file)
        writeFile(concat(clouds / "dropbox/Many", "/", file, ".txt"), concat(file));
    const Value folder = Value::list({Value::record({{"path", "/Many"}, {"is_dir", true}})});
    const auto tasks = [&] { return service.db().id("SELECT count(*) FROM items WHERE kind = 'task'"); };
    int refused = 0;
    // The call does not return until the import ends, so it runs beside the test. Its result is
    // read after the join, which makes that free of a race.
    std::thread importing([&] {
        refused = bob.status("Service_Dropbox.addFilesToFolder", {team.project, "/", folder, true});
    });
    // Waits until the first share is in, so that the removal falls midway. The deadline turns an
    // import that never starts into a failed check below instead of a test that hangs.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         tasks() < SHARE && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ann.data("Service_User.deleteCompanyUser", {team.company, team.b.id, team.a.id});
    importing.join();

    EXPECT_EQ(refused, 403);
    EXPECT_GE(tasks(), SHARE);
    // Shows that the removal came in time: had the import finished first, the test would have
    // proved nothing.
    EXPECT_LT(tasks(), FILES);
    // A remainder would mean that a share was kept in part.
    EXPECT_EQ(tasks() % SHARE, 0);
    // Each file in the media folder must have its row, so a copy left over from the refused share
    // makes the two counts differ.
    const auto laid = std::distance(fs::directory_iterator(service.stateFolder() + "/media"), fs::directory_iterator());
    EXPECT_EQ(laid, service.db().id("SELECT count(*) FROM contents"));
}

// What the folder's owner does to a file between the listing and its copy counts: a file grown past the quota is
// refused, and a folder replaced by a link to one of the service's own leads nowhere, but to a refusal that names the
// file. Nothing of the refused share stays in the media folder.
TEST_F(CloudStores, AnImportTakesTheFilesAsTheyAreWhenTheirShareIsCopied) {
    // Enough shares before the last, which holds only the file changed, for the change to come between.
    constexpr Id FILES = 1000;
    const std::string many = clouds / "dropbox/Many";
    const std::string key = service.stateFolder() + "/keys/media";
    // Each case pairs a change made while the import runs with the message that has to come of it.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* refusal;
    } changes[] = {
        {"grown", [&] { writeFile(many + "/z/media", std::string(1 << 20, 'z')); },
         "The account does not have enough free space for this file."},
        {"a link",
         [&] {
             // The new link stands where the folder was, and its target is the folder of `key`,
             // which has the same file name. The listed path would thus lead there if links were
             // followed.
             fs::rename(many + "/z", many + "/moved");
             fs::create_directory_symlink(service.stateFolder() + "/keys", many + "/z");
         },
         "The file \"media\" cannot be read in your storage."},
    };
    grant(ann, "dropbox");
    // The small files fit easily: the numbers 0 to 999 take 10 + 180 + 2700 = 2890 bytes a round.
    // The grown file has 1,048,576 and cannot fit.
    service.db().run("UPDATE accounts SET quota = 100000 WHERE id = ?", team.a.account);
    const Value folder = Value::list({Value::record({{"path", "/Many"}, {"is_dir", true}})});
    const auto tasks = [&] { return service.db().id("SELECT count(*) FROM items WHERE kind = 'task'"); };
    for (const auto& [what, change, refusal] : changes) {
        // Clears what the round before changed, so that both start from the same tree.
        fs::remove_all(many);
        fs::create_directories(many + "/z");
        for (Id file = 0; file < FILES; ++file)
            writeFile(concat(many, "/", file, ".txt"), concat(file));
        writeFile(many + "/z/media", "decoy");
        // Tasks of the first round stay in the project, so the second has to count from here.
        const Id before = tasks();
        Value answer;
        std::thread importing([&] {
            answer = ann.call("Service_Dropbox.addFilesToFolder", {team.project, "/", folder, true});
        });
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             tasks() < before + 50 && std::chrono::steady_clock::now() < deadline;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        change();
        importing.join();

        EXPECT_EQ(answer["statusCode"].toInt(), 422) << what;
        EXPECT_EQ(answer["statusMessage"].text(), refusal) << what;
        // There are 1001 files: twenty full shares of fifty, which stay, and a last one with the
        // changed file, which is refused.
        EXPECT_EQ(tasks(), before + FILES) << what;
        EXPECT_FALSE(service.db().exists("SELECT 1 FROM items WHERE kind = 'task' AND name = 'media'")) << what;
        const auto laid =
            std::distance(fs::directory_iterator(service.stateFolder() + "/media"), fs::directory_iterator());
        EXPECT_EQ(laid, service.db().id("SELECT count(*) FROM contents")) << what;
    }
    EXPECT_LE(service.db().id("SELECT sum(size) FROM contents"), 100000);
}

TEST_F(CloudStores, RefuseImportsBeyondTheRightsOrTheQuota) {
    grant(cat, "dropbox");
    // Cat has linked the store, so this refusal comes from her rights in the company and not from
    // a missing grant.
    EXPECT_EQ(cat.status("Service_Dropbox.addFolder", {team.company, "Scenes", "/Scenes", Value::list(), false}), 403);

    grant(ann, "dropbox");
    // The files have 4 and 5 bytes: either would fit into 6, but both make 9. The import is
    // refused as a whole, without keeping the one that fits.
    service.db().run("UPDATE accounts SET quota = 6 WHERE id = ?", team.a.account);
    const Value both =
        Value::list({Value::record({{"path", "/Scenes/clip.txt"}}), Value::record({{"path", "/notes.txt"}})});
    EXPECT_EQ(ann.status("Service_Dropbox.addFilesToFolder", {team.project, "/", both, false}), 422);
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM items WHERE kind = 'task'"));
}

// A folder of `folders` folders that hold `filesEach` empty files each.
void spread(const std::string& path, std::size_t folders, std::size_t filesEach) {
    for (std::size_t folder = 0; folder < folders; ++folder) {
        const std::string inside = concat(path, "/f", folder);
        fs::create_directories(inside);
        for (std::size_t file = 0; file < filesEach; ++file)
            writeFile(concat(inside, "/", file, ".txt"), "");
    }
}

// A store that keeps millions of files in one tree is walked no further than a listing can hold.
TEST_F(CloudStores, AListingOrAnImportMeetsTenThousandEntriesAtMost) {
    constexpr const char* TOO_MANY = "This is more than 10000 files and folders at once.";
    grant(ann, "dropbox");
    grant(ann, "box");
    // 100 folders and 9,900 files, and then a file more.
    spread(clouds / "box/Crowd", 100, 99);
    const Value whole = ann.data("Service_Box.getFolderContents", {"//Crowd", true});
    // The 10,000 entries met are just allowed; the answer is shorter because a flat list leaves
    // out the 100 folders, which still count.
    EXPECT_EQ(whole["folderContents"].size(), 9'900u);
    writeFile(clouds / "box/Crowd/one more.txt", "");
    EXPECT_EQ(ann.call("Service_Box.getFolderContents", {"//Crowd", true})["statusMessage"].text(), TOO_MANY);
    // Without the flat walk only the direct entries count, 100 folders and the new file, so the
    // same folder can still be opened.
    EXPECT_EQ(ann.data("Service_Box.getFolderContents", {"//Crowd"})["folderContents"].size(), 101u);

    // An import takes one allowance for all that it names and walks, folders included, each as often as it is named.
    spread(clouds / "dropbox/Half", 5'000, 0);
    writeFile(clouds / "dropbox/Half/f0/only.txt", "only");
    const Value half = Value::list({Value::record({{"path", "/Half"}, {"is_dir", true}})});
    // Named once, the folder brings 5,000 folders and a file, well within the limit. Named twice
    // it passes 10,000, though no single walk does.
    const Value twice = Value::list({half[std::size_t{0}], half[std::size_t{0}]});
    EXPECT_EQ(ann.call("Service_Dropbox.addFilesToFolder", {team.project, "/", twice, true})["statusMessage"].text(),
              TOO_MANY);
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM items WHERE kind = 'task'"));
    // The same folder named once goes through, and its empty folders become no tasks.
    EXPECT_THAT(namesIn(ann.data("Service_Dropbox.addFilesToFolder", {team.project, "/", half, true})["tasks"], "name"),
                ElementsAre("only.txt"));
}

} // namespace
} // namespace qb::test
