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

std::string sourceKey(const std::string& source) {
    unsigned char bytes[16];
    if (inet_pton(AF_INET6, source.c_str(), bytes) != 1 || source.starts_with("::ffff:"))
        return source;
    return "v6:" + std::string(reinterpret_cast<const char*>(bytes), IPV6_NETWORK_BYTES);
}

std::string waitText(Clock::duration wait) {
    const std::int64_t seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    if (seconds <= SECONDS_A_MINUTE)
        return concat(seconds, seconds == 1 ? " second" : " seconds");
    const std::int64_t minutes = (seconds + SECONDS_A_MINUTE - 1) / SECONDS_A_MINUTE;
    return concat(minutes, " minutes");
}

} // namespace

PasswordGuard::PasswordGuard(std::chrono::milliseconds window)
    : _addresses(PER_ADDRESS, window), _addressesFromKnownSources(PER_ADDRESS, window), _sources(PER_SOURCE, window),
      _mailedAddresses({.free = MAILS_PER_ADDRESS, .lockingFailure = MAILS_PER_ADDRESS}, window),
      _mailingSources({.free = MAILS_PER_SOURCE, .lockingFailure = MAILS_PER_SOURCE}, window),
      _signingUpSources({.free = SIGN_UPS_PER_SOURCE, .lockingFailure = SIGN_UPS_PER_SOURCE}, window),
      _inviters({.free = INVITATIONS_PER_INVITER, .lockingFailure = INVITATIONS_PER_INVITER}, window),
      _invitingSources({.free = INVITATIONS_PER_SOURCE, .lockingFailure = INVITATIONS_PER_SOURCE}, window),
      _guessKey(randomToken()) {}

std::string PasswordGuard::pairKey(const std::string& address, const std::string& source) {
    return concat(source.size(), ":", source, address);
}

void PasswordGuard::remember(const std::string& pair, Clock::time_point now) {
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

PasswordGuard::Attempt::Attempt(PasswordGuard& guard, const std::string& address, const std::string& source,
                                const std::string& password)
    : _guard(guard), _source(sourceKey(source)), _pair(pairKey(addressKey(address), _source)) {
    std::unique_lock lock(_guard._lock);
    const Clock::time_point deadline = Clock::now() + LONGEST_WAIT_FOR_RUNNING;
    for (bool waited = false;; waited = true) {
        const Clock::time_point now = Clock::now();
        place(address, password);
        FailureCounts& sources = _guard._sources;
        const Clock::duration addressWait =
            _counted ? _addresses->waitBeforeCheck(_address, now) : _addresses->waitAfterFailures(_address, now);
        const Clock::duration sourceWait = sources.waitBeforeCheck(_source, now);
        const Clock::duration wait = std::max(addressWait, sourceWait);
        // One that waited runs only as a free one, so that those sent together get no more checks than the free.
        const bool addressFree = _counted ? _addresses->isFree(_address, now) : addressWait == Clock::duration::zero();
        const bool sourceFree = sources.isFree(_source, now);
        if (wait == Clock::duration::zero() && (!waited || (addressFree && sourceFree)))
            break;
        // Past the free ones a check waits for nothing: no end of those running makes it a free one.
        const bool heldByRunning = (addressFree || (_counted && _addresses->isHeldByRunning(_address, now))) &&
                                   (sourceFree || sources.isHeldByRunning(_source, now));
        if (!heldByRunning || now >= deadline || (!waited && _guard._waiting >= MOST_WAITING_FOR_RUNNING))
            throw Refusal::tooManyGuesses(waitText(std::max(wait, Clock::duration(1))));
        ++_guard._waiting;
        _guard._checkEnded.wait_until(lock, deadline);
        --_guard._waiting;
    }
    const Clock::time_point now = Clock::now();
    ++_guard._runningGuesses[_guess];
    if (_counted)
        _addresses->begin(_address, now);
    _guard._sources.begin(_source, now);
}

void PasswordGuard::Attempt::place(const std::string& address, const std::string& password) {
    const bool known = _guard._knownSources.contains(_pair);
    _addresses = known ? &_guard._addressesFromKnownSources : &_guard._addresses;
    _address = known ? _pair : addressKey(address);
    _guess = concat(known ? "known " : "any ", _address.size(), ":", _address,
                    sha256Hex(concat(_guard._guessKey, password)));
    _counted = !_guard._runningGuesses.contains(_guess);
}

PasswordGuard::Attempt::~Attempt() {
    if (_settled)
        return;
    const std::scoped_lock lock(_guard._lock);
    _guard.endGuess(_guess);
    if (_counted)
        _addresses->abandon(_address);
    _guard._sources.abandon(_source);
    _guard._checkEnded.notify_all();
}

void PasswordGuard::Attempt::settle(bool matched) {
    const std::scoped_lock lock(_guard._lock);
    const Clock::time_point now = Clock::now();
    _guard.endGuess(_guess);
    if (_counted)
        _addresses->settle(_address, !matched, now);
    else if (matched)
        _addresses->forgive(_address);
    if (matched) {
        _guard._sources.abandon(_source);
        _guard.remember(_pair, now);
    } else {
        _guard._sources.settle(_source, true, now);
    }
    _settled = true;
    _guard._checkEnded.notify_all();
}

void PasswordGuard::endGuess(const std::string& guess) {
    if (const auto found = _runningGuesses.find(guess); found != _runningGuesses.end() && --found->second == 0)
        _runningGuesses.erase(found);
}

} // namespace qb::service
