/*
 * Deletes from the state folder what the store no longer names. Contents dropped in the
 * transaction lose their media at once, while other files go when they are unused and older than
 * the grace period. The names in use are read in that same transaction, after the drop.
 */
#include "service/media/sweeping.h"

#include "service/api/backend.h"
#include "service/backup/backup_lock.h"
#include "service/media/contents.h"

#include <filesystem>

namespace qb::service {
namespace {

namespace fs = std::filesystem;

// A file is written before the store learns of it.
constexpr std::chrono::hours GRACE{24};

void sweepFolder(const std::string& folder, const std::function<bool(const std::string&)>& isUsed) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // An entry that vanishes between the listing and this look is skipped instead of ending
        // the sweep.
        std::error_code goneMeanwhile;
        const fs::file_time_type written = entry.last_write_time(goneMeanwhile);
        if (!goneMeanwhile && !isUsed(entry.path().filename()) && written < fs::file_time_type::clock::now() - GRACE)
            fs::remove_all(entry);
    }
}

} // namespace

void sweepUnusedFiles(Backend& backend) {
    const StateFolder& folder = backend.site().folder;
    // A backup copies the files that its copy of the store names, which may be unused by now.
    const std::optional<BackupLock> noBackup = BackupLock::forSweep(folder);
    if (!noBackup)
        return;
    std::vector<std::string> dropped;
    std::unordered_set<std::string> used;
    backend.transact([&](Call& call) {
        dropped = dropUnusedContents(call.db);
        for (const Row& row : call.db.rows("SELECT token AS name FROM contents UNION ALL SELECT userpic FROM users "
                                           "UNION ALL SELECT logo FROM accounts"))
            used.insert(row.text("name"));
    });

    for (const std::string& token : dropped)
        fs::remove_all(folder.media(token));
    sweepFolder(folder.media(), [&](const std::string& name) { return used.contains(name); });
    // Rows hold "abc.png" where the file is "s-abc.png"; a name without a dash is compared whole,
    // as npos + 1 is 0.
    sweepFolder(folder.pictures(),
                [&](const std::string& name) { return used.contains(name.substr(name.find('-') + 1)); });
    // Nothing here counts as used, so age alone decides.
    sweepFolder(folder.bucket(), [](const std::string&) { return false; });
}

} // namespace qb::service
