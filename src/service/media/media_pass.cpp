#include "service/media/media_pass.h"

#include "base/digest.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/system/crypto.h"

#include <limits>

namespace qb::service {
namespace {

constexpr std::size_t PROOF_LENGTH = 32;
constexpr std::size_t LONGEST_ID = 10;

std::string proofOf(const std::string& key, const MediaPass& pass) {
    return hmacSha256Hex(key, concat("media ", pass.token, " ", pass.media, " ", pass.viewer)).substr(0, PROOF_LENGTH);
}

std::optional<Id> idIn(const std::string& text) {
    if (text.empty() || text.size() > LONGEST_ID || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t number = toInt64(parseInt(text));
    if (number > std::numeric_limits<Id>::max())
        return std::nullopt;
    return static_cast<Id>(number);
}

} // namespace

std::string MediaPass::text(const std::string& key) const {
    return concat(media, "-", viewer, "-", proofOf(key, *this));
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

} // namespace qb::service
