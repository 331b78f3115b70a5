/*
 * Reads, prints, rounds and converts numbers independently of the locale. Readers trim the text
 * and then let the take functions eat it from the front; what is left over tells a strict reader
 * that the text was not entirely a number. Printing goes through one fixed buffer.
 */
#include "base/numbers.h"

#include "base/text.h"

#include <QRandomGenerator>

#include <array>
#include <charconv>

namespace qb {

namespace {

constexpr double TWO_TO_32 = 4294967296.0;
constexpr double TWO_TO_63 = 9223372036854775808.0;
constexpr double INFINITE = std::numeric_limits<double>::infinity();

template <class... Arguments> std::string printed(Arguments... arguments) {
    // Callers must keep the result within this room. In toFixed a number below 1e21 needs at most
    // a sign, 21 digits and a point, which leaves 377 places for decimals.
    std::array<char, 400> buffer;
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), arguments...).ptr};
}

std::string padded(std::string digits, int width) {
    return digits.insert(0, std::max(0, width - static_cast<int>(digits.size())), '0');
}

/// The `take` functions remove what they read from the front of `text`.
double takeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative ? -1 : 1;
}

bool takeHexPrefix(std::string_view& text) {
    const bool present = text.starts_with("0x") || text.starts_with("0X");
    if (present)
        text.remove_prefix(2);
    return present;
}

double takeDigits(std::string_view& text, int radix) {
    // Not-a-number stands for "no digit yet", so a text without digits is told apart from zero. In
    // radix 16, "1f" gives 1, then 1 * 16 + 15 = 31. The radix must lie between 2 and 36.
    double number = NOT_A_NUMBER;
    for (int digit = 0; !text.empty(); text.remove_prefix(1)) {
        if (std::from_chars(text.data(), text.data() + 1, digit, radix).ec != std::errc())
            break;
        number = std::isnan(number) ? digit : number * radix + digit;
    }
    return number;
}

double takeDecimal(std::string_view& text) {
    constexpr std::string_view INFINITY_TEXT = "Infinity";
    const double sign = takeSign(text);
    if (text.starts_with(INFINITY_TEXT)) {
        text.remove_prefix(INFINITY_TEXT.size());
        return sign * INFINITE;
    }
    // The library's parser would also accept "inf", "nan" and a second minus, so a digit or point
    // is demanded first.
    if (text.find_first_of("0123456789.") != 0)
        return NOT_A_NUMBER;
    double number = NOT_A_NUMBER;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const std::string_view digits(text.data(), end);
    // The parser leaves the number untouched when it is out of range. The sign is already taken,
    // so a minus here belongs to the exponent: "1e-400" becomes 0 and "1e400" infinity.
    if (error == std::errc::result_out_of_range)
        number = containsText(digits, "-") ? 0 : INFINITE;
    text.remove_prefix(digits.size());
    return sign * number;
}

} // namespace

std::string numberText(double number) {
    if (std::isnan(number))
        return "NaN";
    if (number < 0)
        return "-" + numberText(-number);
    if (number == 0)
        return "0";
    if (std::isinf(number))
        return "Infinity";
    if (number >= 1e-6 && number < 1e21)
        return printed(number, std::chars_format::fixed);
    // The library writes at least two exponent digits, so 1e-07 is shortened to 1e-7.
    return replaceFirst(printed(number, std::chars_format::scientific), "e-0", "e-");
}

std::string toFixed(double number, int digits) {
    if (!(std::abs(number) < 1e21))
        return numberText(number);
    // Printing rounds an exact half to the even digit; one step outward makes it round away from zero.
    const bool exactHalf = std::abs(std::fmod(std::ldexp(number, digits + 1), 2)) == 1;
    // A double is a binary fraction, so it is an exact half at the last decimal just when scaling
    // by 2^(digits + 1) gives an odd whole number: 0.125 with two digits gives 1, and prints as
    // 0.13. Adding 0.0 turns negative zero into plain zero.
    const double value = exactHalf ? std::nextafter(number, 2 * number) : number + 0.0;
    return printed(value, std::chars_format::fixed, digits);
}

std::string hexText(std::uint64_t number, int width) {
    return padded(printed(number, 16), width);
}

std::string zeroPadded(std::int64_t number, int width) {
    return number < 0 ? printed(number) : padded(printed(number), width);
}

double toNumber(std::string_view text) {
    const std::string bare = trimmed(text);
    std::string_view rest = bare;
    if (rest.empty())
        return 0;
    // No sign is taken before the prefix, so "-0x10" reads as 0 with "x10" left over and is
    // rejected, while parseInt gives -16.
    const double number = takeHexPrefix(rest) ? takeDigits(rest, 16) : takeDecimal(rest);
    return rest.empty() ? number : NOT_A_NUMBER;
}

double parseFloat(std::string_view text) {
    const std::string bare = trimmed(text);
    std::string_view rest = bare;
    return takeDecimal(rest);
}

double parseInt(std::string_view text, int radix) {
    const std::string bare = trimmed(text);
    std::string_view rest = bare;
    const double sign = takeSign(rest);
    // With any other radix the prefix stays, and reading stops at the "x" unless that is a digit
    // there: "0x1" in radix 2 gives 0.
    if ((radix == 10 || radix == 16) && takeHexPrefix(rest))
        radix = 16;
    return sign * takeDigits(rest, radix);
}

double roundHalfUp(double number) {
    const double below = std::floor(number);
    // Comparing the fraction avoids adding 0.5 to the number, a sum that can itself round up:
    // 0.49999999999999994 would become 1.
    return number - below >= 0.5 ? below + 1 : below;
}

std::int32_t toInt(double number) {
    return static_cast<std::int32_t>(toUint(number));
}

std::uint32_t toUint(double number) {
    if (!std::isfinite(number))
        return 0;
    // The remainder fits a signed 64-bit integer, and the step through it is needed because
    // converting a negative double straight to unsigned is undefined. So -1 wraps to 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(number, TWO_TO_32)));
}

std::int64_t toInt64(double number) {
    if (std::isnan(number))
        return 0;
    // The largest 64-bit integer has no exact double, so the test is against 2^63, the first value
    // that no longer fits.
    if (number >= TWO_TO_63)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::max(number, -TWO_TO_63));
}

int compareNumbers(double a, double b) {
    // Plain comparisons with not-a-number are all false and would make it equal to everything,
    // which breaks sorting. Two of them compare as equal here.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(b) - std::isnan(a);
    return (a > b) - (a < b);
}

double randomNumber() {
    return QRandomGenerator::global()->generateDouble();
}

} // namespace qb
