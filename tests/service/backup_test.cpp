/*
 * Runs the service's program with --backup and --restore on the state folder of a test service,
 * then judges the exit code, the log and what the store and the media folder hold afterwards. Each
 * run goes through runService, which waits for the program to end. A test that restores first
 * stops its service and closes the store, and starts the service again before it queries the
 * database. The load test adds writer threads that share one Answered list and one stop flag with
 * the test's own thread; the others plant links, change owners or feed in archives made by hand.
 */
#include "base/text.h"
#include "service/state_folder.h"
#include "service/store/database.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qb::test {
namespace {

using namespace testing;

// Every writer puts its own number into the names it creates, so no two collide: writer 2 at index
// 5 asks for "Group 2-5".
constexpr int WRITERS = 4;
/// Writes answered before the backup begins, so that it starts among many in flight.
constexpr std::size_t ANSWERED_BEFORE = 40;
/// Further writes, to be sure that the backup ran under load.
constexpr std::size_t ANSWERED_DURING = 20;
/// Bounds each writer, should nothing stop it.
constexpr int MOST_WRITES = 3000;
// Bounds a single wait, not a whole test: runService passes it anew for each line it reads and
// once more for the exit.
constexpr double PATIENCE_SECONDS = 120;

/// Names of the groups whose creation was answered with 200, from all writers.
class Answered {
public:
    // Called from the writer threads once their request was answered, so a name in the list is one
    // the service has confirmed.
    void add(const std::string& name) {
        const std::lock_guard lock(_mutex);
        _names.push_back(name);
        _changed.notify_all();
    }
    // Returns without a word when the time runs out too, so a caller must not take the count as
    // reached.
    void waitForCount(std::size_t count) {
        std::unique_lock lock(_mutex);
        // The condition is tested before the first sleep and after each wakeup, so names added
        // earlier count as well. The lock is released while waiting, or add() could never get in.
        _changed.wait_for(lock, std::chrono::seconds(static_cast<int>(PATIENCE_SECONDS)),
                          [&] { return _names.size() >= count; });
    }
    // Hands out a copy made under the lock, so the caller's list stays as it was while the writers
    // go on adding.
    std::vector<std::string> names() {
        const std::lock_guard lock(_mutex);
        return _names;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _names;
};

// An empty exitCode equals no number, so comparing it with 0 or 1 fails the test as a wrong code
// would. What the program logs is not in output but in the file given to runService.
struct Ending {
    std::optional<int> exitCode;
    std::string output;
};

/// quillbrook-service with these options beside --state, to its end.
Ending runService(const ServiceProcess& service, const std::vector<std::string>& options, const std::string& log) {
    std::vector<std::string> command{programPath("quillbrook-service"), "--state", service.stateFolder()};
    command.insert(command.end(), options.begin(), options.end());
    PipedProcess process(command, {}, log);
    Ending run;
    // The output is read to its end before the exit is awaited, since a program whose pipe is full
    // would block on writing and never exit.
    while (const std::optional<std::string> line = process.readLine(PATIENCE_SECONDS))
        run.output += *line + "\n";
    run.exitCode = process.finish(PATIENCE_SECONDS);
    return run;
}

TEST(ServiceBackup, ABackupTakenUnderLoadRestoresEverythingAnsweredBeforeItBegan) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const Value task = ann.data("Service_Blog.addTask", {team.project, "notes.txt", ""});
    const Value media = ann.data("Service_Blog.attachFile",
                                 {task["versions"][0]["id"], "notes.txt", ann.upload(team.a.account, "the notes")});

    Answered answered;
    std::atomic<bool> enough = false;
    // Declared after the list and the flag that the threads use by reference: a jthread joins when
    // destroyed, and locals are destroyed in reverse order, so both outlive the threads however
    // the test is left.
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < WRITERS; ++writer)
        writers.emplace_back([&, writer] {
            // One client for each thread, so the requests of different writers do not wait for
            // each other in the test.
            ServiceClient client(service, team.a);
            for (int index = 0; index < MOST_WRITES && !enough; ++index) {
                const std::string name = concat("Group ", writer, "-", index);
                if (client.status("Service_Account.addGroup", {team.a.account, name}) == 200)
                    answered.add(name);
            }
        });
    answered.waitForCount(ANSWERED_BEFORE);
    // Taken before the backup starts, so each of these names must be in it. Names answered later
    // may or may not be, and are not checked.
    const std::vector<std::string> before = answered.names();
    TemporaryFolder folder;
    const std::string archive = folder / "studio.tar";
    const Ending backup = runService(service, {"--backup", archive}, folder / "backup.log");
    // Counts from the moment the backup has ended: with 130 names by then, it waits for 150.
    // names() has let go of the lock before waitForCount takes it.
    answered.waitForCount(answered.names().size() + ANSWERED_DURING);
    // The flag has to be set before clear(), which joins the threads: otherwise each would first
    // run through its MOST_WRITES.
    enough = true;
    writers.clear();
    ASSERT_EQ(backup.exitCode, 0) << readFile(folder / "backup.log");
    EXPECT_THAT(backup.output, HasSubstr("Backed up the store and "));

