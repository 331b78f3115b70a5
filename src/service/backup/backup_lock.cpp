#include "service/backup/backup_lock.h"

#include "service/state_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace qb::service {
namespace {

// A backup that root takes leaves the file to the service's user, who owns the folder.
Descriptor openLock(const StateFolder& folder) {
    Descriptor file(::open(folder.backupLock().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!file)
        throw std::system_error(errno, std::generic_category(), "Cannot open " + folder.backupLock());
    struct stat owner {};
    if (::geteuid() == 0 && ::stat(folder.root().c_str(), &owner) == 0)
        static_cast<void>(::fchown(file.get(), owner.st_uid, owner.st_gid));
    return file;
}

} // namespace

BackupLock BackupLock::forBackup(const StateFolder& folder) {
    Descriptor file = openLock(folder);
    while (::flock(file.get(), LOCK_SH) != 0)
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "Cannot lock " + folder.backupLock());
    return BackupLock(std::move(file));
}

std::optional<BackupLock> BackupLock::forSweep(const StateFolder& folder) {
    Descriptor file = openLock(folder);
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    return BackupLock(std::move(file));
}

} // namespace qb::service
