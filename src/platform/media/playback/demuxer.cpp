/*
 * Reads the packets of at most one picture track and one sound track from downloads that may still
 * be running. `open` probes the first download, opens the container on it and chooses the tracks;
 * `info`, `read` and `seek` need an `open` that returned true. FFmpeg pulls its bytes through one
 * `Reader` for each download, which blocks until they arrive or the caller gives up. Stamps leave
 * as microseconds from the start of the leading track. `_readFailed` carries the outcome of the
 * latest `Reader` read to `Demuxer::read`.
 */
#include "platform/media/playback/demuxer.h"

#include <cmath>
#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
}

namespace qb {

namespace {

constexpr const char* FORMATS = "mov,flv,mp3,aac,wav,ogg,flac,matroska,hls,mpegts";
constexpr int READ_SIZE = 64 * 1024;
constexpr double END_MARGIN_SECONDS = 0.25;
constexpr AVRational MICROSECONDS{1, AV_TIME_BASE};

bool isFormat(const AVInputFormat* format, const char* name) {
    return av_match_name(name, format->name);
}

Demuxer& demuxerOf(AVFormatContext* format) {
    return *static_cast<Demuxer*>(format->opaque);
}

} // namespace

// Feeds one download to FFmpeg as an `AVIOContext`. `_readers` owns it, under the address of that
// context.
struct Demuxer::Reader {
    Demuxer& demuxer;
    std::shared_ptr<DownloadBuffer> download;
    int64_t offset = 0;
    AVIOContext* io = nullptr;

    ~Reader() {
        // FFmpeg may have replaced the buffer it was given, so the one to free is whatever the
        // context holds now. Freeing the context does not free it.
        av_freep(&io->buffer);
        avio_context_free(&io);
    }

    static int read(void* opaque, uint8_t* into, int size) {
        Reader& self = *static_cast<Reader*>(opaque);
        const auto count = self.download->read(self.offset, {into, size_t(size)}, self.demuxer._giveUp);
        // Nothing means a failure and 0 means the end. FFmpeg may not pass that difference on, so
        // it is kept here for `Demuxer::read`.
        self.demuxer._readFailed = !count;
        if (!count)
            return AVERROR(EIO);
        self.offset += int64_t(*count);
        // FFmpeg expects the end as an error code, not as a count of 0.
        return *count > 0 ? int(*count) : AVERROR_EOF;
    }

