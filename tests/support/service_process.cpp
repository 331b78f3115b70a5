/*
 * Runs the service as a child process on a temporary state folder and seeds its database directly.
 * The constructor leases ports and starts the process, and `start` returns once the ready line has
 * been printed. Restarts reuse the same folder, ports, arguments and variables, so stored data
 * carries over. Seeding methods share one database handle, opened on first use beside the running
 * service. Addresses and mails are read from files in the state folder, and complaints from
 * "errors.log" next to it.
 */
#include "support/service_process.h"

#include "base/json.h"
#include "base/lists.h"
#include "base/text.h"
#include "service/media/contents.h"
#include "service/service.h"
#include "service/state_folder.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "service/store/places.h"
#include "service/store/tasks.h"
#include "service/store/users.h"
#include "support/piped_process.h"

#include <csignal>
#include <filesystem>

namespace qb::test {

using namespace service;

namespace {

// Applies to each line awaited on starting, not to the whole start, and again to the wait for the
// end on stopping.
constexpr double PATIENCE_SECONDS = 120;
/// Test users have chosen their zone already, so that signing in is no first start and shows no guide. This one sits
/// at UTC all year, without daylight saving, so that account clocks read as the device's clock in UTC does.
constexpr const char* ZONE_AT_UTC = "Africa/Abidjan";

// Counts the first attempt too; the failure of the fifth is passed on.
constexpr int START_TRIES = 5;
// Paired by index with `_ports`, so the order here decides which lease serves which option.
constexpr const char* PORT_OPTIONS[] = {"--https-port", "--http-port", "--rtmp-port"};

} // namespace

ServiceProcess::ServiceProcess(std::vector<std::string> arguments, Hashes hashes)
    : ServiceProcess(programPath("quillbrook-service"), std::move(arguments), hashes) {}

ServiceProcess::ServiceProcess(std::string program, std::vector<std::string> arguments, Hashes hashes)
    : _program(std::move(program)), _arguments(std::move(arguments)), _hashes(hashes) {
    // A port that is leased may still be taken by something that is no test.
    for (int tries = 1;; ++tries) {
        leasePorts();
        try {
            start();
            return;
        } catch (const std::runtime_error&) {
            // Without leases the arguments fix the ports, and another try would only meet the same
            // ones.
            if (_ports.empty() || tries == START_TRIES)
                throw;
            // Its complaint about the taken port is no error of the service that starts on other ports.
            std::filesystem::remove(_folder / "errors.log");
        }
    }
}

// After `stop` or `kill` there is no process left, and nothing more is checked.
ServiceProcess::~ServiceProcess() {
    stop();
}

// One port option among the arguments is enough to lease none at all, leaving `_ports` empty. The
// option must be an element of its own: "--http-port=80" in one string is not recognised.
void ServiceProcess::leasePorts() {
    _ports.clear();
    for (const char* option : PORT_OPTIONS)
        if (contains(_arguments, std::string(option)))
            return;
    // Players rewrite every "100" in a video's address.
    const auto playable = [](int port) { return !containsText(concat(port), "100"); };
    // Ports such as 51000 or 50100 are passed over, while 51010 will do.
    while (_ports.size() < std::size(PORT_OPTIONS))
        _ports.push_back(PortLease::any(playable));
}

// Expects that no process is running. Can be called again after `stop` or `kill`, and then reuses
// the ports leased at construction.
void ServiceProcess::start() {
    std::vector<std::string> command{_program, "--state", stateFolder()};
    if (_hashes == Hashes::Cheap)
        command.emplace_back("--cheap-hashes");
    for (std::size_t index = 0; index < _ports.size(); ++index) {
        command.emplace_back(PORT_OPTIONS[index]);
        command.push_back(concat(_ports[index].port()));
    }
    // The caller's arguments come last, after the state folder and the leased ports.
    command.insert(command.end(), _arguments.begin(), _arguments.end());
    auto process = std::make_unique<PipedProcess>(command, _environment, _folder / "errors.log");
    // Gathers everything printed up to the ready line, starting afresh at each start, for
    // `output()`.
    for (_output.clear(); !containsText(_output, READY_LINE);) {
        const std::optional<std::string> line = process->readLine(PATIENCE_SECONDS);
        if (!line)
            throw std::runtime_error("The service did not start: " + errors());
        _output += *line + "\n";
    }
    // Stored only once the service is ready. If the start throws, the local pointer lets go of the
    // process and `_process` stays as it was, so the constructor can try again.
    _process = std::move(process);
}

// The expectations record a failure without throwing, so the process is let go in any case, and
// the destructor can call this.
void ServiceProcess::stop() {
    if (!_process)
        return;
    // Its clients see no more than a closed connection, which most tests take for silence.
    EXPECT_EQ(state(), "running") << "The service ended before it was stopped: " << errors();
    ::kill(_process->id(), SIGTERM);
    EXPECT_EQ(_process->finish(PATIENCE_SECONDS), 0) << "The service did not stop cleanly: " << errors();
    _process.reset();
}

// Leaves the ending to the destructor of `PipedProcess` and expects nothing of the exit code. A
// `restart` after it only starts, as `stop` then finds no process.
void ServiceProcess::kill() {
    _process.reset();
}

void ServiceProcess::restart() {
    stop();
    start();
}

// Arguments are appended, so a repeated option stands on the command line twice, while a variable
// of the same name is replaced. Ports are not leased again.
void ServiceProcess::restartWith(const std::vector<std::string>& arguments,
                                 const PipedProcess::Environment& environment) {
    _arguments.insert(_arguments.end(), arguments.begin(), arguments.end());
    for (const auto& [name, value] : environment)
        _environment.insert_or_assign(name, value);
    restart();
}

std::string ServiceProcess::state() const {
    if (!_process)
        return "stopped";
    return _process->ending().value_or("running");
}

// Needs a process: not to be called after `stop` or `kill`.
int ServiceProcess::processId() const {
    return _process->id();
}

std::string ServiceProcess::errors() const {
    return readFile(_folder / "errors.log");
}

Value ServiceProcess::deployment() const {
    return parseJson(readFile(deploymentPath()));
}

// Takes what follows the last colon, so "localhost:8443" gives 8443.
int ServiceProcess::port(std::string_view key) const {
    return toInt(parseInt(split(deployment()[key].text(), ":").back()));
}

// A directory is listed in no particular order, so neither these mails nor the links drawn from
// them are sorted by time.
std::vector<std::string> ServiceProcess::mails() const {
    std::vector<std::string> mails;
    for (const auto& entry : std::filesystem::directory_iterator(StateFolder(stateFolder()).mail()))
        mails.push_back(readFile(entry.path()));
    return mails;
}

std::vector<std::string> ServiceProcess::invitationLinks(const std::string& to) const {
    std::vector<std::string> links;
    for (const std::string& mail : mails()) {
        const std::size_t link = mail.find("https://");
        if (mail.find("To: " + to + "\n") != std::string::npos && link != std::string::npos &&
            mail.find("/confirm/", link) != std::string::npos)
            links.push_back(mail.substr(link, mail.find('\n', link) - link));
    }
    return links;
}

// The handle stays open over restarts until `closeStore`.
Database& ServiceProcess::db() {
    if (!_db)
        _db = std::make_unique<Database>(StateFolder(stateFolder()).database());
    return *_db;
}

void ServiceProcess::closeStore() {
    _db.reset();
}

// One transaction covers user and zone, so the service does not see the account before its zone is
// set. The hash has the cost that the service was started with; "Ann" gets the password
// "ann-secret".
TestUser ServiceProcess::addUser(const std::string& name) {
    TestUser user{.name = name, .email = toLowerCase(name) + "@example.com", .password = toLowerCase(name) + "-secret"};
    Transaction transaction(db());
    const HashCost cost = _hashes == Hashes::Cheap ? HashCost::Cheap : HashCost::Normal;
    user.id =
        createUser(db(), {user.email, hashPassword(user.password, cost), name, name, "Tester", name + "'s account"});
    user.account = ownedAccount(db(), user.id);
    db().run("UPDATE accounts SET timezone = ? WHERE id = ?", ZONE_AT_UTC, user.account);
    transaction.commit();
    return user;
}

Team ServiceProcess::addTeam() {
    Team team{addUser("Ann"), addUser("Bob"), addUser("Cat"), addUser("Dan")};
    team.company = addCompany(team.a, "Studio");
    // Each newcomer befriends all before him: Bob one, Cat two, Dan three, which makes six pairs.
    std::vector<TestUser> earlier{team.a};
    for (const auto& [user, role] : {std::pair{team.b, "tier3Admin"}, {team.c, "user"}, {team.d, "viewer"}}) {
        grant(user, team.a.account, role);
        grant(user, team.company, role);
        // Must come before `addProject` below, which draws the project's members from those with
        // auto-add.
        setAutoAdd(db(), user.id, team.company, true);
        for (const TestUser& other : earlier)
            befriend(user, other);
        earlier.push_back(user);
    }
    team.project = addProject(team.company, "Launch");
    return team;
}

Id ServiceProcess::addCompany(const TestUser& owner, const std::string& name) {
    return createCompany(db(), owner.account, owner.id, name);
}

// The project is made in the name of whoever created the workspace.
Id ServiceProcess::addProject(Id company, const std::string& name) {
    return createProject(db(), company, getItem(db(), company).creator, name);
}

void ServiceProcess::grant(const TestUser& user, Id place, std::string_view role) {
    // Unqualified, the name would find this member function instead of the store's.
    service::grant(db(), user.id, place, roleNamed(role));
}

// A friendship is stored once for each direction.
void ServiceProcess::befriend(const TestUser& one, const TestUser& other) {
    addFriend(db(), one.id, other.id);
    addFriend(db(), other.id, one.id);
}

TestFile ServiceProcess::addFile(Id project, const TestUser& creator, const std::string& path) {
    Transaction transaction(db());
    const CreatedTask created = createTask(db(), project, creator.id, safeFileName(path));
    // No commit here, since `attachConverted` does it.
    return {created.task, created.version, attachConverted(transaction, created.version, creator, path)};
}

TestFile ServiceProcess::addVersion(const TestFile& file, const TestUser& creator, const std::string& path) {
    Transaction transaction(db());
    const Id version = createItem(db(), Kind::Version, file.task, safeFileName(path), creator.id);
    return {file.task, version, attachConverted(transaction, version, creator, path)};
}

// Commits the transaction before the conversion, which takes its time.
Id ServiceProcess::attachConverted(Transaction& transaction, Id version, const TestUser& creator,
                                   const std::string& path) {
    const StateFolder folder(stateFolder());
    const std::string copy = folder.newScratchPath();
    // A copy is handed over, so the test's own file stays in place whatever becomes of the scratch
    // path.
    std::filesystem::copy_file(path, copy);
    const Id media = attachMedia(db(), folder, version, creator.id, safeFileName(path), copy);
    const std::string token = tokenOf(db(), media);
    // Set before the commit, so no other connection sees the media attached but not yet marked as
    // converting.
    setMediaStatus(db(), token, MediaStatus::Converting);
    transaction.commit();

    // Read after the commit, so a conversion that throws leaves the file in the store, still
    // marked as converting.
    const Conversion conversion = conversionOf(folder, *db().row("SELECT * FROM contents WHERE token = ?", token));
    storeRendition(db(), token, convert(conversion));
    return media;
}

// One transaction spares a commit for each copy. Five digits keep the names in numeric order when
// sorted as text, up to 99999.
void ServiceProcess::addCopies(const TestFile& original, Id project, int count) {
    Transaction transaction(db());
    const Id creator = getItem(db(), original.task).creator;
    for (int number = 1; number <= count; ++number)
        copyMedia(db(), original.media, createTask(db(), project, creator, "File " + zeroPadded(number, 5)).version);
    transaction.commit();
}

// With `top` 40 and `length` 3 the query makes 41 and 42, with 40 and 41 as their parents, and the
// result lists 40, 41 and 42. It takes a `length` of at least 2.
Value ServiceProcess::addCalendarLine(Id top, Id length, const TestUser& creator) {
    Transaction transaction(db());
    db().run("WITH RECURSIVE line(id) AS (SELECT ?1 + 1 UNION ALL SELECT id + 1 FROM line WHERE id < ?1 + ?2) "
             "INSERT INTO items (id, kind, parent_id, name, creator_id, created) "
             "SELECT id, 'calendarTask', id - 1, 'Step', ?3, 0 FROM line",
             top, length - 1, creator.id);
    // Gives the fields of `top` to every item with a higher id, which is why `top` must be the
    // latest item before the call.
    db().run("INSERT INTO calendar_records SELECT items.id, above.fields FROM items, calendar_records above "
             "WHERE above.id = ?1 AND items.id > ?1",
             top);
    transaction.commit();
    Value ids = Value::list();
    for (Id each = 0; each < length; ++each)
        ids.push(top + each);
    return ids;
}

Id ServiceProcess::addComment(Id parent, const TestUser& author, const std::string& text, int frame) {
    return createComment(db(), parent, author.id, text, frame);
}

} // namespace qb::test
