// Reading files, and writing them so that they are whole after a crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace qb::service {

/// Empty when the file is missing.
std::string readFile(const std::string& path);
/// Readers see the old content or the new, never a part.
void replaceFile(const std::string& path, std::string_view content);
/// Returns once the file or folder has reached the disk.
void flushToDisk(const std::string& path);
/// What `copyWhole` throws when the file to copy cannot be opened or read, as against a failure to write the copy or a
/// want of descriptors or memory: the one is the file owner's to mend, the others the service's.
class UnreadableFile : public std::system_error {
public:
    using std::system_error::system_error;
};
/// Makes `to`, which must not exist yet, a copy of the file `from` that shares no bytes with it from then on: a clone
/// of its blocks where the file system makes one, which costs little more than a link, else a copy made in the kernel,
/// of the bytes that it held when it was opened. `from` is the file's real path, as `std::filesystem::canonical` gives
/// it: a link anywhere on it, or what is no plain file, is refused with `UnreadableFile`.
void copyWhole(const std::string& from, const std::string& to);
/// In small letters, without the point; empty unless it consists of letters and digits.
std::string extensionOf(std::string_view fileName);

/// A file that arrives in pieces under a scratch name, and is removed when this object goes.
class IncomingFile {
public:
    explicit IncomingFile(std::string path);
    ~IncomingFile();

    const std::string& path() const { return _path; }
    std::uint64_t size() const { return _size; }

    void append(std::string_view piece);
    /// Writes out what is buffered, for others to read.
    void finish();
    /// Gives the finished file a lasting name. False when that name is taken.
    bool keepAs(const std::string& lastingPath);

private:
    std::string _path;
    std::unique_ptr<char[]> _buffer;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file;
    std::uint64_t _size = 0;
};

} // namespace qb::service
