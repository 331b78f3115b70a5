#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

/// How numbers are read, rounded, ordered and printed.
namespace qb {

inline constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

/// The shortest text that reads back as the same number: "100", "33.33", "1e+21", "NaN".
std::string numberText(double number);
/// Exactly `digits` decimals, halves rounded away from zero.
std::string toFixed(double number, int digits);
/// Lower-case hexadecimal digits, padded with zeros to `width`.
std::string hexText(std::uint64_t number, int width = 0);
/// Decimal digits, padded with zeros to `width`.
std::string zeroPadded(std::int64_t number, int width = 2);

/// The whole text as a number, blanks aside. Empty text is 0, "0x" leads hexadecimal, anything else is not-a-number.
double toNumber(std::string_view text);
/// The number that the text begins with, or not-a-number.
double parseFloat(std::string_view text);
double parseInt(std::string_view text, int radix = 10);

/// To the nearest whole number; halves go upward, so -2.5 gives -2.
double roundHalfUp(double number);
/// Cut toward zero and wrapped to 32 bits; what is not finite gives 0.
std::int32_t toInt(double number);
std::uint32_t toUint(double number);
/// Cut toward zero and saturated; not-a-number gives 0.
std::int64_t toInt64(double number);

/// Like `std::clamp`, but `low` wins where the limits cross, and for not-a-number.
inline double clamped(double number, double low, double high) {
    return std::max(low, std::min(number, high));
}

/// -1, 0 or 1, with not-a-number before every number: an order that is safe to sort by.
int compareNumbers(double a, double b);

/// From 0 up to, but not including, 1. Not for secrets: see `randomHex`.
double randomNumber();

} // namespace qb
