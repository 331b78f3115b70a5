// Decodes the sound tags or the picture tags of a live stream, whose codec and size may change at any time.
#pragma once

#include "platform/media/codec/decoder.h"
#include "platform/media/live/flv_codecs.h"

namespace qb {

class TagDecoder {
public:
    void decode(const FlvTag& tag, const std::function<void(FramePtr)>& take);
    /// After a gap, pictures go on with the next key frame.
    void interrupt() { _awaitsKeyFrame = true; }

private:
    void open(const FlvCodec& codec, ByteView configuration);

    FlvCodec _codec;
    Bytes _configuration;
    std::unique_ptr<Decoder> _decoder;
    bool _awaitsKeyFrame = true;
};

} // namespace qb
