#include "model/media/quality_type.h"

#include "base/text.h"
#include "model/media/video_quality.h"

namespace qb {
namespace {

constexpr double BYTES_PER_MEGABYTE = 1024 * 1024;

} // namespace

QualityType QualityType::fromRecord(const Value& record) {
    QualityType read{.type = record["type"].text(),
                     .quality = record["quality"].text(),
                     .width = record["width"].toUint(),
                     .height = record["height"].toUint(),
                     .size = toMegabytes(record["size"].numberOr(NOT_A_NUMBER)),
                     .bitrate = record["bitrate"].toNumber()};
    if (record["type"].isNothing()) {
        read.type = VideoQuality::getTypeByHeight(read.height);
        read.quality = VideoQuality::getQualityByType(read.type).value_or("");
    }
    return read;
}

std::string QualityType::resolution() const {
    return width > 0 && height > 0 ? concat(width, "x", height) : "";
}

double toMegabytes(double bytes) {
    return roundHalfUp(bytes / BYTES_PER_MEGABYTE * 100) / 100;
}

} // namespace qb
