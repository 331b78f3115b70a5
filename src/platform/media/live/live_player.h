// Plays a live stream as early as it can. Nothing waits for a time stamp: a picture is shown as soon as it is decoded,
// and of several that have piled up only the newest, so the delay cannot grow.
#pragma once

#include "platform/media/audio/jitter_buffer.h"
#include "platform/media/codec/resampler.h"
#include "platform/media/live/tag_decoder.h"

#include <condition_variable>

namespace qb {

class PictureFeed;

class LivePlayer {
public:
    explicit LivePlayer(PictureFeed& feed);
    ~LivePlayer();

    /// Takes the stream's sound and picture tags.
    void push(FlvTag tag);
    /// Takes the picture away, until the next key frame comes.
    void endVideo() { enqueue(FlvTag::endOfVideo(0)); }
    /// A paused stream keeps its picture and is silent; it goes on with what is live then.
    void setPaused(bool paused);
    void setVolume(double volume) { _sound.setVolume(volume); }

    /// In seconds since the first sound or picture.
    double time() const { return (_lastTimestamp - _firstTimestamp.value_or(0)) / 1000.0; }
    int64_t bytesReceived() const { return _bytesReceived; }

private:
    void enqueue(FlvTag tag);
    void work(std::stop_token stop);
    void playSound(const std::vector<FlvTag>& tags);
    void playPictures(const std::vector<FlvTag>& tags, std::stop_token stop);

    PictureFeed& _feed;
    JitterBuffer _sound;
    bool _sounding = false;
    std::optional<uint32_t> _firstTimestamp;
    uint32_t _lastTimestamp = 0;
    int64_t _bytesReceived = 0;
    std::atomic<bool> _paused = false;

    TagDecoder _pictureDecoder;
    TagDecoder _soundDecoder;
    Resampler _resampler{SAMPLE_RATE, SPEAKER_CHANNELS};

    std::mutex _mutex;
    std::condition_variable_any _arrived;
    std::vector<FlvTag> _tags;
    std::jthread _thread;
};

} // namespace qb
