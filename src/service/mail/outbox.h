// The spool of mail that waits for the relay: one file a mail, so that what was queued survives a restart or a crash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qb::service {

struct SpooledMail {
    /// The file that holds it.
    std::string path;
    std::string to;
    /// Headers and body.
    std::string message;
    std::int64_t queuedMs = 0;
    int attempts = 0;
    /// When it is to be tried next.
    std::int64_t dueMs = 0;
};

class Outbox {
public:
    explicit Outbox(std::string folder) : _folder(std::move(folder)) {}

    /// Returns once the mail has reached the disk. It is due at once.
    void add(const std::string& to, const std::string& message, std::int64_t nowMs) const;
    /// In the order in which they were queued. A file that holds no mail is set aside, and logged.
    std::vector<SpooledMail> all() const;
    /// Keeps its attempts and when it is due.
    void update(const SpooledMail& mail) const;
    void remove(const SpooledMail& mail) const;

private:
    std::string _folder;
};

} // namespace qb::service
