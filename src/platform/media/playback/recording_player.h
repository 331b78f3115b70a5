// Plays a recording while it downloads: reads ahead on a thread of its own and feeds the sound and picture tracks.
#pragma once

#include "platform/media/codec/resampler.h"
#include "platform/media/playback/demuxer.h"
#include "platform/media/playback/picture_track.h"
#include "platform/media/playback/sound_track.h"

namespace qb {

class RecordingPlayer {
public:
    using Run = PlaybackClock::Run;
    enum class Progress { UNPLAYABLE, BEGUN, ENDED, BROKEN_OFF };

    /// All three are called on worker threads.
    struct Owner {
        Demuxer::Fetch fetch;
        std::function<void(MediaInfo)> opened;
        std::function<void(Run, Progress)> progressed;
    };

    RecordingPlayer(std::string url, std::shared_ptr<DownloadBuffer> download, PictureFeed& feed, Owner owner);
    ~RecordingPlayer();

    PlaybackClock& clock() { return _clock; }
    SoundTrack& sound() { return _sound; }
    void seek(double seconds);

private:
    void work(std::stop_token stop);
    bool openDecoders(const Demuxer& demuxer);
    void playRun(Demuxer& demuxer, std::stop_token stop);
    void decodeSound(const AVPacket* packet);
    void begin(const Run& run);
    void watch(const std::shared_ptr<DownloadBuffer>& download);
    void wakeReader();

    std::string _url;
    std::shared_ptr<DownloadBuffer> _download;
    PictureFeed& _feed;
    Owner _owner;
    PlaybackClock _clock;
    SoundTrack _sound{_clock};

    std::mutex _mutex;
    std::vector<std::weak_ptr<DownloadBuffer>> _watched;

    std::optional<Run> _run;
    std::unique_ptr<Decoder> _soundDecoder;
    Resampler _resampler{SAMPLE_RATE, SPEAKER_CHANNELS};
    std::atomic<int> _begunRun = -1;
    std::unique_ptr<PictureTrack> _pictures;
    std::jthread _thread;
};

} // namespace qb