    // Only moves the offset; the next `read` waits until bytes have arrived there. A size query is
    // answered once the total is known, and other requests, such as a move relative to the current
    // offset, are refused.
    static int64_t seek(void* opaque, int64_t offset, int whence) {
        Reader& self = *static_cast<Reader*>(opaque);
        if (whence == SEEK_SET && offset >= 0)
            return self.offset = offset;
        const int64_t total = self.download->total();
        return whence == AVSEEK_SIZE && total > 0 ? total : AVERROR(ENOSYS);
    }
};

Demuxer::Demuxer(Fetch fetch, std::function<bool()> giveUp) : _fetch(std::move(fetch)), _giveUp(std::move(giveUp)) {
    silenceFFmpeg();
}

Demuxer::~Demuxer() {
    avformat_close_input(&_format);
}

AVIOContext* Demuxer::openReader(std::shared_ptr<DownloadBuffer> download) {
    auto reader = std::make_unique<Reader>(*this, std::move(download));
    AVIOContext* io = avio_alloc_context(static_cast<uint8_t*>(av_malloc(READ_SIZE)), READ_SIZE, false, reader.get(),
                                         &Reader::read, nullptr, &Reader::seek);
    reader->io = io;
    _readers[io] = std::move(reader);
    return io;
}

void Demuxer::routeAddressesThroughFetch() {
    _format->opaque = this;
    // FFmpeg asks this during its own blocking work, while a wait inside a `Reader` asks `_giveUp`
    // directly.
    _format->interrupt_callback = {[](void* self) { return int(static_cast<Demuxer*>(self)->_giveUp()); }, this};
    _format->io_open = [](AVFormatContext* format, AVIOContext** io, const char* address, int, AVDictionary**) {
        const std::string_view url = address;
        if (!format->opaque || !(url.starts_with("http://") || url.starts_with("https://")))
            return AVERROR(EPERM);
        *io = demuxerOf(format).openReader(demuxerOf(format)._fetch(address));
        return 0;
    };
    _format->io_close2 = [](AVFormatContext* format, AVIOContext* io) {
        // Destroying the `Reader` frees `io` too, so nothing else may free it.
        demuxerOf(format)._readers.erase(io);
        return 0;
    };
}

bool Demuxer::open(const std::string& url, std::shared_ptr<DownloadBuffer> download) {
    AVIOContext* io = openReader(std::move(download));
    const AVInputFormat* format = nullptr;
    // Probing rewinds the context, so opening reads the same bytes again from the start.
    if (av_probe_input_buffer2(io, &format, url.c_str(), nullptr, 0, 0) < 0)
        return false;

    _format = avformat_alloc_context();
    _format->pb = io;
    routeAddressesThroughFetch();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", FORMATS, 0);
    av_dict_set(&options, "http_persistent", "0", 0);
    av_dict_set(&options, "http_multiple", "0", 0);
    // Told that it can seek, the MP3 reader looks for tags at the very end, and so waits for the whole download.
    io->seekable = isFormat(format, "mp3") ? 0 : AVIO_SEEKABLE_NORMAL;
    const bool opened = avformat_open_input(&_format, url.c_str(), format, &options) >= 0 &&
                        avformat_find_stream_info(_format, nullptr) >= 0;
    av_dict_free(&options);
    // A failed opening frees `_format` and sets it to null, but leaves alone a `pb` that it was
    // given. `io` still belongs to `_readers` and is valid here.
    io->seekable = AVIO_SEEKABLE_NORMAL;
    if (opened)
        chooseTracks();
    return _pictures || _sound;
}

void Demuxer::chooseTracks() {
    const auto best = [this](AVMediaType type) -> AVStream* {
        const int index = av_find_best_stream(_format, type, -1, -1, nullptr, 0);
        // FFmpeg lists cover art as a video stream. Without this check, a song with a cover would
        // count as having pictures.
        const bool found = index >= 0 && !(_format->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC);
        return found ? _format->streams[index] : nullptr;
    };
    _pictures = best(AVMEDIA_TYPE_VIDEO);
    _sound = best(AVMEDIA_TYPE_AUDIO);
    // Streams that turn up only during reading are not marked here, which is why `read` filters as
    // well.
    for (AVStream* stream : std::span(_format->streams, _format->nb_streams))
        if (stream != _pictures && stream != _sound)
            stream->discard = AVDISCARD_ALL;
    const AVStream* leading = _pictures ? _pictures : _sound;
    // With a time base of 1/90000, a start of 126000 gives an origin of 1400000 microseconds.
    if (leading && leading->start_time != AV_NOPTS_VALUE)
        _origin = av_rescale_q(leading->start_time, leading->time_base, MICROSECONDS);
}

const AVCodecParameters* Demuxer::pictureTrack() const {
    return _pictures ? _pictures->codecpar : nullptr;
}

const AVCodecParameters* Demuxer::soundTrack() const {
    return _sound ? _sound->codecpar : nullptr;
}

MediaInfo Demuxer::info() const {
    const double duration = _format->duration > 0 ? double(_format->duration) / AV_TIME_BASE : 0;
    // A successful `open` found at least one track, so without pictures there must be sound.
    if (!_pictures)
        return {.duration = duration, .hasSound = true};
    return {duration, pictureTrack()->width, pictureTrack()->height, frameRate(), _sound != nullptr, keyFrames()};
}

double Demuxer::frameRate() const {
    const AVRational rate = av_guess_frame_rate(_format, _pictures, nullptr);
    return rate.den > 0 ? av_q2d(rate) : 0;
}

std::vector<MediaInfo::KeyFrame> Demuxer::keyFrames() const {
    std::vector<MediaInfo::KeyFrame> frames;
    for (int i = 0; i < avformat_index_get_entries_count(_pictures); ++i) {
        // Times count from the first index entry: with a time base of 1/1000 and a first entry at
        // 40, an entry at 2040 becomes 2.0 seconds.
        const int64_t first = avformat_index_get_entry(_pictures, 0)->timestamp;
        const AVIndexEntry& entry = *avformat_index_get_entry(_pictures, i);
        if (entry.flags & AVINDEX_KEYFRAME)
            frames.push_back({double(entry.timestamp - first) * av_q2d(_pictures->time_base), entry.pos});
    }
    return frames;
}

Demuxer::Result Demuxer::read(AVPacket& packet) {
    while (av_read_frame(_format, &packet) >= 0) {
        const AVStream* stream = _format->streams[packet.stream_index];
        if (stream != _pictures && stream != _sound) {
            av_packet_unref(&packet);
            continue;
        }
        av_packet_rescale_ts(&packet, stream->time_base, MICROSECONDS);
        // Both tracks lose the same origin, which keeps them in step. Sound that starts before the
        // first picture therefore gets negative stamps.
        for (int64_t* stamp : {&packet.pts, &packet.dts})
            if (*stamp != AV_NOPTS_VALUE)
                *stamp -= _origin;
        return stream == _pictures ? Result::PICTURE : Result::SOUND;
    }
    return _readFailed ? Result::FAILED : Result::END;
}

// In a 60 second FLV, a seek to 60 is first held back to 59.75. If pictures are decoded 2 ahead at
// 25 per second, another 0.08 comes off, giving 59.67.
void Demuxer::seek(double seconds) {
    // FLV marks its end as a key frame, after which there is nothing left to show.
    if (_format->duration > 0)
        seconds = std::min(seconds, double(_format->duration) / AV_TIME_BASE - END_MARGIN_SECONDS);
    // Only MP4 finds key frames by the time they are shown; the others go by the earlier time they are decoded.
    if (_pictures && !isFormat(_format->iformat, "mov") && frameRate() > 0)
        seconds -= pictureTrack()->video_delay / frameRate();
    // An earlier read that met the end or a failure leaves these set, and FFmpeg could go on
    // reporting it after the seek.
    _readFailed = false;
    _format->pb->error = 0;
    _format->pb->eof_reached = false;
    const int64_t target = _origin + std::llround(seconds * AV_TIME_BASE);
    // Backward takes a key frame at or before the target. Where that fails, the second try accepts
    // one after it.
    if (av_seek_frame(_format, -1, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(_format, -1, target, 0);
}

} // namespace qb
