#include "service/cloud/cloud_folder.h"

#include "base/text.h"
#include "service/refusal.h"

#include <algorithm>
#include <chrono>

namespace qb::service {
namespace fs = std::filesystem;

namespace {

Refusal noSuchEntry() {
    return Refusal::invalid("This file or folder is not in your storage.");
}

std::int64_t secondsOf(fs::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

} // namespace

// The names of a path are checked one by one, and the result is compared with the root once links are resolved, so
// that neither "..", nor a link that points elsewhere, leaves the folder.
CloudEntry CloudFolder::entry(const std::string& path) const {
    fs::path local = _root;
    for (const std::string& name : split(path, "/")) {
        if (name.empty())
            continue;
        if (name == "." || name == ".." || containsText(name, std::string_view("\0", 1)) || containsText(name, "\\"))
            throw noSuchEntry();
        local /= name;
    }
    std::error_code error;
    const fs::path resolved = fs::canonical(local, error);
    const fs::path root = fs::canonical(_root, error);
    if (error || !fs::exists(resolved))
        throw noSuchEntry();
    const auto [rootEnd, ignored] = std::ranges::mismatch(root, resolved);
    if (rootEnd != root.end())
        throw noSuchEntry();
    return entryAt(resolved);
}

CloudEntry CloudFolder::entryAt(const fs::path& local) const {
    const fs::path root = fs::canonical(_root);
    const std::string relative = fs::relative(local, root).generic_string();
    CloudEntry entry;
    entry.local = local;
    entry.isDirectory = fs::is_directory(local);
    entry.path = relative == "." ? _top : _top + relative;
    entry.name = relative == "." ? std::string() : local.filename().string();
    entry.bytes = entry.isDirectory ? 0 : static_cast<std::int64_t>(fs::file_size(local));
    entry.modified = secondsOf(fs::last_write_time(local));
    return entry;
}

std::vector<CloudEntry> CloudFolder::list(const CloudEntry& folder, bool recursive) const {
    if (!folder.isDirectory)
        throw Refusal::invalid("This is not a folder.");
    std::vector<CloudEntry> entries;
    const fs::path root = fs::canonical(_root);
    const auto take = [&](const fs::directory_entry& found) {
        std::error_code error;
        const fs::path resolved = fs::canonical(found.path(), error);
        // Links that lead out of the folder are not shown.
        if (error || std::ranges::mismatch(root, resolved).in1 != root.end())
            return;
        const CloudEntry entry = entryAt(resolved);
        if (!recursive || !entry.isDirectory)
            entries.push_back(entry);
    };
    if (recursive)
        for (const fs::directory_entry& found : fs::recursive_directory_iterator(folder.local))
            take(found);
    else
        for (const fs::directory_entry& found : fs::directory_iterator(folder.local))
            take(found);
    std::ranges::sort(entries, [](const CloudEntry& a, const CloudEntry& b) {
        return std::tie(b.isDirectory, a.path) < std::tie(a.isDirectory, b.path);
    });
    return entries;
}

} // namespace qb::service
