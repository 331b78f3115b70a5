// Keeps the files that a backup's copy of the store names from being swept away while the backup copies them.
#pragma once

#include "service/system/descriptor.h"

#include <optional>

namespace qb::service {

class StateFolder;

/// A lock on STATE/backup.lock: shared by backups, taken alone by the sweep while it removes files.
class BackupLock {
public:
    /// For a backup. Waits for a sweep under way to end.
    static BackupLock forBackup(const StateFolder& folder);
    /// For the sweep; nothing while a backup runs, when the sweep waits for its next turn.
    static std::optional<BackupLock> forSweep(const StateFolder& folder);

private:
    explicit BackupLock(Descriptor file) : _file(std::move(file)) {}

    Descriptor _file;
};

} // namespace qb::service
