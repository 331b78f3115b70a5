// A folder of this machine that stands for a user's cloud storage, and whose paths never lead out of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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
    /// The most entries, folders included, that one request meets in all the listings that it asks for, as a storage
    /// service bounds a listing: a tree of millions would otherwise hold a worker and the memory of its whole walk.
    /// A listing is sent back as the files of an import, so it holds no more than a call's list does.
    static constexpr std::size_t MOST_ENTRIES = 10'000;
    /// `top` is how the store writes the path of its top folder: "/" for Dropbox, "//" for Box.
    CloudFolder(std::filesystem::path root, std::string top) : _root(std::move(root)), _top(std::move(top)) {}

    /// Refuses, as a `Refusal`, a path that names something outside the folder, or nothing, or what is no file or
    /// folder.
    CloudEntry entry(const std::string& path) const;
    /// Folders first, each group by name; only files and folders. With `recursive`, the files of the whole tree and no
    /// folders, where a link to a folder is not followed. Each entry met takes one of `allowance`, and the listing is
    /// refused when none is left.
    std::vector<CloudEntry> list(const CloudEntry& folder, bool recursive, std::size_t& allowance) const;
    std::vector<CloudEntry> list(const CloudEntry& folder, bool recursive = false) const;
    /// Takes one entry of `allowance`, or refuses when none is left.
    static void meet(std::size_t& allowance);

private:
    CloudEntry entryAt(const std::filesystem::path& local) const;
    /// Empty for what lies outside the folder once links are resolved, and for what is no file or folder.
    std::optional<CloudEntry> shown(const std::filesystem::path& root,
                                    const std::filesystem::directory_entry& found) const;

    std::filesystem::path _root;
    std::string _top;
};

} // namespace qb::service
