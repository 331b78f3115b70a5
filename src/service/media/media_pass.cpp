/*
 * Makes and checks short texts that tie a content's token, a media and a viewer together by a
 * keyed digest. The text carries both ids and the proof but not the token, so `read` needs the
 * token from its caller and computes the proof again. `MediaPassTexts` remembers finished texts
 * for one key at a time.
 */
#include "service/media/media_pass.h"

#include "base/digest.h"
#include "base/text.h"
#include "service/system/crypto.h"

namespace qb::service {
namespace {

constexpr std::size_t PROOF_LENGTH = 32;
constexpr int NIBBLE = 4;
constexpr std::size_t LONGEST_ID = 2 * sizeof(Id);

// Each hexadecimal digit becomes one of the letters "a" to "p", so that a pass holds no digit at all.
char letterOf(unsigned digit) {
    return static_cast<char>('a' + digit);
}

std::string lettersOf(Id id) {
    std::string letters;
    // The loop runs at least once, so 0 becomes "a". 300 is 12c in hexadecimal and becomes "bcm".
    do {
        letters.insert(letters.begin(), letterOf(id & 0xF));
        id >>= NIBBLE;
    } while (id != 0);
    return letters;
}

std::string proofOf(const std::string& key, const MediaPass& pass) {
    std::string proof =
        hmacSha256Hex(key, concat("media ", pass.token, " ", pass.media, " ", pass.viewer)).substr(0, PROOF_LENGTH);
    for (char& digit : proof)
        digit = letterOf(static_cast<unsigned>(digit <= '9' ? digit - '0' : digit - 'a' + 10));
    return proof;
}

// Only the one spelling that `lettersOf` gives, so that a pass has one text.
std::optional<Id> idIn(const std::string& text) {
    // A leading "a" is a leading zero: "abcm" would also read as 300, so it is refused, and only
    // "a" alone may stand for 0. The length limit keeps the shifts below from pushing digits out
    // of the `Id`.
    if (text.empty() || text.size() > LONGEST_ID || (text.size() > 1 && text.front() == 'a'))
        return std::nullopt;
    Id id = 0;
    for (const char letter : text) {
        if (letter < 'a' || letter > 'p')
            return std::nullopt;
        id = static_cast<Id>(id << NIBBLE) | static_cast<Id>(letter - 'a');
    }
    return id;
}

} // namespace

std::string MediaPass::text(const std::string& key) const {
    return concat(lettersOf(media), "-", lettersOf(viewer), "-", proofOf(key, *this));
}

std::optional<MediaPass> MediaPass::read(const std::string& key, const std::string& token, const std::string& text) {
    const std::vector<std::string> pieces = split(text, "-");
    if (pieces.size() != 3)
        return std::nullopt;
    const std::optional<Id> media = idIn(pieces[0]);
    const std::optional<Id> viewer = idIn(pieces[1]);
    if (!media || !viewer)
        return std::nullopt;
    MediaPass pass{token, *media, *viewer};
    if (!sameSecret(pieces[2], proofOf(key, pass)))
        return std::nullopt;
    return pass;
}

std::string MediaPassTexts::text(const MediaPass& pass, const std::string& key) const {
    std::string name = concat(pass.token, " ", pass.media, " ", pass.viewer);
    {
        const std::scoped_lock lock(_lock);
        if (_key == key) {
            if (const auto known = _texts.find(name); known != _texts.end())
                return known->second;
        }
    }
    // The digest is computed without the lock, so that other threads need not wait for it. Two
    // threads may make the same text at once; `emplace` then keeps the first, which is equal.
    std::string made = pass.text(key);
    const std::scoped_lock lock(_lock);
    // The key is compared again because another thread may have changed it meanwhile. A full store
    // is emptied as a whole, which costs only computing texts anew.
    if (_key != key || _texts.size() >= MOST_TEXTS) {
        _texts.clear();
        _key = key;
    }
    _texts.emplace(std::move(name), made);
    return made;
}

} // namespace qb::service
