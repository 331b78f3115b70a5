// The real quillbrook-service in a temporary folder, and quick ways to fill its store.
#pragma once

#include "base/value.h"
#include "support/environment.h"
#include "support/piped_process.h"
#include "support/port_lease.h"

#include <memory>

namespace qb::service {
class Database;
class Transaction;
} // namespace qb::service

namespace qb::test {

struct TestUser {
    Id id = 0;
    std::string name;
    std::string email;
    std::string password;
    /// The one he owns, named "<name>'s account".
    Id account = 0;
};

struct TestFile {
    Id task = 0;
    Id version = 0;
    Id media = 0;
};

/// Ann's workspace "Studio" with the project "Launch". All four are members of both, and friends of each other.
struct Team {
    /// Ann, "owner".
    TestUser a;
    /// Bob, "tier3Admin".
    TestUser b;
    /// Cat, "user".
    TestUser c;
    /// Dan, "viewer".
    TestUser d;
    Id company = 0;
    Id project = 0;
};

/// Cheap ones spare the tests their cost; real ones are for what is about the time that a hash takes.
enum class Hashes { Cheap, Real };

/// Seeding writes to the store directly and pushes nothing, so it comes before the users sign in.
class ServiceProcess {
public:
    /// Returns when the service is ready. It keeps its state, its ports and these arguments over a restart.
    explicit ServiceProcess(std::vector<std::string> arguments = {}, Hashes hashes = Hashes::Cheap);
    /// Runs that program, such as one installed from a package, in place of the one that was built.
    ServiceProcess(std::string program, std::vector<std::string> arguments, Hashes hashes = Hashes::Cheap);
    /// Fails the test unless the service, if it is running, stops cleanly.
    ~ServiceProcess();

    void start();
    /// By SIGTERM. Fails the test if the service has already ended.
    void stop();
    /// By SIGKILL.
    void kill();
    void restart();
    /// Stops, and starts again with these arguments and variables as well, which it keeps from then on.
    void restartWith(const std::vector<std::string>& arguments, const PipedProcess::Environment& environment = {});
    int processId() const;
    /// "running", or how the process ended, for the message of a test that waited in vain.
    std::string state() const;
    /// What it printed on starting, and what it has complained of.
    const std::string& output() const { return _output; }
    std::string errors() const;

    std::string stateFolder() const { return _folder / "state"; }
    /// For a client's "--deployment".
    std::string deploymentPath() const { return stateFolder() + "/deployment.json"; }
    Value deployment() const;
    /// The port in an address of the deployment, such as "domain" or "rtmp".
    int port(std::string_view key) const;
    /// Every mail written so far, whole.
    std::vector<std::string> mails() const;
    /// The links of the invitations mailed to that address so far.
    std::vector<std::string> invitationLinks(const std::string& to) const;

    /// "Ann" signs in as ann@example.com. Her account's zone is set, at UTC, so she gets no help guide.
    TestUser addUser(const std::string& name);
    Team addTeam();
    Id addCompany(const TestUser& owner, const std::string& name);
    /// Its members are those of the workspace with auto-add, as a `Team` has.
    Id addProject(Id company, const std::string& name);
    /// `role` is a role word, such as "tier2Admin".
    void grant(const TestUser& user, Id place, std::string_view role);
    void befriend(const TestUser& one, const TestUser& other);
    /// Named as the file is, and converted before this returns.
    TestFile addFile(Id project, const TestUser& creator, const std::string& path);
    /// A later version of the file, converted before this returns; as a client cannot upload one, it is seeded.
    TestFile addVersion(const TestFile& file, const TestUser& creator, const std::string& path);
    /// "File 00001" and so on, sharing the original's content.
    void addCopies(const TestFile& original, Id project, int count);
    /// `parent` is a version or a comment.
    Id addComment(Id parent, const TestUser& author, const std::string& text, int frame = 0);
    /// A line of `length` calendar records from the latest item made, the calendar record `top`, each below the one
    /// before and with its fields; their ids, `top` first.
    Value addCalendarLine(Id top, Id length, const TestUser& creator);

    /// For whatever else a test needs to set or to check; see "service/store/database.h".
    service::Database& db();
    /// Lets go of the store, which a restore is about to replace; `db()` opens the new one.
    void closeStore();

private:
    /// Leases the service's three ports, unless the arguments name one.
    void leasePorts();
    /// Gives the version its media, ends the transaction and converts the media.
    Id attachConverted(service::Transaction& transaction, Id version, const TestUser& creator, const std::string& path);

    TemporaryFolder _folder;
    std::string _program;
    std::vector<std::string> _arguments;
    Hashes _hashes;
    PipedProcess::Environment _environment;
    std::vector<PortLease> _ports;
    std::string _output;
    std::unique_ptr<PipedProcess> _process;
    std::unique_ptr<service::Database> _db;
};

} // namespace qb::test
