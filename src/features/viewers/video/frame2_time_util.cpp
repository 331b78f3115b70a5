/*
 * Turns a text of seconds into a clock reading that shows hours only from one hour up: "65" gives
 * 01:05, "3725.9" gives 01:02:05.
 */
#include "features/viewers/video/frame2_time_util.h"

#include "base/value.h"

#include <cmath>

namespace qb {
namespace {

constexpr long SECONDS_PER_HOUR = 3600;
constexpr long SECONDS_PER_MINUTE = 60;

std::string twoDigits(long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::string Frame2TimeUtil::normalizeTimeSecondsString(std::string_view seconds) {
    const double read = Value(std::string(seconds)).toNumber();
    // NaN, infinite and negative readings become 0, shown as 00:00; casting NaN or infinity would
    // be undefined.
    const long whole = std::isfinite(read) && read > 0 ? static_cast<long>(std::floor(read)) : 0;
    const std::string hours = twoDigits(whole / SECONDS_PER_HOUR);
    const std::string rest =
        twoDigits(whole % SECONDS_PER_HOUR / SECONDS_PER_MINUTE) + ":" + twoDigits(whole % SECONDS_PER_MINUTE);
    return hours == "00" ? rest : hours + ":" + rest;
}

} // namespace qb
