// Slows and then refuses repeated wrong passwords, counted for each address and for each source of calls, as the
// established services do. Unknown addresses are counted as known ones are, so the answers tell nothing of which exist.
#pragma once

#include "base/value.h"
#include "service/api/alarms.h"
#include "service/api/failure_counts.h"

#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace qb::service {

class PasswordGuard {
public:
    static constexpr FailureCounts::Limits PER_ADDRESS{.free = 3, .lockingFailure = 10};
    /// Higher, since an office may call from behind one address.
    static constexpr FailureCounts::Limits PER_SOURCE{.free = 20, .lockingFailure = 100};

    /// Mails of a new password to one address, and from one source, within a window.
    static constexpr int MAILS_PER_ADDRESS = 3;
    static constexpr int MAILS_PER_SOURCE = 20;

    using Clock = FailureCounts::Clock;

    /// The alarms end the waits that are over.
    PasswordGuard(std::chrono::milliseconds window, Alarms& alarms);

    /// Whether a new password may be mailed to the address at the caller's asking; counts it when it may. Unknown
    /// addresses are counted as known ones are.
    bool admitMail(const std::string& address, const std::string& source);
    /// Refuses with 429 a sign-up from a source that made too many within a window, so that nobody keeps the
    /// service's few turns at hashing to himself; counts it otherwise.
    static constexpr int SIGN_UPS_PER_SOURCE = 20;
    void admitSignUp(const std::string& source);
    /// Refuses with 429 an invitation from an inviter, or a source, that sent too many within a window, since each
    /// mails an address and may make a user for it; counts it otherwise.
    static constexpr int INVITATIONS_PER_INVITER = 50;
    static constexpr int INVITATIONS_PER_SOURCE = 100;
    void admitInvitation(Id inviter, const std::string& source);

    /// The longest that a check waits for those running before it, when only they keep it from being a free one.
    static constexpr std::chrono::seconds LONGEST_WAIT_FOR_RUNNING{10};
    /// The most checks of one source that wait so at once, each source its own, so that a guesser who sends many at
    /// once cannot take the places of an office elsewhere. A waiting check holds no thread.
    static constexpr int MOST_WAITING_FOR_RUNNING = PER_SOURCE.free;
    /// The most that wait so for all sources together, which only bounds the memory that they hold.
    static constexpr std::size_t MOST_WAITING_IN_ALL = 4096;

    /// The key that a source of calls is counted by: an IPv4 address, or an IPv6 /64.
    static std::string sourceKey(const std::string& source);

    /// One check of a password, for the e-mail address as it was given, from the caller's network address.
    /// It counts as a failure unless it is told that the password matched. While one check runs, another of the same
    /// password for the same address tells a guesser nothing more and is not counted for the address again: the
    /// owner's devices that sign in together are let in as one.
    class Attempt {
    public:
        Attempt(const Attempt&) = delete;
        /// Ends a check that was never settled without a verdict.
        ~Attempt();
        /// A success forgets the address's failures; those of the source run out with their window. It also makes
        /// the source known for the address: from there on its failures for the address are counted apart, so that
        /// guessers elsewhere cannot lock the owner out where he has signed in before.
        void settle(bool matched);

    private:
        friend class PasswordGuard;
        Attempt(PasswordGuard& guard, const std::string& address, const std::string& source,
                const std::string& password);
        /// Where the address is counted, and whether this check counts for it, as the guard stands now.
        void place();
        void begin(Clock::time_point now);

        PasswordGuard& _guard;
        std::string _source;
        /// The address as it is counted by those who never signed in to it.
        std::string _addressKey;
        /// The address and the source together.
        std::string _pair;
        /// Of the password, keyed with a secret of this process.
        std::string _passwordDigest;
        /// Where the address's failures are counted, under which key.
        FailureCounts* _addresses = nullptr;
        std::string _address;
        /// The address's key and the password's digest, among the guard's running guesses.
        std::string _guess;
        /// False when another check of the same guess ran as this one began.
        bool _counted = true;
        bool _begun = false;
        bool _settled = false;
    };

    /// The attempt that may run, or, with none, the refusal.
    using Decided = std::function<void(std::unique_ptr<Attempt>, std::exception_ptr refused)>;
    /// Decides on a check, and calls `decided` once, never under the guard's lock. While the address or the source
    /// has to wait it refuses with 429, whatever the password. Checks that are still running count as failures until
    /// they are settled; a check that only they keep from the free ones waits for them, up to
    /// `LONGEST_WAIT_FOR_RUNNING`, and runs if they leave it a free one: an office behind one address that signs in at
    /// once is let in, and guesses sent at once still get no more than the free checks. Such a check holds no thread
    /// while it waits: `decided` is called by whichever thread ends the check that decides it, or by the alarms once
    /// its wait is over. Otherwise it is called at once, on this thread.
    void admit(const std::string& address, const std::string& source, const std::string& password, Decided decided);

private:
    friend class Attempt;

    /// A check that waits for running ones.
    struct Waiting {
        std::unique_ptr<Attempt> attempt;
        Clock::time_point deadline;
        Decided decided;
    };
    /// What was decided, for `Decided` to be told outside the lock.
    struct Verdict {
        std::unique_ptr<Attempt> attempt;
        std::exception_ptr refused;
        Decided decided;
    };
    enum class Decision { Runs, Waits, Refused };

    static std::string pairKey(const std::string& address, const std::string& source);
    void remember(const std::string& pair, Clock::time_point now);
    static void count(FailureCounts& counts, const std::string& key, Clock::time_point now);
    void endGuess(const std::string& guess);
    /// Under the lock. Begins the check when it runs, and gives the refusal when it is refused.
    Decision decide(Attempt& attempt, bool waited, Clock::time_point deadline, std::exception_ptr& refusal);
    /// A check of that source and address has ended: those of either that wait are decided again.
    void reconsider(const std::string& source, const std::string& addressKey);
    /// Decides again the waiting checks that `concerned` picks; those decided are told outside the lock.
    void decideWaiting(const std::function<bool(const Waiting&)>& concerned);

    Alarms& _alarms;
    std::mutex _lock;
    /// In the order that they came.
    std::list<Waiting> _waiting;
    std::unordered_map<std::string, int> _waitingBySource;
    FailureCounts _addresses;
    /// Those from sources known for the address, for each pair of them.
    FailureCounts _addressesFromKnownSources;
    FailureCounts _sources;
    FailureCounts _mailedAddresses;
    FailureCounts _mailingSources;
    FailureCounts _signingUpSources;
    FailureCounts _inviters;
    FailureCounts _invitingSources;
    /// The sources that signed in to each address, with the time of the last success; bounded.
    std::unordered_map<std::string, Clock::time_point> _knownSources;
    /// How many checks of each guess run now; the digests are keyed with a secret of this process.
    std::unordered_map<std::string, int> _runningGuesses;
    const std::string _guessKey;
};

} // namespace qb::service
