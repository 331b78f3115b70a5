#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

/// A place in the file system: a file or a folder, which need not exist.
class LocalFile {
public:
    LocalFile() = default;
    explicit LocalFile(std::string_view path);

    /// The entry of this folder with that name. The name is cut to one path component, so any text is safe.
    LocalFile child(std::string_view name) const;
    /// Empty for the root.
    LocalFile parent() const;

    explicit operator bool() const { return !_path.empty(); }
    bool operator==(const LocalFile&) const = default;

    const std::string& path() const { return _path; }
    std::string url() const;
    std::string name() const;
    /// What follows the last point of the name, in the name's own case.
    std::string extension() const;

    bool exists() const;
    bool isDirectory() const;
    bool isHidden() const;
    bool isReadable() const;
    /// 0 for a file that is not there.
    std::int64_t size() const;
    /// Milliseconds since the epoch. Where the file system keeps no time of birth, it is the modification time.
    double creationTime() const;
    double modificationTime() const;

    /// The entries of a folder by name, hidden ones included; none when it cannot be read.
    std::vector<LocalFile> list() const;

    std::optional<std::vector<std::uint8_t>> readBytes() const;
    std::optional<std::string> readText() const;
    /// Replaces the file in one step, or leaves it as it was. Missing folders are made.
    [[nodiscard]] bool write(std::span<const std::uint8_t> bytes) const;
    [[nodiscard]] bool write(std::string_view text) const;
    /// Adds to the end of a file that is never whole, such as a log; the file and its folders are made if need be.
    [[nodiscard]] bool append(std::string_view text) const;

    bool createDirectory() const;
    /// Replaces a file that is already at the target.
    bool moveTo(const LocalFile& target) const;
    /// Removes a file, or a folder with all that it holds. True when nothing is left.
    bool remove() const;

private:
    std::string _path;
};

} // namespace qb
