#pragma once

#include "wire/bytes.h"

/// FLV tags: the packets of a stream, in a file or as RTMP messages.
namespace qb {

enum class FlvTagType : std::uint8_t { AUDIO = 8, VIDEO = 9, SCRIPT = 18 };

struct FlvTag {
    FlvTagType type = FlvTagType::SCRIPT;
    /// In milliseconds.
    std::uint32_t timestamp = 0;
    /// The tag's body, from its codec byte on.
    Bytes data;

    /// A call of the operation `name` on whoever plays the stream.
    static FlvTag script(const std::string& name, const std::vector<Value>& arguments);
    static FlvTag metadata(const Value& fields);
    /// The end of an H.264 sequence. A publisher sends it when its camera goes, so that late players get no old
    /// picture.
    static FlvTag endOfVideo(std::uint32_t timestamp);

    bool isMetadata() const;
    /// The configuration of an H.264 or AAC decoder.
    bool isCodecHeader() const;
    bool isKeyFrame() const;
    bool isEndOfVideo() const;

    bool operator==(const FlvTag&) const = default;
};

/// What precedes the first tag of a file.
Bytes flvHeader(bool hasAudio = true, bool hasVideo = true);
/// A tag as it stands in a file, with the size that follows it.
Bytes encodeFlvTag(const FlvTag& tag);

/// Cuts a file, which may come in pieces of any size, into tags.
class FlvReader {
public:
    /// The tags that these bytes complete. Throws `WireError` for what is no FLV file.
    std::vector<FlvTag> read(ByteView bytes);

private:
    bool readHeader(ByteReader& input);

    Bytes _unread;
    bool _headerRead = false;
};

} // namespace qb
