// FLV tags that look like H.264 and AAC to a relay, which never decodes them.
#pragma once

#include "wire/flv.h"

namespace qb::test {

inline FlvTag sampleTag(FlvTagType type, std::uint32_t time, Bytes start, std::size_t size = 8) {
    start.resize(size);
    return {type, time, std::move(start)};
}

inline FlvTag videoHeader() {
    return sampleTag(FlvTagType::VIDEO, 0, {0x17, 0});
}
inline FlvTag keyFrame(std::uint32_t time, std::size_t size = 8) {
    return sampleTag(FlvTagType::VIDEO, time, {0x17, 1}, size);
}
inline FlvTag interFrame(std::uint32_t time, std::size_t size = 8) {
    return sampleTag(FlvTagType::VIDEO, time, {0x27, 1}, size);
}
inline FlvTag audioHeader() {
    return sampleTag(FlvTagType::AUDIO, 0, {0xAF, 0});
}
inline FlvTag audioFrame(std::uint32_t time) {
    return sampleTag(FlvTagType::AUDIO, time, {0xAF, 1});
}

} // namespace qb::test
