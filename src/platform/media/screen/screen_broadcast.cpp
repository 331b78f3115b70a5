#include "platform/media/screen/screen_broadcast.h"

#include "platform/media/codec/ffmpeg.h"
#include "platform/media/codec/video_encoder.h"
#include "platform/media/screen/screen_grabber.h"

#include <chrono>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
}

namespace qb {
namespace {

constexpr AVRational MILLISECONDS{1, 1000};

} // namespace

ScreenBroadcast::~ScreenBroadcast() {
    if (!_output)
        return;
    if (_headerWritten)
        av_write_trailer(_output);
    avio_closep(&_output->pb);
    avformat_free_context(_output);
}

bool ScreenBroadcast::fail(const std::string& what, int code) {
    _error = failureText(what, code);
    return false;
}

bool ScreenBroadcast::openOutput(const std::string& address, const VideoEncoder& encoder) {
    if (const int made = avformat_alloc_output_context2(&_output, nullptr, "flv", address.c_str()); made < 0)
        return fail("Cannot publish", made);
    _stream = avformat_new_stream(_output, nullptr);
    if (!_stream)
        return fail("Cannot publish: out of memory");
    AVCodecParameters& parameters = *_stream->codecpar;
    parameters.codec_type = AVMEDIA_TYPE_VIDEO;
    parameters.codec_id = AV_CODEC_ID_H264;
    parameters.width = encoder.width();
    parameters.height = encoder.height();
    const std::vector<uint8_t> configuration = encoder.configuration();
    parameters.extradata = static_cast<uint8_t*>(av_mallocz(configuration.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(parameters.extradata, configuration.data(), configuration.size());
    parameters.extradata_size = int(configuration.size());
    _stream->time_base = MILLISECONDS;
    if (const int opened = avio_open(&_output->pb, address.c_str(), AVIO_FLAG_WRITE); opened < 0)
        return fail("Cannot reach the streaming server", opened);
    if (const int written = avformat_write_header(_output, nullptr); written < 0)
        return fail("The streaming server refused the screen", written);
    _headerWritten = true;
    return true;
}

bool ScreenBroadcast::run(const std::string& address, const std::atomic<bool>& stopping) {
    ScreenGrabber grabber;
    if (!grabber.open(_options.fps, _options.cursor))
        return fail(grabber.error());
    const auto encoder = VideoEncoder::open(grabber.width(), grabber.height(), _options.fps, _options.encoding);
    if (!encoder)
        return fail("The encoder refused these settings");
    if (!openOutput(address, *encoder))
        return false;
    const auto start = std::chrono::steady_clock::now();
    while (!stopping) {
        const FramePtr picture = grabber.grab();
        if (!picture)
            return fail(grabber.error());
        const PacketPtr packet = encoder->encode(*picture);
        if (!packet)
            continue;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        packet->pts = packet->dts = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        packet->stream_index = _stream->index;
        packet->time_base = MILLISECONDS;
        av_packet_rescale_ts(packet.get(), MILLISECONDS, _stream->time_base);
        if (const int sent = av_interleaved_write_frame(_output, packet.get()); sent < 0)
            return fail("The streaming server was lost", sent);
    }
    return true;
}

} // namespace qb
