// A folder of this machine that stands for a user's cloud storage, and whose paths never lead out of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qb::service {

/// An entry of a listing. `path` is the store's own: relative to the top, with "/" between the names.
struct CloudEntry {
    std::string path;
    std::string name;
    bool isDirectory = false;
    std::int64_t bytes = 0;
    /// Seconds since 1970.
    std::int64_t modified = 0;
    std::filesystem::path local;
};

class CloudFolder {
public:
    /// `top` is how the store writes the path of its top folder: "/" for Dropbox, "//" for Box.
    CloudFolder(std::filesystem::path root, std::string top) : _root(std::move(root)), _top(std::move(top)) {}

    /// Refuses, as a `Refusal`, a path that names something outside the folder, or nothing.
    CloudEntry entry(const std::string& path) const;
    /// Folders first, each group by name. With `recursive`, the files of the whole tree and no folders.
    std::vector<CloudEntry> list(const CloudEntry& folder, bool recursive = false) const;

private:
    CloudEntry entryAt(const std::filesystem::path& local) const;

    std::filesystem::path _root;
    std::string _top;
};

} // namespace qb::service
