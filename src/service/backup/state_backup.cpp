#include "service/backup/state_backup.h"

#include "base/text.h"
#include "service/backup/archive_reader.h"
#include "service/backup/archive_writer.h"
#include "service/backup/backup_lock.h"
#include "service/installation.h"
#include "service/state_folder.h"
#include "service/system/files.h"

#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qb::service {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view STORE = "store.sqlite";
/// The rest of a backup: files and folders of the state folder, by their names there. The bucket holds only uploads
/// that no file has claimed yet, and the scratch folder nothing that outlives a start.
constexpr std::string_view KEPT_FILES[] = {"certificate.pem", "deployment.json"};
constexpr std::string_view KEPT_FOLDERS[] = {"keys", "media", "pictures", "mail", "outbox"};
/// What SQLite keeps beside the store, which would be applied to the one restored.
constexpr std::string_view STORE_COMPANIONS[] = {"-wal", "-shm", "-journal"};
constexpr int BUSY_TIMEOUT_MS = 20000;
constexpr int BUSY_PAUSE_MS = 50;
constexpr int BUSY_TRIES = 400;

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection open(const std::string& path, int flags) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &connection, flags, nullptr);
    Connection opened(connection, sqlite3_close_v2);
    if (result != SQLITE_OK)
        throw std::runtime_error(concat("cannot open the store ", path, ": ", sqlite3_errstr(result)));
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
    return opened;
}

/// In one step, so that the copy is of one moment even while the service writes: under WAL a reader holds its moment
/// and writers go on beside it.
void copyStore(const std::string& source, const std::string& target) {
    if (!fs::exists(source))
        throw std::runtime_error("there is no store at " + source);
    // Root takes backups: a link in place of the store could lead to a store of his own.
    const Connection from = open(source, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
    fs::remove(target);
    const Connection to = open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
        throw std::runtime_error(concat("cannot copy the store: ", sqlite3_errmsg(to.get())));
    int result = SQLITE_OK;
    for (int tries = 0; tries < BUSY_TRIES; ++tries, sqlite3_sleep(BUSY_PAUSE_MS))
        if ((result = sqlite3_backup_step(backup, -1)) != SQLITE_BUSY && result != SQLITE_LOCKED)
            break;
    sqlite3_backup_finish(backup);
    if (result != SQLITE_DONE)
        throw std::runtime_error(concat("cannot copy the store: ", sqlite3_errstr(result)));
}

void requireSoundStore(const std::string& path) {
    const Connection store = open(path, SQLITE_OPEN_READWRITE);
    std::string verdict;
    sqlite3_exec(
        store.get(), "PRAGMA quick_check",
        [](void* verdict, int, char** values, char**) {
            *static_cast<std::string*>(verdict) += values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    if (verdict != "ok")
        throw std::runtime_error(concat("the backup's store is damaged: ", verdict.empty() ? "unreadable" : verdict));
}

bool isKept(std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos)
        return name == STORE || std::ranges::find(KEPT_FILES, name) != std::end(KEPT_FILES);
    return std::ranges::find(KEPT_FOLDERS, name.substr(0, slash)) != std::end(KEPT_FOLDERS);
}

std::vector<std::string_view> keptParts() {
    std::vector<std::string_view> parts{STORE};
    parts.insert(parts.end(), std::begin(KEPT_FILES), std::end(KEPT_FILES));
    parts.insert(parts.end(), std::begin(KEPT_FOLDERS), std::end(KEPT_FOLDERS));
    return parts;
}

/// Root restores as the service's user, who owns the state folder, so that what it writes is his, and a link that he
/// put in the folder while it ran leads it nowhere that he could not write himself.
void becomeOwnerOf(const std::string& root) {
    struct stat owner {};
    if (::geteuid() != 0 || ::stat(root.c_str(), &owner) != 0 || owner.st_uid == 0)
        return;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(owner.st_gid, owner.st_gid, owner.st_gid) != 0 ||
        ::setresuid(owner.st_uid, owner.st_uid, owner.st_uid) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot restore as the owner of " + root);
}

void addPart(ArchiveWriter& archive, const StateFolder& folder, std::string_view name, BackupSize& size) {
    const fs::path root = fs::path(folder.root());
    const fs::path path = root / name;
    // The service makes no links: one there leads out of the folder, to what root, who takes backups, may read and
    // the folder's owner may not, and its name would be one that no restore takes.
    std::error_code missing;
    const fs::file_type type = fs::symlink_status(path, missing).type();
    if (type == fs::file_type::regular) {
        if (const std::int64_t bytes = archive.add(std::string(name), path); bytes >= 0)
            size = {size.files + 1, size.bytes + bytes};
        return;
    }
    if (type != fs::file_type::directory)
        return;
    // Files that go while the walk passes, such as a conversion's intermediate ones, are passed over.
    for (auto entry = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, missing);
         entry != fs::recursive_directory_iterator(); entry.increment(missing)) {
        if (entry->symlink_status(missing).type() != fs::file_type::regular)
            continue;
        if (const std::int64_t bytes = archive.add(entry->path().lexically_relative(root), entry->path()); bytes >= 0)
            size = {size.files + 1, size.bytes + bytes};
    }
}

/// Removed when this goes, also after a failure.
struct ScratchFile {
    std::string path;
    ~ScratchFile() {
        std::error_code gone;
        fs::remove(path, gone);
    }
};

BackupSize sizeOf(const std::string& folder) {
    BackupSize size;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            size = {size.files + 1, size.bytes + static_cast<std::int64_t>(entry.file_size())};
    return size;
}

} // namespace

