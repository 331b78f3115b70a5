/*
 * Walks a tar archive from front to back through libarchive and writes its regular files below a
 * folder. The constructor opens the archive, extractTo reads one header after another, and
 * extractFile drains the data of the entry whose header was read last. They share one handle whose
 * position moves only forward, so extractFile must run before the next header is read.
 */
#include "service/backup/archive_reader.h"

#include "base/text.h"
#include "service/system/files.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <stdexcept>

namespace qb::service {
namespace {

constexpr std::size_t BLOCK_SIZE = 1 << 16;

// Compares whole parts between slashes: "media/../keys" is refused for its second part, while
// "a..b" passes.
bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/')
        return false;
    for (const std::string& part : split(name, "/"))
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}

} // namespace

ArchiveReader::ArchiveReader(const std::string& path) : _path(path), _archive(archive_read_new(), archive_read_free) {
    if (archive_read_support_format_tar(_archive.get()) != ARCHIVE_OK ||
        archive_read_open_filename(_archive.get(), path.c_str(), BLOCK_SIZE) != ARCHIVE_OK)
        fail("opening");
}

ArchiveReader::~ArchiveReader() = default;

std::int64_t ArchiveReader::extractTo(const std::string& folder,
                                      const std::function<bool(std::string_view name)>& accepted) {
    std::int64_t count = 0;
    archive_entry* entry = nullptr;
    for (int result; (result = archive_read_next_header(_archive.get(), &entry)) != ARCHIVE_EOF;) {
        // A warning from libarchive counts as a failure too, since only ARCHIVE_OK goes on.
        if (result != ARCHIVE_OK)
            fail("reading");
        const char* pathname = archive_entry_pathname(entry);
        std::string name = pathname ? pathname : "";
        if (archive_entry_filetype(entry) == AE_IFDIR)
            continue;
        // The name is checked before `accepted` sees it. Files extracted before a refusal stay on
        // disk; clearing them is left to the caller.
        if (archive_entry_filetype(entry) != AE_IFREG || !isSafeName(name) || !accepted(name))
            throw std::runtime_error(concat(_path, " holds \"", name, "\", which no backup of a state folder holds"));
        const std::string target = folder + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        extractFile(target);
        ++count;
    }
    return count;
}

void ArchiveReader::extractFile(const std::string& target) {
    IncomingFile file(target + ".new");
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    for (int result; (result = archive_read_data_block(_archive.get(), &block, &size, &offset)) != ARCHIVE_EOF;) {
        if (result != ARCHIVE_OK)
            fail("reading");
        // A backup holds no sparse files, whose holes would come as gaps between the blocks.
        if (static_cast<std::uint64_t>(offset) != file.size())
            throw std::runtime_error(_path + " holds a sparse file");
        file.append({static_cast<const char*>(block), size});
    }
    file.finish();
    // Clears the place for the finished file. Having nothing there is no error, and if the archive
    // holds a name twice, the earlier file goes and both are counted.
    std::filesystem::remove(target);
    if (!file.keepAs(target))
        throw std::runtime_error("cannot write " + target);
}

void ArchiveReader::fail(const std::string& doing) const {
    // libarchive gives null when it has no message, which must not reach the string concatenation.
    const char* reason = archive_error_string(_archive.get());
    throw std::runtime_error(doing + " " + _path + ": " + (reason ? reason : "failed"));
}

} // namespace qb::service
