// Reads the files of a tar archive one after another, refusing any entry that would land outside its folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct archive;

namespace qb::service {

class ArchiveReader {
public:
    /// Throws std::runtime_error on any failure, here and below.
    explicit ArchiveReader(const std::string& path);
    ~ArchiveReader();

    /// Writes each regular file below `folder`, under its name in the archive, and returns how many. Folders are
    /// passed over, other kinds of entry refused, as is a name that is absolute or holds "..", or that `accepted`
    /// refuses.
    std::int64_t extractTo(const std::string& folder, const std::function<bool(std::string_view name)>& accepted);

private:
    void extractFile(const std::string& target);
    [[noreturn]] void fail(const std::string& doing) const;

    std::string _path;
    std::unique_ptr<archive, int (*)(archive*)> _archive;
};

} // namespace qb::service
