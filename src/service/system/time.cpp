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

int zoneOffset(const std::string& zone) {
    const QTimeZone known(QByteArray::fromStdString(zone));
    return known.isValid() ? known.offsetFromUtc(QDateTime::currentDateTimeUtc()) : 0;
}

} // namespace qb::service
