#pragma once

#include "base/event_loop.h"

#include <optional>
#include <string>
#include <vector>

/// What surrounds a test: folders, programs, the time zone and uncaught errors.
namespace qb::test {

/// The path of one of the built programs, such as "quillbrook-service".
std::string programPath(const std::string& name);
/// QT_QPA_PLATFORM for a client without a display: offscreen, on a made-up screen of a desktop's size, so that its
/// window opens as large as on a desktop. The platform's own screen is smaller than the application's window.
std::string offscreenOnDesktop();
/// QT_QPA_PLATFORM for the offscreen platform with the screens of that file beside the programs.
std::string offscreenOn(const std::string& screens);
/// Where a screenshot of that name goes: a PNG file in the build folder's screenshots/.
std::string screenshotPath(const std::string& name);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

/// A folder that is removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

/// Puts this process, and those that it starts, into a time zone for the life of this object.
class TimeZone {
public:
    explicit TimeZone(const std::string& name);
    TimeZone(const TimeZone&) = delete;
    ~TimeZone();

private:
    std::optional<std::string> _previous;
};

/// Collects uncaught errors for the life of this object, where otherwise they would fail the test.
class ExpectedErrors {
public:
    ExpectedErrors();
    ExpectedErrors(const ExpectedErrors&) = delete;
    ~ExpectedErrors();

    std::vector<std::string> messages;

private:
    EventLoop::ErrorHandler _previous;
};

} // namespace qb::test
