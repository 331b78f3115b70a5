// Splits a recording or an HLS playlist into packets while it downloads. FFmpeg itself opens no file and no socket:
// every address goes through `Fetch`, and so through the client's own HTTP with its trust in certificates.
#pragma once

#include "platform/media/codec/ffmpeg.h"
#include "platform/media/playback/download_buffer.h"
#include "platform/media/playback/media_info.h"

#include <map>
#include <string>

struct AVFormatContext;
struct AVIOContext;
struct AVStream;

namespace qb {

class Demuxer {
public:
    using Fetch = std::function<std::shared_ptr<DownloadBuffer>(const std::string& url)>;
    enum class Result { PICTURE, SOUND, END, FAILED };

    /// Whatever blocks here ends as a failure once `giveUp` says so.
    Demuxer(Fetch fetch, std::function<bool()> giveUp);
    ~Demuxer();

    bool open(const std::string& url, std::shared_ptr<DownloadBuffer> download);
    MediaInfo info() const;
    /// Null for a track that the recording lacks.
    const AVCodecParameters* pictureTrack() const;
    const AVCodecParameters* soundTrack() const;

    /// The packet is stamped in microseconds from the recording's first picture.
    Result read(AVPacket& packet);
    /// Goes to the last key frame that is not later than the time.
    void seek(double seconds);

private:
    struct Reader;

    AVIOContext* openReader(std::shared_ptr<DownloadBuffer> download);
    void routeAddressesThroughFetch();
    void chooseTracks();
    double frameRate() const;
    std::vector<MediaInfo::KeyFrame> keyFrames() const;

    Fetch _fetch;
    std::function<bool()> _giveUp;
    std::map<AVIOContext*, std::unique_ptr<Reader>> _readers;
    AVFormatContext* _format = nullptr;
    AVStream* _pictures = nullptr;
    AVStream* _sound = nullptr;
    int64_t _origin = 0;
    bool _readFailed = false;
};

} // namespace qb
