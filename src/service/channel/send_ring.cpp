/*
 * Sends a batch of messages through an io_uring by writing straight into the memory shared with
 * the kernel. Opening maps that memory and keeps pointers into it. Each send then fills an entry
 * that the kernel does not see until the batch is submitted, which moves the shared tail, enters
 * the kernel until every answer is in or the call fails, and copies the answers out. The count of
 * added sends places the next entry and tells how many answers to wait for.
 */
#include "service/channel/send_ring.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qb::service {

namespace {

// One thread submits and reaps, and the work of a send is done within the call that submits it.
constexpr unsigned SETUP_FLAGS = IORING_SETUP_SUBMIT_ALL | IORING_SETUP_SINGLE_ISSUER | IORING_SETUP_DEFER_TASKRUN;

int setup(unsigned entries, io_uring_params& parameters) {
    return static_cast<int>(::syscall(__NR_io_uring_setup, entries, &parameters));
}

// Gives the number of entries taken, or -1 with `errno` set. IORING_ENTER_GETEVENTS is needed even
// with nothing to submit: under IORING_SETUP_DEFER_TASKRUN, completions are worked off when the
// thread enters to get events.
int enter(int descriptor, unsigned submit, unsigned complete) {
    return static_cast<int>(
        ::syscall(__NR_io_uring_enter, descriptor, submit, complete, IORING_ENTER_GETEVENTS, nullptr, 0));
}

} // namespace

struct SendRing::Mapped {
    void* rings = MAP_FAILED;
    std::size_t ringsSize = 0;
    void* entries = MAP_FAILED;
    std::size_t entriesSize = 0;

    unsigned* submitTail = nullptr;
    unsigned submitMask = 0;
    unsigned* submitArray = nullptr;
    io_uring_sqe* submitted = nullptr;
    unsigned* doneHead = nullptr;
    const unsigned* doneTail = nullptr;
    unsigned doneMask = 0;
    const io_uring_cqe* done = nullptr;

    ~Mapped() {
        if (rings != MAP_FAILED)
            ::munmap(rings, ringsSize);
        if (entries != MAP_FAILED)
            ::munmap(entries, entriesSize);
    }

    template <typename T> T* at(std::uint32_t offset) const {
        return reinterpret_cast<T*>(static_cast<char*>(rings) + offset);
    }
};

std::unique_ptr<SendRing> SendRing::open(unsigned entries) {
    io_uring_params parameters{};
    parameters.flags = SETUP_FLAGS;
    const int descriptor = setup(entries, parameters);
    if (descriptor < 0)
        return nullptr;
    // Older kernels map the two rings apart; those lack the flags asked for above as well.
    if (!(parameters.features & IORING_FEAT_SINGLE_MMAP) || !(parameters.features & IORING_FEAT_NODROP)) {
        ::close(descriptor);
        return nullptr;
    }
    auto mapped = std::make_unique<Mapped>();
    // One mapping holds both rings, so it must reach the end of whichever lies further.
    mapped->ringsSize = std::max(parameters.sq_off.array + parameters.sq_entries * sizeof(unsigned),
                                 parameters.cq_off.cqes + parameters.cq_entries * sizeof(io_uring_cqe));
    mapped->rings = ::mmap(nullptr, mapped->ringsSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, descriptor,
                           IORING_OFF_SQ_RING);
    mapped->entriesSize = parameters.sq_entries * sizeof(io_uring_sqe);
    mapped->entries = ::mmap(nullptr, mapped->entriesSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                             descriptor, IORING_OFF_SQES);
    if (mapped->rings == MAP_FAILED || mapped->entries == MAP_FAILED) {
        ::close(descriptor);
        return nullptr;
    }
    mapped->submitTail = mapped->at<unsigned>(parameters.sq_off.tail);
    mapped->submitMask = *mapped->at<unsigned>(parameters.sq_off.ring_mask);
    mapped->submitArray = mapped->at<unsigned>(parameters.sq_off.array);
    mapped->submitted = static_cast<io_uring_sqe*>(mapped->entries);
    mapped->doneHead = mapped->at<unsigned>(parameters.cq_off.head);
    mapped->doneTail = mapped->at<unsigned>(parameters.cq_off.tail);
    mapped->doneMask = *mapped->at<unsigned>(parameters.cq_off.ring_mask);
    mapped->done = mapped->at<io_uring_cqe>(parameters.cq_off.cqes);
    // The kernel rounds the entries up to a power of two: asking for 100 gives a capacity of 128.
    return std::unique_ptr<SendRing>(new SendRing(descriptor, std::move(mapped), parameters.sq_entries));
}

