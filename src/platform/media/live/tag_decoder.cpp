/*
 * Turns the tags of one track into packets for a decoder that is opened anew whenever the codec or
 * its header bytes change. A header tag only configures; other tags are decoded once the wait for
 * a key frame, begun by `open` or `interrupt`, is over.
 */
#include "platform/media/live/tag_decoder.h"

#include <algorithm>

namespace qb {

void TagDecoder::decode(const FlvTag& tag, const std::function<void(FramePtr)>& take) {
    const auto payload = payloadOf(tag);
    if (!payload)
        return;
    if (tag.isCodecHeader()) {
        // A stream may repeat its header. The same bytes again leave the decoder running, as
        // reopening would begin a new wait for a key frame.
        if (payload->codec != _codec || !std::ranges::equal(payload->bytes, _configuration))
            open(payload->codec, payload->bytes);
        return;
    }
    if (payload->codec != _codec)
        open(payload->codec, {});
    // Only a picture that is no key frame prolongs the wait, so a sound tag ends it at once.
    _awaitsKeyFrame = _awaitsKeyFrame && tag.type == FlvTagType::VIDEO && !tag.isKeyFrame();

    const PacketPtr packet(av_packet_alloc());
    if (!_decoder || _awaitsKeyFrame || av_new_packet(packet.get(), int(payload->bytes.size())) < 0)
        return;
    std::ranges::copy(payload->bytes, packet->data);
    _decoder->decode(packet.get(), take);
}

void TagDecoder::open(const FlvCodec& codec, ByteView configuration) {
    _codec = codec;
    _configuration.assign(configuration.begin(), configuration.end());
    _awaitsKeyFrame = true;

    const std::unique_ptr<AVCodecParameters, FreedBy<avcodec_parameters_free>> track(avcodec_parameters_alloc());
    track->codec_type = avcodec_get_type(codec.id);
    track->codec_id = codec.id;
    track->sample_rate = codec.rate;
    av_channel_layout_default(&track->ch_layout, codec.channels);
    if (!configuration.empty()) {
        // The buffer comes from FFmpeg's allocator because `avcodec_parameters_free` frees it, and
        // the zeroed padding is there for readers that run past the end.
        track->extradata = static_cast<uint8_t*>(av_mallocz(configuration.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        track->extradata_size = int(configuration.size());
        std::ranges::copy(configuration, track->extradata);
    }
    _decoder = Decoder::open(*track, Decoder::Aim::LOW_DELAY);
}

} // namespace qb
