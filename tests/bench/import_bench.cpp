/*
 * Times one large import and, during it, the slowest of another client's writes. The constructor
 * of `Import` does the whole measurement, and `import` keeps its result for both figures, so the
 * service is started and filled once whichever of them runs first.
 */
#include "base/text.h"
#include "bench/figure.h"
#include "support/environment.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "wire/grant_ticket.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace qb::bench {
namespace {

// The names of both figures state this number too.
constexpr int FILES = 4000;

// Wall-clock time, for the ticket's expiry; spans are taken with the steady clock, which does not
// jump when the time is set.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Ann imports a linked folder of 4,000 files into her project while Bob renames another place over and over.
struct Import {
    double importMs = 0;
    double longestOtherWriteMs = 0;

    Import() {
        // Declared before the service, so the folder is removed only after the service has gone.
        test::TemporaryFolder clouds;
        std::filesystem::create_directories(clouds / "dropbox/Many");
        for (int file = 0; file < FILES; ++file)
            test::writeFile(concat(clouds / "dropbox/Many", "/shot ", file, ".txt"), concat("shot ", file));
        test::ServiceProcess service({"--dropbox", clouds / "dropbox"});
        const test::Team team = service.addTeam();
        const Id other = service.addProject(team.company, "Other");
        test::ServiceClient ann(service, team.a), bob(service, team.a);
        const GrantTicket ticket =
            GrantTicket::signedFor(ann.userId(), ann.sessionId(), "/dropbox/grant", nowMs() + GrantTicket::LIFETIME_MS);
        if (ann.get(concat("https://", service.deployment()["domain"].text(),
                           "/dropbox/grant?ZEZURO_DI=", percentEncoded(ticket.text())))
                .status != 200)
            throw std::runtime_error("The grant page refused the ticket");
        std::atomic<bool> done{false};
        // Joined at the end of the constructor, before `done` and `bob` go, so the longest time is
        // final when a figure reads it.
        std::jthread renames([&] {
            for (int turn = 0; !done; ++turn) {
                const auto asked = std::chrono::steady_clock::now();
                // The turn in the name makes every rename a real change.
                bob.data("Service_Admin.updateProject", {other, concat("Other ", turn)});
                longestOtherWriteMs = std::max(longestOtherWriteMs, msSince(asked));
            }
        });
        const auto asked = std::chrono::steady_clock::now();
        const Value folder = Value::list({Value::record({{"path", "/Many"}, {"is_dir", true}})});
        if (ann.data("Service_Dropbox.addFilesToFolder", {team.project, "/", folder, true})["tasks"].size() != FILES)
            throw std::runtime_error("The import did not bring every file");
        importMs = msSince(asked);
        done = true;
    }
};

const Import& import() {
    // Built on the first call, which comes from a running figure and not from its registration.
    static const Import measured;
    return measured;
}

// The bar allows 6000 / 4000 = 1.5 ms a file.
const Figure WHOLE("import_4000_files_ms", 6000, [] { return import().importMs; });
/// Every other write waits for the import's writes.
const Figure WAIT("import_4000_files_longest_other_write_ms", 250, [] { return import().longestOtherWriteMs; });

} // namespace
} // namespace qb::bench
