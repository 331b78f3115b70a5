// Writes a tar archive (POSIX pax) of files, each readable by its owner only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct archive;

namespace qb::service {

class ArchiveWriter {
public:
    /// Creates or empties the file. Throws std::runtime_error on any failure, here and below.
    explicit ArchiveWriter(const std::string& path);
    ~ArchiveWriter();

    /// Adds the file under that name, with the size that it has now. Returns its size, or -1 when it is gone or is no
    /// regular file.
    std::int64_t add(const std::string& name, const std::string& path);
    /// Writes the archive's end.
    void close();

private:
    [[noreturn]] void fail(const std::string& doing) const;

    std::string _path;
    std::unique_ptr<archive, int (*)(archive*)> _archive;
};

} // namespace qb::service
