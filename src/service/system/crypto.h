// Random texts, signatures, password hashes and sealed secrets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb::service {

enum class HashCost { Normal, Cheap };

inline constexpr std::size_t SEALING_KEY_SIZE = 32;

std::string randomBytes(std::size_t count);
std::string randomText(std::size_t length, std::string_view alphabet);
/// An unguessable name of small letters. It has no digits, because players rewrite "100" in a media address.
std::string randomToken();
/// A password without characters that look alike.
std::string randomPassword();

std::string hmacSha1(std::string_view key, std::string_view data);
/// Compares in a time that does not depend on where the texts differ.
bool sameSecret(std::string_view a, std::string_view b);

/// Each of these takes tens of megabytes while it runs, so only a few run at once and the others wait their turn.
/// How many run at once.
std::size_t hashesAtOnce();
std::string hashPassword(std::string_view password, HashCost cost);
/// A hash that is empty or `NO_PASSWORD` matches nothing, yet is checked as long as one of that cost would be:
/// checking an address that has no password costs what checking one that has does.
bool passwordMatches(const std::string& hash, std::string_view password, HashCost cost);
/// Stored for a user who has no password yet; no password matches it.
inline constexpr std::string_view NO_PASSWORD = "!";

/// Encrypts and authenticates `secret`; the result is text.
std::string seal(std::string_view key, std::string_view secret);
std::optional<std::string> unseal(std::string_view key, std::string_view sealed);

} // namespace qb::service
