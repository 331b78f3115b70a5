#include "service/system/files.h"

#include "service/system/descriptor.h"

#include <fcntl.h>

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
