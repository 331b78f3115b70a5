/*
 * Writes regular files into a pax tar through libarchive, one complete entry after another. Each
 * add writes a header, the file's data and the entry's end to the handle that the constructor
 * opened, and close must follow the last add. A file that cannot be taken yields -1 before
 * anything of it is written, while a failure of the archive throws.
 */
#include "service/backup/archive_writer.h"

#include "service/system/descriptor.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <stdexcept>

namespace qb::service {
namespace {

constexpr std::size_t PIECE_SIZE = 1 << 20;
constexpr int OWNER_ONLY = 0600;

} // namespace

ArchiveWriter::ArchiveWriter(const std::string& path) : _path(path), _archive(archive_write_new(), archive_write_free) {
    if (archive_write_set_format_pax_restricted(_archive.get()) != ARCHIVE_OK ||
        archive_write_open_filename(_archive.get(), path.c_str()) != ARCHIVE_OK)
        fail("opening");
}

ArchiveWriter::~ArchiveWriter() = default;

std::int64_t ArchiveWriter::add(const std::string& name, const std::string& path) {
    // A link put in the file's place since it was found is not followed.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    // Asks the open descriptor, not the path, so the answer is about the very file read below.
    // O_NONBLOCK keeps the open from waiting on a pipe, which is then turned away here.
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), OWNER_ONLY);
    archive_entry_set_size(entry.get(), status.st_size);
    archive_entry_set_mtime(entry.get(), status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
    if (archive_write_header(_archive.get(), entry.get()) != ARCHIVE_OK)
        fail("adding " + name + " to");
    // A file that grows meanwhile is cut at the size announced; one that shrank is filled up by the archive.
    auto piece = std::make_unique_for_overwrite<char[]>(PIECE_SIZE);
    // With full reads, a file of 2,500,000 bytes goes in pieces of 1,048,576, 1,048,576 and
    // 402,848.
    for (std::int64_t left = status.st_size; left > 0;) {
        const ssize_t read = ::read(file.get(), piece.get(), std::min<std::int64_t>(left, PIECE_SIZE));
        if (read <= 0)
            break;
        if (archive_write_data(_archive.get(), piece.get(), read) != read)
            fail("writing " + name + " to");
        left -= read;
    }
    if (archive_write_finish_entry(_archive.get()) != ARCHIVE_OK)
        fail("writing " + name + " to");
    // This is the size announced in the header, even when the file shrank and fewer bytes were
    // read.
    return status.st_size;
}

// Freeing the handle would also close the archive, but the destructor drops the result; only this
// call reports a failed last write.
void ArchiveWriter::close() {
    if (archive_write_close(_archive.get()) != ARCHIVE_OK)
        fail("finishing");
}

void ArchiveWriter::fail(const std::string& doing) const {
    const char* reason = archive_error_string(_archive.get());
    throw std::runtime_error(doing + " " + _path + ": " + (reason ? reason : "failed"));
}

} // namespace qb::service
