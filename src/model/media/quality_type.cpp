#include "model/media/quality_type.h"

#include "base/text.h"

namespace qb {
namespace {

constexpr double BYTES_PER_MEGABYTE = 1024 * 1024;

std::pair<std::string, std::string> keyAndPercentFor(unsigned height) {
    if (height >= 1080)
        return {"1080", "100"};
    if (height >= 720)
        return {"720", "75"};
    return {"480", "50"};
}

} // namespace

QualityType QualityType::fromRecord(const Value& record) {
    QualityType read{.type = record["type"].text(),
                     .quality = record["quality"].text(),
                     .width = record["width"].toUint(),
                     .height = record["height"].toUint(),
                     .size = toMegabytes(record["size"].numberOr(NOT_A_NUMBER)),
                     .bitrate = record["bitrate"].toNumber()};
    if (record["type"].isNothing())
        std::tie(read.type, read.quality) = keyAndPercentFor(read.height);
    return read;
}

std::string QualityType::resolution() const {
    return width > 0 && height > 0 ? concat(width, "x", height) : "";
}

double toMegabytes(double bytes) {
    return roundHalfUp(bytes / BYTES_PER_MEGABYTE * 100) / 100;
}

} // namespace qb
