/*
 * Turns paths of a cloud store into entries of a local folder and lists what lies in it. Both ways
 * resolve links first and compare the result with the resolved root, and both build their entries
 * in `entryAt`, from the resolved path. A listing counts what it meets against an allowance, which
 * a caller can carry through several listings.
 */
#include "service/cloud/cloud_folder.h"

#include "base/text.h"
#include "service/refusal.h"

#include <algorithm>
#include <chrono>
#include <deque>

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
    // Empty names are skipped, so "/a//b" means a/b, and "", "/" and "//" all mean the root
    // itself.
    for (const std::string& name : split(path, "/")) {
        if (name.empty())
            continue;
        // The length is given because a view made from "\0" alone would be empty.
        if (name == "." || name == ".." || containsText(name, std::string_view("\0", 1)) || containsText(name, "\\"))
            throw noSuchEntry();
        local /= name;
    }
    std::error_code error;
    const fs::path resolved = fs::canonical(local, error);
    const fs::path root = fs::canonical(_root, error);
    std::error_code unknown;
    // When `canonical` fails it gives an empty path, which is neither file nor folder, so this
    // check refuses it even if the second call has cleared `error`.
    const fs::file_type type = fs::status(resolved, unknown).type();
    if (error || unknown || (type != fs::file_type::regular && type != fs::file_type::directory))
        throw noSuchEntry();
    // Compared name by name, since a text prefix would not do: with the root /data/u1, the path
    // /data/u10/x differs at its second name and is refused.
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
    // With "//" as the top, a/b.txt becomes "//a/b.txt"; the root is the top alone, with an empty
    // name.
    entry.path = relative == "." ? _top : _top + relative;
    entry.name = relative == "." ? std::string() : local.filename().string();
    entry.bytes = entry.isDirectory ? 0 : static_cast<std::int64_t>(fs::file_size(local));
    entry.modified = secondsOf(fs::last_write_time(local));
    return entry;
}

std::optional<CloudEntry> CloudFolder::shown(const fs::path& root, const fs::directory_entry& found) const {
    std::error_code error;
    const fs::path resolved = fs::canonical(found.path(), error);
    if (error || std::ranges::mismatch(root, resolved).in1 != root.end())
        return std::nullopt;
    const fs::file_type type = fs::status(resolved, error).type();
    if (error || (type != fs::file_type::regular && type != fs::file_type::directory))
        return std::nullopt;
    // A link is thus listed under the path and name of its target.
    return entryAt(resolved);
}

// Breadth first, with one folder open at a time, however deep the tree.
std::vector<CloudEntry> CloudFolder::list(const CloudEntry& folder, bool recursive, std::size_t& allowance) const {
    if (!folder.isDirectory)
        throw Refusal::invalid("This is not a folder.");
    const fs::path root = fs::canonical(_root);
    std::vector<CloudEntry> entries;
    std::deque<fs::path> folders{folder.local};
    for (; !folders.empty(); folders.pop_front()) {
        std::error_code error;
        for (fs::directory_iterator found(folders.front(), error), end; !error && found != end;
             found.increment(error)) {
            // Counted before `shown` decides, so entries left out of the listing use up the
            // allowance too.
            meet(allowance);
            std::optional<CloudEntry> entry = shown(root, *found);
            if (!entry)
                continue;
            // `found` is still the unresolved entry, so a link to a folder is recognised and not
            // walked; a link to its own parent would otherwise be walked again and again.
            if (!recursive || !entry->isDirectory)
                entries.push_back(std::move(*entry));
            else if (!found->is_symlink())
                folders.push_back(entry->local);
        }
    }
    // `isDirectory` is compared with the sides swapped, which puts folders first, while paths rise
    // within each group.
    std::ranges::sort(entries, [](const CloudEntry& a, const CloudEntry& b) {
        return std::tie(b.isDirectory, a.path) < std::tie(a.isDirectory, b.path);
    });
    return entries;
}

void CloudFolder::meet(std::size_t& allowance) {
    // Checked before the count goes down, as an unsigned zero would wrap: 10,000 entries pass and
    // the next is refused.
    if (allowance == 0)
        throw Refusal::invalid(concat("This is more than ", MOST_ENTRIES, " files and folders at once."));
    --allowance;
}

std::vector<CloudEntry> CloudFolder::list(const CloudEntry& folder, bool recursive) const {
    std::size_t allowance = MOST_ENTRIES;
    return list(folder, recursive, allowance);
}

} // namespace qb::service
