// The mark that a running capture leaves, so that a later run with "-stop" from the same client can end it.
#pragma once

#include <filesystem>
#include <sys/types.h>

namespace qb {

class CaptureMark {
public:
    /// The mark of the captures that the given client started.
    explicit CaptureMark(pid_t client);

    /// Marks this process as the client's capture.
    void claim() const;
    /// Removes the mark when it is this process's.
    void release() const;
    /// Asks the marked capture to end. False when there is none, as when the mark outlived its capture and names a
    /// process that is not the client's.
    bool endMarked() const;

    const std::filesystem::path& file() const { return _file; }

private:
    pid_t marked() const;

    pid_t _client;
    std::filesystem::path _file;
};

} // namespace qb
