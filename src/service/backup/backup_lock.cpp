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

// A backup that root takes leaves the file that it makes to the service's user, who owns the folder. A file that is
// there already is the owner's, and a link there is not followed: it could lead root to give away a file of his own.
Descriptor openLock(const StateFolder& folder) {
    const std::string& path = folder.backupLock();
    Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    const bool made = static_cast<bool>(file);
    if (!made && errno == EEXIST)
        file = Descriptor(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!file)
        throw std::system_error(errno, std::generic_category(), "Cannot open " + path);
    struct stat owner {};
    if (made && ::geteuid() == 0 && ::stat(folder.root().c_str(), &owner) == 0)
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