BackupSize backUp(const StateFolder& folder, const std::string& archivePath) {
    const ScratchFile storeCopy{archivePath + ".store.new"};
    const ScratchFile written{archivePath + ".new"};
    BackupSize size;
    {
        const BackupLock noSweep = BackupLock::forBackup(folder);
        copyStore(folder.database(), storeCopy.path);
        ArchiveWriter archive(written.path);
        size.bytes = archive.add(std::string(STORE), storeCopy.path);
        size.files = 1;
        for (const std::string_view name : keptParts())
            if (name != STORE)
                addPart(archive, folder, name, size);
        archive.close();
    }
    flushToDisk(written.path);
    fs::rename(written.path, archivePath);
    flushToDisk(fs::absolute(archivePath).parent_path());
    return size;
}

BackupSize restore(const StateFolder& folder, const std::string& archivePath) {
    // Opened first, since it may be root's alone.
    ArchiveReader archive(archivePath);
    becomeOwnerOf(folder.root());
    Descriptor service;
    try {
        service = lockStateFolder(folder);
    } catch (const std::runtime_error&) {
        throw std::runtime_error(concat("a service is running on ", folder.root(), ": stop it before --restore"));
    }
    const std::string staging = folder.root() + "/restoring";
    fs::remove_all(staging);
    fs::create_directory(staging);
    try {
        archive.extractTo(staging, isKept);
        requireSoundStore(concat(staging, "/", STORE));
        if (!fs::exists(staging + "/keys/sealing"))
            throw std::runtime_error(archivePath + " holds no keys, without which the store's secrets cannot be read");
    } catch (const std::exception&) {
        fs::remove_all(staging);
        throw;
    }
    const BackupSize size = sizeOf(staging);

    for (const std::string_view companion : STORE_COMPANIONS)
        fs::remove(folder.database() + std::string(companion));
    for (const std::string_view name : keptParts()) {
        const fs::path restored = fs::path(staging) / name;
        fs::remove_all(fs::path(folder.root()) / name);
        if (fs::exists(restored))
            fs::rename(restored, fs::path(folder.root()) / name);
    }
    fs::remove_all(staging);
    flushToDisk(folder.root());
    return size;
}

} // namespace qb::service
