#include "service/system/files.h"

#include "service/system/descriptor.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qb::service {
namespace {

constexpr std::size_t WRITE_BUFFER_SIZE = 256 * 1024;
constexpr std::size_t LONGEST_EXTENSION = 8;

[[noreturn]] void failOn(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), "Cannot write " + path);
}

/// The file's own fault, unless the service ran out of descriptors or memory on the way.
[[noreturn]] void failToRead(const std::string& path) {
    const int error = errno;
    const std::string what = "Cannot read " + path;
    if (error == EMFILE || error == ENFILE || error == ENOMEM)
        throw std::system_error(error, std::generic_category(), what);
    throw UnreadableFile(error, std::generic_category(), what);
}

/// The file at an absolute path, opened one name at a time from the top, following no link anywhere on the way: a
/// folder of the path that was put in place of a link since the path was resolved could lead to anything that the
/// service may read. A pipe is not waited for.
Descriptor openWithoutLinks(const std::string& path) {
    const std::filesystem::path names(path);
    if (!names.is_absolute()) {
        errno = EINVAL;
        return Descriptor();
    }
    Descriptor at(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (auto name = std::next(names.begin()); at && name != names.end(); ++name) {
        if (*name == "..") {
            errno = EINVAL;
            return Descriptor();
        }
        const int last = std::next(name) == names.end() ? O_RDONLY | O_NONBLOCK : O_PATH | O_DIRECTORY;
        at = Descriptor(::openat(at.get(), name->c_str(), last | O_NOFOLLOW | O_CLOEXEC));
    }
    return at;
}

} // namespace

std::string readFile(const std::string& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

void replaceFile(const std::string& path, std::string_view content) {
    IncomingFile file(path + ".new");
    file.append(content);
    file.finish();
    flushToDisk(file.path());
    std::filesystem::rename(file.path(), path);
}

void flushToDisk(const std::string& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file || ::fsync(file.get()) != 0)
        failOn(path);
}

void copyWhole(const std::string& from, const std::string& to) {
    const Descriptor source = openWithoutLinks(from);
    struct stat found {};
    if (!source || ::fstat(source.get(), &found) != 0)
        failToRead(from);
    if (!S_ISREG(found.st_mode))
        throw UnreadableFile(EINVAL, std::generic_category(), "Not a file: " + from);
    const Descriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!target)
        failOn(to);
    // A clone's blocks are the file system's to copy once either side writes to them.
    if (::ioctl(target.get(), FICLONE, source.get()) == 0)
        return;
    // The size that it had when it was opened: a file that its owner writes on without end is not followed.
    auto left = static_cast<std::uintmax_t>(found.st_size);
    bool copiedAny = false;
    while (left > 0) {
        const ssize_t copied =
            ::copy_file_range(source.get(), nullptr, target.get(), nullptr, std::min<std::uintmax_t>(left, 1 << 30), 0);
        if (copied == 0)
            return;
        if (copied > 0) {
            copiedAny = true;
            left -= std::uintmax_t(copied);
            continue;
        }
        if (errno == EINTR)
            continue;
        // Between file systems on older kernels, or on one that cannot: through this process instead.
        if (copiedAny || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
            failOn(to);
        break;
    }
    const auto piece = std::make_unique_for_overwrite<char[]>(WRITE_BUFFER_SIZE);
    while (left > 0) {
        const ssize_t read = ::read(source.get(), piece.get(), std::min<std::uintmax_t>(left, WRITE_BUFFER_SIZE));
        if (read == 0)
            return;
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            failToRead(from);
        left -= std::uintmax_t(read);
        for (ssize_t written = 0; written < read;) {
            const ssize_t wrote = ::write(target.get(), piece.get() + written, std::size_t(read - written));
            if (wrote < 0 && errno != EINTR)
                failOn(to);
            written += std::max<ssize_t>(wrote, 0);
        }
    }
}

std::string extensionOf(std::string_view fileName) {
    const std::size_t point = fileName.rfind('.');
    if (point == std::string_view::npos)
        return {};
    std::string extension(fileName.substr(point + 1));
    if (extension.size() > LONGEST_EXTENSION ||
        !std::ranges::all_of(extension, [](unsigned char c) { return std::isalnum(c); }))
        return {};
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

IncomingFile::IncomingFile(std::string path)
    : _path(std::move(path)), _buffer(std::make_unique_for_overwrite<char[]>(WRITE_BUFFER_SIZE)),
      _file(std::fopen(_path.c_str(), "wbe"), std::fclose) {
    if (!_file)
        failOn(_path);
    std::setvbuf(_file.get(), _buffer.get(), _IOFBF, WRITE_BUFFER_SIZE);
}

IncomingFile::~IncomingFile() {
    ::unlink(_path.c_str());
}

void IncomingFile::append(std::string_view piece) {
    if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), _file.get()) != piece.size())
        failOn(_path);
    _size += piece.size();
}

void IncomingFile::finish() {
    if (std::fflush(_file.get()) != 0)
        failOn(_path);
}

bool IncomingFile::keepAs(const std::string& lastingPath) {
    finish();
    flushToDisk(_path);
    if (::link(_path.c_str(), lastingPath.c_str()) == 0)
        return true;
    if (errno != EEXIST)
        failOn(lastingPath);
    return false;
}

} // namespace qb::service