SendRing::SendRing(int descriptor, std::unique_ptr<Mapped> mapped, unsigned entries)
    : _descriptor(descriptor), _mapped(std::move(mapped)), _entries(entries) {}

SendRing::~SendRing() {
    _mapped.reset();
    ::close(_descriptor);
}

// A send that finds the socket full answers EAGAIN at once, as a plain call would, rather than waiting in the ring for
// room: the loop waits for room itself, with epoll.
void SendRing::add(int descriptor, const msghdr& message, std::uint64_t tag) {
    Mapped& ring = *_mapped;
    // The shared tail moves only in `submit`, so sends added since are counted on top. With 8
    // entries the mask is 7: a tail of 9 with 2 added gives 11, which is slot 3. Adding more than
    // `capacity()` before a submit would overwrite the first.
    const unsigned tail = *ring.submitTail + _added;
    const unsigned index = tail & ring.submitMask;
    io_uring_sqe& entry = ring.submitted[index];
    // The slot may still hold an earlier send, whose leftover fields the kernel would take as
    // options.
    std::memset(&entry, 0, sizeof entry);
    entry.opcode = IORING_OP_SENDMSG;
    entry.fd = descriptor;
    entry.addr = reinterpret_cast<std::uintptr_t>(&message);
    entry.len = 1;
    entry.msg_flags = MSG_NOSIGNAL | MSG_DONTWAIT;
    entry.user_data = tag;
    ring.submitArray[index] = index;
    ++_added;
}

// A call that fails took none of the sends it was given, and those it took before had their answers within it.
bool SendRing::submit(std::vector<Done>& done) {
    Mapped& ring = *_mapped;
    if (_added == 0)
        return true;
    // Release order lets the kernel see the filled entries before the tail that covers them.
    __atomic_store_n(ring.submitTail, *ring.submitTail + _added, __ATOMIC_RELEASE);
    // `done` may come with answers in it: with 2 there and 3 added, the loop runs until it holds
    // 5.
    const std::size_t expected = done.size() + _added;
    unsigned toSubmit = std::exchange(_added, 0);
    while (toSubmit > 0 || done.size() < expected) {
        const int taken = enter(_descriptor, toSubmit, static_cast<unsigned>(expected - done.size()));
        // The kernel may take fewer than offered or return before all answers are in, and the loop
        // goes on with the rest. After an interruption or a shortage it tries again once `reap`
        // has made room.
        if (taken >= 0)
            toSubmit -= static_cast<unsigned>(taken);
        else if (errno != EINTR && errno != EAGAIN && errno != EBUSY) {
            reap(done);
            return false;
        }
        reap(done);
    }
    return true;
}

void SendRing::reap(std::vector<Done>& done) {
    Mapped& ring = *_mapped;
    unsigned head = *ring.doneHead;
    const unsigned tail = __atomic_load_n(ring.doneTail, __ATOMIC_ACQUIRE);
    // The counters may wrap, so they are compared for equality alone: a head of 4294967295 and a
    // tail of 1 give two answers.
    for (; head != tail; ++head) {
        const io_uring_cqe& entry = ring.done[head & ring.doneMask];
        done.push_back({.tag = entry.user_data, .result = entry.res});
    }
    // Moved only after the answers are copied, since the kernel may then reuse their slots.
    __atomic_store_n(ring.doneHead, head, __ATOMIC_RELEASE);
}

} // namespace qb::service
