/*
 * Maps a status to and from its record; the level is computed on writing and ignored on reading,
 * so the code alone decides whether it is an error.
 */
#include "wire/rtmp/status.h"

#include "base/lists.h"

namespace qb {

RtmpStatus::RtmpStatus(std::string_view code, std::string description)
    : code(code), description(std::move(description)) {}

Value RtmpStatus::toRecord() const {
    static constexpr std::array ERRORS{CONNECT_FAILED,   CONNECT_REJECTED, CALL_FAILED,
                                       PUBLISH_BAD_NAME, PLAY_FAILED,      PLAY_STREAM_NOT_FOUND};
    // An empty description is sent as the code, and so comes back from `fromRecord` as the code.
    return Value::record({{"level", contains(ERRORS, code) ? "error" : "status"},
                          {"code", code},
                          {"description", description.empty() ? code : description}});
}

RtmpStatus RtmpStatus::fromRecord(const Value& record) {
    return RtmpStatus(record["code"].text(), record["description"].text());
}

} // namespace qb
