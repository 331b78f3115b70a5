/*
 * Finds files beside the running program, reads and writes them, and changes parts of the process
 * for the life of an object. The guard objects save the former time zone or error handler when
 * made and put it back when destroyed, so nested ones must end in reverse order.
 */
#include "support/environment.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qb::test {

namespace fs = std::filesystem;

// Follows the link to the running executable, so the result does not depend on the working
// directory.
static fs::path programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

std::string programPath(const std::string& name) {
    return programFolder() / name;
}

std::string offscreenOn(const std::string& screens) {
    return "offscreen:configfile=" + programPath(screens);
}

std::string offscreenOnDesktop() {
    return offscreenOn("desktop-screen.json");
}

std::string screenshotPath(const std::string& name) {
    const fs::path folder = programFolder().parent_path() / "screenshots";
    fs::create_directories(folder);
    return folder / (name + ".png");
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

TemporaryFolder::TemporaryFolder() : _path(fs::temp_directory_path() / "quillbrook-XXXXXX") {
    // mkdtemp replaces the six X's in place, so `_path` then holds the real name.
    if (!mkdtemp(_path.data()))
        throw std::runtime_error("Cannot make " + _path);
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

TimeZone::TimeZone(const std::string& name) {
    // Copied because setenv may invalidate the pointer; an unset TZ stays distinct from an empty
    // one.
    if (const char* previous = std::getenv("TZ"))
        _previous = previous;
    setenv("TZ", name.c_str(), 1);
    tzset();
}

TimeZone::~TimeZone() {
    if (_previous)
        setenv("TZ", _previous->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

ExpectedErrors::ExpectedErrors()
    : _previous(EventLoop::setErrorHandler([this](const std::string& message) { messages.push_back(message); })) {}

ExpectedErrors::~ExpectedErrors() {
    EventLoop::setErrorHandler(_previous);
}

} // namespace qb::test
