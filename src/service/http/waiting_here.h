// The few requests whose password check waits on the worker that serves them.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace qb::service {

/// The requests that the library's reader took (a remote call that the short way does not read, which no client
/// sends, and the invitation page's form) whose password check waits on their worker: each holds a worker meanwhile,
/// so that they are few, and fewer of one source, well below the workers that the other calls need.
class WaitingHere {
public:
    static constexpr int MOST = 8;
    static constexpr int MOST_OF_SOURCE = 2;

    /// Held while the check waits.
    class Place {
    public:
        explicit Place(std::string source) : _source(std::move(source)) {}
        Place(Place&& other) noexcept : _source(std::exchange(other._source, {})) {}
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        Place& operator=(Place&&) = delete;
        ~Place();

    private:
        std::string _source;
    };

    /// A place for a check from `source` (counted as `PasswordGuard` counts sources), or nothing when they are taken.
    static std::optional<Place> take(const std::string& source);
};

} // namespace qb::service
