// A consistent copy of a state folder, taken while its service runs, and bringing such a copy back.
#pragma once

#include <cstdint>
#include <string>

namespace qb::service {

class StateFolder;

struct BackupSize {
    std::int64_t files = 0;
    std::int64_t bytes = 0;
};

/// Writes a tar archive of the store as it stood at one moment, and of the media, pictures, keys, certificate and mail
/// that the service keeps; the file appears whole or not at all. The service may run meanwhile: the store is copied
/// with SQLite's backup, and the sweep removes no files until the media are copied.
BackupSize backUp(const StateFolder& folder, const std::string& archive);
/// Replaces those parts of the folder with the archive's, once the whole archive has been read and its store checked.
/// Throws, changing nothing, while a service uses the folder. A restore that is cut off is done again by running it
/// again.
BackupSize restore(const StateFolder& folder, const std::string& archive);

} // namespace qb::service