    // The archive is the good one that is restored below, so the running service is the only
    // ground for this refusal.
    const Ending refused = runService(service, {"--restore", archive}, folder / "refused.log");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(readFile(folder / "refused.log"),
                HasSubstr("a service is running on " + service.stateFolder() + ": stop it before --restore"));
    // A marker made after the backup: the restore has to replace the store, not merge into it, and
    // so this group must vanish.
    ASSERT_EQ(ann.status("Service_Account.addGroup", {team.a.account, "After the backup"}), 200);

    service.stop();
    service.closeStore();
    const Ending restored = runService(service, {"--restore", archive}, folder / "restore.log");
    ASSERT_EQ(restored.exitCode, 0) << readFile(folder / "restore.log");
    service.start();

    // Collected in the order of `before`, so the lists are equal only if no name is missing, and a
    // failure prints both.
    std::vector<std::string> kept;
    for (const std::string& name : before)
        if (service.db().exists("SELECT 1 FROM user_groups WHERE name = ?", name))
            kept.push_back(name);
    EXPECT_EQ(kept, before);
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM user_groups WHERE name = 'After the backup'"));
    // The row gives the folder and the name of the file on disk, so the check below needs the
    // store and the media folder to have come back together.
    const std::optional<service::Row> content = service.db().row(
        "SELECT token, source_name FROM media JOIN contents USING (token) WHERE id = ?", media["id"].toId());
    ASSERT_TRUE(content);
    EXPECT_EQ(readFile(concat(service::StateFolder(service.stateFolder()).media(content->text("token")), "/",
                              content->text("source_name"))),
              "the notes");
    // The keys came back with the store: the sessions sealed before the backup still hold.
    ServiceClient again(service, team.a);
    EXPECT_EQ(again.status("Service_Account.getInfo", {team.a.account}), 200);
    EXPECT_EQ(service.errors(), "");
}

// Root takes backups, and a link in the state folder could be made by whoever runs as its owner.
TEST(ServiceBackup, ABackupLeavesOutLinksOutOfTheStateFolderAndStillRestores) {
    ServiceProcess service;
    const TestUser ann = service.addUser("Ann");
    TemporaryFolder outside;
    // Tar keeps file contents as they are, so this text would be found in the archive's bytes had
    // the link been followed.
    writeFile(outside / "secret", "the secret of another user");
    const std::string state = service.stateFolder();
    std::filesystem::create_symlink(outside / "secret", state + "/media/secret");
    std::filesystem::create_symlink(outside.path(), state + "/media/elsewhere");
    // The real folder has to go first, as a link cannot be made where something exists. This
    // covers a link in place of a whole folder of the state, not just one inside it.
    std::filesystem::remove_all(state + "/outbox");
    std::filesystem::create_directory_symlink(outside.path(), state + "/outbox");

    TemporaryFolder folder;
    const std::string archive = folder / "studio.tar";
    const Ending backup = runService(service, {"--backup", archive}, folder / "backup.log");
    ASSERT_EQ(backup.exitCode, 0) << readFile(folder / "backup.log");
    EXPECT_THAT(readFile(archive), Not(HasSubstr("the secret of another user")));

    service.stop();
    service.closeStore();
    const Ending restored = runService(service, {"--restore", archive}, folder / "restore.log");
    ASSERT_EQ(restored.exitCode, 0) << readFile(folder / "restore.log");
    // exists() follows links and the target is still there, so false means that the link itself is
    // gone.
    EXPECT_FALSE(std::filesystem::exists(state + "/media/secret"));
    service.start();
    EXPECT_TRUE(service.db().exists("SELECT 1 FROM users WHERE id = ?", ann.id));
}

/// The file, or the folder and the files below it, that `owner` does not own.
std::vector<std::string> notOwnedBy(const std::string& path, uid_t owner) {
    std::vector<std::string> others;
    // Zeroed, so that a path lstat cannot read counts as no folder and gives an empty list.
    // Callers must therefore pass a path that exists.
    struct stat status {};
    // lstat looks at a link itself; stat would report the owner of its target.
    if (::lstat(path.c_str(), &status) == 0 && status.st_uid != owner)
        others.push_back(path);
    if (!S_ISDIR(status.st_mode))
        return others;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (::lstat(entry.path().c_str(), &status) == 0 && status.st_uid != owner)
            others.push_back(entry.path());
    return others;
}

