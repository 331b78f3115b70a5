#include "base/lists.h"
#include "platform/media/codec/decoder.h"
#include "platform/media/codec/resampler.h"
#include "platform/media/playback/demuxer.h"
#include "platform/media/playback/download_buffer.h"
#include "platform/media/sound.h"

namespace qb {

std::vector<float> Sound::decodeSamples(const std::vector<std::uint8_t>& file) {
    const auto content = std::make_shared<DownloadBuffer>();
    content->setTotal(std::ssize(file));
    content->append(file);
    content->finish(DownloadBuffer::State::COMPLETE);
    const auto fetchNothing = [](const std::string&) {
        const auto missing = std::make_shared<DownloadBuffer>();
        missing->finish(DownloadBuffer::State::NOT_FOUND);
        return missing;
    };
    Demuxer demuxer(fetchNothing, [] { return false; });
    if (!demuxer.open("sound.mp3", content) || !demuxer.soundTrack())
        return {};
    const auto decoder = Decoder::open(*demuxer.soundTrack(), Decoder::Aim::LOW_DELAY);
    if (!decoder)
        return {};

    std::vector<float> samples;
    Resampler resampler(RATE, 1);
    const auto take = [&](FramePtr frame) { append(samples, resampler.convert(*frame)); };
    for (;;) {
        const PacketPtr packet(av_packet_alloc());
        const Demuxer::Result result = demuxer.read(*packet);
        if (result == Demuxer::Result::END || result == Demuxer::Result::FAILED)
            break;
        if (result == Demuxer::Result::SOUND)
            decoder->decode(packet.get(), take);
    }
    decoder->decode(nullptr, take);
    return samples;
}

} // namespace qb
