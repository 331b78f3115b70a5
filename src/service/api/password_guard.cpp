/*
 * Decides whether a password check runs, waits or is refused, and limits mails, sign-ups and
 * invitations with the same kind of counters. `admit` builds an `Attempt` and lets `decide` place
 * it. One that runs goes to the callback, which ends it through `settle` or by destroying it.
 * Either end updates the counts under the lock and then, with the lock released, has `reconsider`
 * decide the waiting checks again. The lock is not recursive, so callbacks and `reconsider` must
 * run without it.
 */
#include "service/api/password_guard.h"

#include "base/digest.h"
#include "base/text.h"
#include "service/refusal.h"
#include "service/system/crypto.h"

#include <algorithm>
#include <arpa/inet.h>

namespace qb::service {
namespace {

using Clock = FailureCounts::Clock;

constexpr std::int64_t SECONDS_A_MINUTE = 60;
constexpr std::size_t MOST_KNOWN_SOURCES = 100'000;
/// An IPv6 network hands a household or an office this many leading bits, and its owner all the addresses within.
constexpr std::size_t IPV6_NETWORK_BYTES = 8;

std::string addressKey(const std::string& address) {
    return toLowerCase(trimmed(address));
}

std::string waitText(Clock::duration wait) {
    const std::int64_t seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    // Up to a minute is told in seconds, and more in minutes rounded up: 60 gives "60 seconds",
    // and 61 gives (61 + 59) / 60 = "2 minutes". The singular of minutes therefore never arises.
    if (seconds <= SECONDS_A_MINUTE)
        return concat(seconds, seconds == 1 ? " second" : " seconds");
    const std::int64_t minutes = (seconds + SECONDS_A_MINUTE - 1) / SECONDS_A_MINUTE;
    return concat(minutes, " minutes");
}

} // namespace

std::string PasswordGuard::sourceKey(const std::string& source) {
    unsigned char bytes[16];
    // A mapped IPv4 address parses as IPv6, but its first eight bytes are all zero, so cutting it
    // would put every such caller under one key. It is kept whole, as is text that does not parse.
    // The key of a real IPv6 source holds raw bytes and is not meant for display.
    if (inet_pton(AF_INET6, source.c_str(), bytes) != 1 || source.starts_with("::ffff:"))
        return source;
    return "v6:" + std::string(reinterpret_cast<const char*>(bytes), IPV6_NETWORK_BYTES);
}

PasswordGuard::PasswordGuard(std::chrono::milliseconds window, Alarms& alarms)
    : _alarms(alarms), _addresses(PER_ADDRESS, window), _addressesFromKnownSources(PER_ADDRESS, window),
      _sources(PER_SOURCE, window),
      _mailedAddresses({.free = MAILS_PER_ADDRESS, .lockingFailure = MAILS_PER_ADDRESS}, window),
      _mailingSources({.free = MAILS_PER_SOURCE, .lockingFailure = MAILS_PER_SOURCE}, window),
      _signingUpSources({.free = SIGN_UPS_PER_SOURCE, .lockingFailure = SIGN_UPS_PER_SOURCE}, window),
      _inviters({.free = INVITATIONS_PER_INVITER, .lockingFailure = INVITATIONS_PER_INVITER}, window),
      _invitingSources({.free = INVITATIONS_PER_SOURCE, .lockingFailure = INVITATIONS_PER_SOURCE}, window),
      _guessKey(randomToken()) {}

std::string PasswordGuard::pairKey(const std::string& address, const std::string& source) {
    // The length in front keeps different pairs apart: source "a" with address "bc" gives "1:abc",
    // and source "ab" with address "c" gives "2:abc".
    return concat(source.size(), ":", source, address);
}

void PasswordGuard::remember(const std::string& pair, Clock::time_point now) {
    // A pair already known only gets a new time. A new one at the limit first pushes out the pair
    // whose last success is oldest, found by a scan of the whole map.
    if (!_knownSources.contains(pair) && _knownSources.size() >= MOST_KNOWN_SOURCES)
        _knownSources.erase(
            std::ranges::min_element(_knownSources, {}, [](const auto& known) { return known.second; }));
    _knownSources[pair] = now;
}

bool PasswordGuard::admitMail(const std::string& address, const std::string& source) {
    const std::string key = addressKey(address);
    const std::string from = sourceKey(source);
    const std::scoped_lock lock(_lock);
    const Clock::time_point now = Clock::now();
    // Both limits are asked before either is counted, so a refused mail uses up nothing of the
    // other allowance.
    if (_mailedAddresses.waitBeforeCheck(key, now) > Clock::duration::zero() ||
        _mailingSources.waitBeforeCheck(from, now) > Clock::duration::zero())
        return false;
    count(_mailedAddresses, key, now);
    count(_mailingSources, from, now);
    return true;
}

void PasswordGuard::admitSignUp(const std::string& source) {
    const std::string from = sourceKey(source);
    const std::scoped_lock lock(_lock);
    const Clock::time_point now = Clock::now();
    if (const Clock::duration wait = _signingUpSources.waitBeforeCheck(from, now); wait > Clock::duration::zero())
        throw Refusal::tooManySignUps(waitText(wait));
    count(_signingUpSources, from, now);
}

void PasswordGuard::admitInvitation(Id inviter, const std::string& source) {
    const std::string who = std::to_string(inviter);
    const std::string from = sourceKey(source);
    const std::scoped_lock lock(_lock);
    const Clock::time_point now = Clock::now();
    // The longer of the two waits is told, since the invitation has to pass both limits.
    if (const Clock::duration wait =
            std::max(_inviters.waitBeforeCheck(who, now), _invitingSources.waitBeforeCheck(from, now));
        wait > Clock::duration::zero())
        throw Refusal::tooManyInvitations(waitText(wait));
    count(_inviters, who, now);
    count(_invitingSources, from, now);
}

// Counted as a failure would be, so that those past the limit are refused.
void PasswordGuard::count(FailureCounts& counts, const std::string& key, Clock::time_point now) {
    counts.begin(key, now);
    counts.settle(key, true, now);
}

// Members are initialised in the order of their declaration, and `_pair` is made from `_source`
// and `_addressKey`, so these must stay declared before it. Nothing is counted until `begin`.
PasswordGuard::Attempt::Attempt(PasswordGuard& guard, const std::string& address, const std::string& source,
                                const std::string& password)
    : _guard(guard), _source(sourceKey(source)), _addressKey(addressKey(address)), _pair(pairKey(_addressKey, _source)),
      _passwordDigest(sha256Hex(concat(guard._guessKey, password))) {}

// Needs the guard's lock, and is done again at each decision: while a check waited, its source may
// have become known or the same guess may have ended. The prefix keeps guesses from known sources
// apart from the others, since their failures go to different counts.
void PasswordGuard::Attempt::place() {
    const bool known = _guard._knownSources.contains(_pair);
    _addresses = known ? &_guard._addressesFromKnownSources : &_guard._addresses;
    _address = known ? _pair : _addressKey;
    _guess = concat(known ? "known " : "any ", _address.size(), ":", _address, _passwordDigest);
    _counted = !_guard._runningGuesses.contains(_guess);
}

// Three checks of one guess that run together raise its running count to 3 and begin three checks
// for the source, but only one for the address.
void PasswordGuard::Attempt::begin(Clock::time_point now) {
    ++_guard._runningGuesses[_guess];
    if (_counted)
        _addresses->begin(_address, now);
    _guard._sources.begin(_source, now);
    _begun = true;
}

PasswordGuard::Attempt::~Attempt() {
    // A check that never began has nothing to undo. This return must come before the lock is
    // taken, because `decideWaiting` destroys refused attempts while it holds that lock.
    if (!_begun || _settled)
        return;
    {
        const std::scoped_lock lock(_guard._lock);
        _guard.endGuess(_guess);
        if (_counted)
            _addresses->abandon(_address);
        _guard._sources.abandon(_source);
    }
    _guard.reconsider(_source, _addressKey);
}

void PasswordGuard::Attempt::settle(bool matched) {
    {
        const std::scoped_lock lock(_guard._lock);
        const Clock::time_point now = Clock::now();
        _guard.endGuess(_guess);
        // The check that began first carries the verdict for the address. An uncounted one adds no
        // failure of its own, but its success still clears the address's failures.
        if (_counted)
            _addresses->settle(_address, !matched, now);
        else if (matched)
            _addresses->forgive(_address);
        if (matched) {
            // A success takes this check off the source's running ones without a failure, and
            // leaves the source's earlier failures as they are.
            _guard._sources.abandon(_source);
            _guard.remember(_pair, now);
        } else {
            _guard._sources.settle(_source, true, now);
        }
        // Keeps the destructor from ending the same check twice, which would take a running guess
        // away from another attempt.
        _settled = true;
    }
    _guard.reconsider(_source, _addressKey);
}

PasswordGuard::Decision PasswordGuard::decide(Attempt& attempt, bool waited, Clock::time_point deadline,
                                              std::exception_ptr& refusal) {
    const Clock::time_point now = Clock::now();
    attempt.place();
    FailureCounts& addresses = *attempt._addresses;
    const std::string& address = attempt._address;
    const std::string& source = attempt._source;
    const bool counted = attempt._counted;
    const Clock::duration addressWait =
        counted ? addresses.waitBeforeCheck(address, now) : addresses.waitAfterFailures(address, now);
    const Clock::duration sourceWait = _sources.waitBeforeCheck(source, now);
    const Clock::duration wait = std::max(addressWait, sourceWait);
    // One that waited runs only as a free one, so that those sent together get no more checks than the free.
    const bool addressFree = counted ? addresses.isFree(address, now) : addressWait == Clock::duration::zero();
    const bool sourceFree = _sources.isFree(source, now);
    // A check decided for the first time runs whenever there is no wait, free or not. One that has
    // waited must also be free for both the address and the source.
    if (wait == Clock::duration::zero() && (!waited || (addressFree && sourceFree))) {
        attempt.begin(now);
        return Decision::Runs;
    }
    // Past the free ones a check waits for nothing: no end of those running makes it a free one.
    const bool heldByRunning = (addressFree || (counted && addresses.isHeldByRunning(address, now))) &&
                               (sourceFree || _sources.isHeldByRunning(source, now));
    // The place limits apply only to newcomers: a check that already waits keeps its place when it
    // is decided again.
    const auto waitingOfSource = _waitingBySource.find(source);
    const bool placeLeft =
        waited || ((waitingOfSource == _waitingBySource.end() || waitingOfSource->second < MOST_WAITING_FOR_RUNNING) &&
                   _waiting.size() < MOST_WAITING_IN_ALL);
    if (heldByRunning && now < deadline && placeLeft)
        return Decision::Waits;
    // The wait can be zero here, as when a check that waited is no longer free. At least one tick
    // is taken, which `waitText` rounds up to "1 second".
    refusal = std::make_exception_ptr(Refusal::tooManyGuesses(waitText(std::max(wait, Clock::duration(1)))));
    return Decision::Refused;
}

void PasswordGuard::admit(const std::string& address, const std::string& source, const std::string& password,
                          Decided decided) {
    auto attempt = std::unique_ptr<Attempt>(new Attempt(*this, address, source, password));
    std::exception_ptr refusal;
    // The decision and the entry in `_waiting` happen under one hold of the lock. A running check
    // therefore cannot end between them and leave the new entry unnoticed.
    std::unique_lock lock(_lock);
    const Clock::time_point deadline = Clock::now() + LONGEST_WAIT_FOR_RUNNING;
    switch (decide(*attempt, false, deadline, refusal)) {
    case Decision::Runs:
        lock.unlock();
        return decided(std::move(attempt), nullptr);
    case Decision::Refused:
        lock.unlock();
        return decided(nullptr, refusal);
    case Decision::Waits:
        ++_waitingBySource[attempt->_source];
        _waiting.push_back({std::move(attempt), deadline, std::move(decided)});
        break;
    }
    lock.unlock();
    // The alarm is not tied to this check, which may be decided long before: it takes up whatever
    // waiting checks are past their deadline. It holds only `this`, so the guard must still exist
    // when it runs.
    _alarms.after(LONGEST_WAIT_FOR_RUNNING, [this] {
        decideWaiting([now = Clock::now()](const Waiting& waiting) { return waiting.deadline <= now; });
    });
}

void PasswordGuard::reconsider(const std::string& source, const std::string& addressKey) {
    // Either count may be what holds a check back, so a match on one of them is enough.
    decideWaiting([&](const Waiting& waiting) {
        return waiting.attempt->_source == source || waiting.attempt->_addressKey == addressKey;
    });
}

void PasswordGuard::decideWaiting(const std::function<bool(const Waiting&)>& concerned) {
    std::vector<Verdict> verdicts;
    {
        const std::scoped_lock lock(_lock);
        // Goes through the checks in order of arrival. One that is let run has begun before the
        // next is decided, so it already counts against those behind it. `decide` is not called
        // for checks that `concerned` leaves out, since it could begin them.
        for (auto waiting = _waiting.begin(); waiting != _waiting.end();) {
            std::exception_ptr refusal;
            if (!concerned(*waiting) ||
                decide(*waiting->attempt, true, waiting->deadline, refusal) == Decision::Waits) {
                ++waiting;
                continue;
            }
            // Reads the attempt's source, so it must come before the attempt is moved away.
            // Entries that reach zero are erased, which keeps the map to sources with checks
            // waiting.
            if (const auto counted = _waitingBySource.find(waiting->attempt->_source);
                counted != _waitingBySource.end() && --counted->second <= 0)
                _waitingBySource.erase(counted);
            Verdict& verdict = verdicts.emplace_back();
            verdict.refused = refusal;
            if (!refusal)
                verdict.attempt = std::move(waiting->attempt);
            verdict.decided = std::move(waiting->decided);
            waiting = _waiting.erase(waiting);
        }
    }
    // An attempt refused here was never begun, and goes without counting anything.
    for (Verdict& verdict : verdicts)
        verdict.decided(std::move(verdict.attempt), verdict.refused);
}

void PasswordGuard::endGuess(const std::string& guess) {
    // The entry must go at zero, because `place` takes its mere presence as a sign that the guess
    // is running.
    if (const auto found = _runningGuesses.find(guess); found != _runningGuesses.end() && --found->second == 0)
        _runningGuesses.erase(found);
}

} // namespace qb::service
