/*
 * Random text, password hashes and sealed secrets by libsodium, and HMAC-SHA1 by OpenSSL. The
 * functions that draw random bytes, hash passwords or unseal first go through prepare(), which
 * starts the library once. Making and verifying a hash both take a turn from one semaphore, which
 * bounds the memory and the stalls they cause together. seal() puts its nonce in front of the box,
 * where unseal() finds it.
 */
#include "service/system/crypto.h"

#include "base/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>

#include <algorithm>
#include <semaphore>
#include <stdexcept>
#include <thread>

namespace qb::service {
namespace {

// The secretbox calls get the key as a bare pointer and read this many bytes, so callers of seal()
// and unseal() must pass a key of at least this size.
static_assert(SEALING_KEY_SIZE == crypto_secretbox_KEYBYTES);

void prepare() {
    // Run once, even with several threads arriving together. A failure is remembered too, and
    // every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("No source of randomness is available");
}

const unsigned char* in(std::string_view data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

unsigned char* out(std::string& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

// A hash of normal cost maps 64 MiB, faults it in and unmaps it again, which stalls the process's other threads for a
// moment each time: more than two at once held back other callers' answers by 100 ms and more.
constexpr std::ptrdiff_t MOST_HASHES_AT_ONCE = 2;

std::counting_semaphore<MOST_HASHES_AT_ONCE>& hashingTurns() {
    static std::counting_semaphore<MOST_HASHES_AT_ONCE> turns(static_cast<std::ptrdiff_t>(hashesAtOnce()));
    return turns;
}

/// Holds one of the turns for as long as it lives.
class HashingTurn {
public:
    // Blocks until a turn is free. A thread must not take a second while it holds one: where there
    // is a single turn, it would wait for itself.
    HashingTurn() { hashingTurns().acquire(); }
    ~HashingTurn() { hashingTurns().release(); }
    HashingTurn(const HashingTurn&) = delete;
};

std::string makeHash(std::string_view password, HashCost cost) {
    const bool cheap = cost == HashCost::Cheap;
    char hash[crypto_pwhash_STRBYTES];
    const HashingTurn turn;
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Out of memory while hashing a password");
    // The text holds the salt and the cost as well, so verifying needs nothing else.
    return hash;
}

} // namespace

std::size_t hashesAtOnce() {
    // 8 threads give 4, cut to 2; 2 give 1; and an unknown count, reported as 0, is raised to 1,
    // without which no hash could ever start.
    return static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency() / 2, 1, MOST_HASHES_AT_ONCE));
}

std::string randomBytes(std::size_t count) {
    prepare();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string randomText(std::size_t length, std::string_view alphabet) {
    prepare();
    std::string text(length, '\0');
    // randombytes_uniform favors no letter, as a plain remainder would. The alphabet must not be
    // empty.
    for (char& letter : text)
        letter = alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    return text;
}

std::string randomToken() {
    // 32 letters out of 26 make about 150 bits.
    return randomText(32, "abcdefghijklmnopqrstuvwxyz");
}

std::string randomPassword() {
    // Leaves out i, l, o, 0 and 1, which are easily misread; 12 characters out of 31 make about 59
    // bits.
    return randomText(12, "abcdefghjkmnpqrstuvwxyz23456789");
}

std::string hmacSha1(std::string_view key, std::string_view data) {
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), in(data), data.size(), out(digest), &size);
    // The buffer has room for the longest digest; SHA-1 fills 20 bytes of it.
    return digest.substr(0, size);
}

bool sameSecret(std::string_view a, std::string_view b) {
    // sodium_memcmp reads the same number of bytes from both, so the sizes are compared first. Its
    // time does not depend on where they differ.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string hashPassword(std::string_view password, HashCost cost) {
    prepare();
    return makeHash(password, cost);
}

bool passwordMatches(const std::string& hash, std::string_view password, HashCost cost) {
    prepare();
    // Made once for each cost, from a password that nobody is told.
    static const std::string normal = makeHash(randomPassword(), HashCost::Normal);
    static const std::string cheap = makeHash(randomPassword(), HashCost::Cheap);
    const bool none = hash.empty() || hash == NO_PASSWORD;
    const std::string& checked = !none ? hash : cost == HashCost::Cheap ? cheap : normal;
    const HashingTurn turn;
    return crypto_pwhash_str_verify(checked.c_str(), password.data(), password.size()) == 0 && !none;
}

std::string seal(std::string_view key, std::string_view secret) {
    // A new nonce for each call, since one must not be used twice with the same key.
    const std::string nonce = randomBytes(crypto_secretbox_NONCEBYTES);
    std::string box(secret.size() + crypto_secretbox_MACBYTES, '\0');
    crypto_secretbox_easy(out(box), in(secret), secret.size(), in(nonce), in(key));
    return toBase64(nonce + box);
}

std::optional<std::string> unseal(std::string_view key, std::string_view sealed) {
    prepare();
    const std::string data = fromBase64(sealed);
    // Anything shorter cannot hold a nonce and a tag, and the subtraction below would wrap around.
    if (data.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const std::string_view box = std::string_view(data).substr(crypto_secretbox_NONCEBYTES);
    std::string secret(box.size() - crypto_secretbox_MACBYTES, '\0');
    // Fails when the key is another one or any byte was changed, so altered text is never
    // returned.
    if (crypto_secretbox_open_easy(out(secret), in(box), box.size(), in(data), in(key)) != 0)
        return std::nullopt;
    return secret;
}

} // namespace qb::service
