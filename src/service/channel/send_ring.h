#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct msghdr;

namespace qb::service {

/// The sends of one turn of the loop handed to the kernel in one system call, where each took one of its own: an
/// io_uring whose sends never wait, so that each has its answer when the call returns.
class SendRing {
public:
    struct Done {
        std::uint64_t tag;
        /// What `sendmsg` would have returned, or minus its error.
        long result;
    };

    /// None where the kernel has no such ring for us, and the loop sends one call at a time. The thread that opens it
    /// is the only one that may use it.
    static std::unique_ptr<SendRing> open(unsigned entries);
    ~SendRing();
    SendRing(const SendRing&) = delete;
    SendRing& operator=(const SendRing&) = delete;

    /// How many sends one `submit` takes at most.
    std::size_t capacity() const { return _entries; }
    /// `message` and what it points to stay as they are until `submit` returns.
    void add(int descriptor, const msghdr& message, std::uint64_t tag);
    /// Sends what was added and gives the answer of each, in no particular order. The sends to one descriptor must
    /// not share a submission, since their order among themselves is not kept. False when the kernel refuses the ring,
    /// as a sandbox may once it is open: the sends without an answer did not go, and the ring is of no more use.
    bool submit(std::vector<Done>& done);

private:
    struct Mapped;
    SendRing(int descriptor, std::unique_ptr<Mapped> mapped, unsigned entries);

    void reap(std::vector<Done>& done);

    int _descriptor;
    std::unique_ptr<Mapped> _mapped;
    const unsigned _entries;
    unsigned _added = 0;
};

} // namespace qb::service
