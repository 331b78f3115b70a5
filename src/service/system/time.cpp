#include "service/system/time.h"

#include <QDateTime>
#include <QTimeZone>

#include <chrono>
#include <ctime>

namespace qb::service {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string utcText(std::int64_t ms, const char* format) {
    const std::time_t seconds = ms / SECOND_MS;
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char text[64];
    return {text, std::strftime(text, sizeof text, format, &fields)};
}

namespace {

QTimeZone zoneNamed(const std::string& zone) {
    const QTimeZone known(QByteArray::fromStdString(zone));
    return known.isValid() ? known : QTimeZone::utc();
}

DaySpan spanOf(QDate day, const QTimeZone& zone) {
    // The start of a day, not its midnight, which does not exist where the clocks go forward at 00:00.
    return {day.startOfDay(zone).toMSecsSinceEpoch(), day.addDays(1).startOfDay(zone).toMSecsSinceEpoch() - 1};
}

} // namespace

int zoneOffset(const std::string& zone) {
    return zoneNamed(zone).offsetFromUtc(QDateTime::currentDateTimeUtc());
}

DaySpan wallDayIn(std::int64_t wallClock, const std::string& zone) {
    return spanOf(QDateTime::fromMSecsSinceEpoch(wallClock, QTimeZone::utc()).date(), zoneNamed(zone));
}

DaySpan dayAround(std::int64_t ms, const std::string& zone) {
    const QTimeZone in = zoneNamed(zone);
    return spanOf(QDateTime::fromMSecsSinceEpoch(ms, in).date(), in);
}

} // namespace qb::service