// Root takes backups and restores of a folder that the service's user owns, and that user may have left links in it.
TEST(ServiceBackup, RootBacksUpAndRestoresTheFolderOfTheServicesUserAsHisAndFollowsNoLinkOfHis) {
    ASSERT_EQ(::geteuid(), 0) << "Only root can give the state folder to another user.";
    constexpr uid_t SERVICE_USER = 65534;
    ServiceProcess service;
    service.stop();
    service.closeStore();
    const std::string state = service.stateFolder();
    // The new owner needs search permission on the parent to reach the folder at all; the parent's
    // other permissions are kept.
    std::filesystem::permissions(std::filesystem::path(state).parent_path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    ::lchown(state.c_str(), SERVICE_USER, SERVICE_USER);
    // The iterator leaves out the folder it starts from, hence the separate call above.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state))
        ::lchown(entry.path().c_str(), SERVICE_USER, SERVICE_USER);

    // Root's own folder, which the service's user cannot enter.
    TemporaryFolder folder;
    const std::string archive = folder / "studio.tar";
    const Ending backup = runService(service, {"--backup", archive}, folder / "backup.log");
    ASSERT_EQ(backup.exitCode, 0) << readFile(folder / "backup.log");
    const Ending restored = runService(service, {"--restore", archive}, folder / "restore.log");
    ASSERT_EQ(restored.exitCode, 0) << readFile(folder / "restore.log");
    EXPECT_THAT(notOwnedBy(state, SERVICE_USER), IsEmpty());

    // Links in place of the lock, and of the store, to files of root's.
    std::filesystem::copy_file(state + "/store.sqlite", folder / "root's.sqlite");
    writeFile(folder / "root's", "root's own");
    const std::pair<std::string, std::string> links[] = {{"backup.lock", "root's"}, {"store.sqlite", "root's.sqlite"}};
    for (const auto& [name, target] : links) {
        const std::string path = concat(state, "/", name);
        // The rename needs the entry to exist, as the lock does after the backup above. The
        // original is put back at the end of the round, so only one link is in place at a time.
        std::filesystem::rename(path, path + ".kept");
        std::filesystem::create_symlink(folder / target, path);
        const Ending refused = runService(service, {"--backup", folder / "again.tar"}, folder / (name + ".log"));
        EXPECT_EQ(refused.exitCode, 1) << name;
        EXPECT_THAT(readFile(folder / (name + ".log")), HasSubstr(name));
        EXPECT_FALSE(std::filesystem::exists(folder / "again.tar")) << name;
        // Had the program followed the link and passed the target to the folder's owner, a file
        // here would no longer be root's.
        EXPECT_THAT(notOwnedBy(folder.path(), 0), IsEmpty());
        std::filesystem::remove(path);
        std::filesystem::rename(path + ".kept", path);
    }
}

/// A tar archive of one entry, made by another tool than the service's: a regular file unless `link` names a target.
void writeArchive(const std::string& path, const std::string& name, const std::string& link = {}) {
    // Arguments arrive as path, name and link; an empty link counts as false in Python and selects
    // the regular file. The declared size must match the four bytes of the body, and the name is
    // written unchanged, even "../outside".
    const std::string script = concat("import io, sys, tarfile\n"
                                      "with tarfile.open(sys.argv[1], 'w', format=tarfile.PAX_FORMAT) as archive:\n"
                                      "    entry = tarfile.TarInfo(sys.argv[2])\n"
                                      "    if sys.argv[3]:\n"
                                      "        entry.type, entry.linkname = tarfile.SYMTYPE, sys.argv[3]\n"
                                      "        archive.addfile(entry)\n"
                                      "    else:\n"
                                      "        entry.size = 4\n"
                                      "        archive.addfile(entry, io.BytesIO(b'evil'))\n");
    PipedProcess python({"python3", "-c", script, path, name, link}, {}, path + ".log");
    ASSERT_EQ(python.finish(PATIENCE_SECONDS), 0) << readFile(path + ".log");
}

TEST(ServiceBackup, ARestoreRefusesWhatNoBackupHoldsAndLeavesTheFolderAsItWas) {
    ServiceProcess service;
    const TestUser ann = service.addUser("Ann");
    service.stop();
    service.closeStore();
    TemporaryFolder folder;
    // Paths that climb out or are absolute, a link, a name that no backup has, and last a store
    // whose four bytes are no database.
    const std::pair<std::string, std::string> hostile[] = {
        {"../outside", ""},  {"/tmp/absolute", ""}, {"media/../../outside", ""},
        {"media/link", "/"}, {"settings.conf", ""}, {"store.sqlite", ""},
    };
    for (const auto& [name, link] : hostile) {
        const std::string archive = folder / "hostile.tar";
        writeArchive(archive, name, link);
        const Ending restore = runService(service, {"--restore", archive}, folder / "restore.log");
        EXPECT_EQ(restore.exitCode, 1) << name;
    }
    // Read once after all rounds, yet searched for messages of the fourth and the sixth, so it
    // relies on each run adding to the log instead of replacing it.
    const std::string log = readFile(folder / "restore.log");
    EXPECT_THAT(log, HasSubstr("the backup's store is damaged"));
    EXPECT_THAT(log, HasSubstr("holds \"media/link\", which no backup of a state folder holds"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/../outside"));
    EXPECT_FALSE(std::filesystem::exists(service.stateFolder() + "/restoring"));
    service.start();
    // Ann was added before the refused restores, so finding her shows that the old store is still
    // the one in use.
    EXPECT_TRUE(service.db().exists("SELECT 1 FROM users WHERE id = ?", ann.id));
}

} // namespace
} // namespace qb::test
