#pragma once

#include <string>
#include <string_view>

/// Digests, Base64 and unguessable tokens.
namespace qb {

std::string md5Hex(std::string_view data);
std::string sha256Hex(std::string_view data);
std::string hmacSha256Hex(std::string_view key, std::string_view data);
std::string toBase64(std::string_view data);
std::string fromBase64(std::string_view text);
/// Twice `byteCount` hexadecimal digits from the system's secure generator.
std::string randomHex(std::size_t byteCount);

} // namespace qb
