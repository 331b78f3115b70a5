#pragma once

#include "base/value.h"
#include "features/viewers/video/seek_point.h"
#include "features/viewers/video/video_player_params.h"
#include "platform/display/sprite.h"

namespace qb {

class MediaStream;
class Preloader;
class Timer;
class Video;
struct RtmpStatus;

/// Plays one address at a time and shows its pictures at its base size, the parameters' width and height; its scale
/// stretches them. It keeps the table of seek points that the controls count in, made from the stream's key frames
/// until its owner gives another, and tells when the address cannot be found or played.
class VideoPlayer : public Sprite {
public:
    static constexpr EventName<> METADATA_APPLY{"metadataApply"};
    static constexpr EventName<> SEEKING_START{"seekingStart"};
    static constexpr EventName<> SEEKING_COMPLETE{"seekingComplete"};
    static constexpr EventName<> VIDEO_NOT_FOUND{"videoNotFound"};
    static constexpr EventName<> VIDEO_PLAY_FAILED{"videoPlayFailed"};
    /// How often the automatic start looks at the download.
    static constexpr double LOAD_CHECK_MS = 100;

    explicit VideoPlayer(VideoPlayerParams params = {});
    ~VideoPlayer() override;

    const VideoPlayerParams& params() const { return _params; }
    const std::string& url() const { return _params.url; }
    /// Closes what played, and opens and plays the address.
    void setUrl(const std::string& url);

    /// Seconds, held between 0 and the length.
    void seek(double seconds);
    void pause();
    void play();
    /// Each pauses and moves one seek point, within the table.
    void nextFrame();
    void prevFrame();
    void gotoFrame(int seekPoint);
    /// The seek point nearest to a time; 0 without a table.
    int sekToFrame(double seconds) const;

    double startTime() const { return 0; }
    double totalTime() const;
    double currentTime() const;
    /// Shares of the download and of the length, from 0 to 1.
    double loadProgress() const;
    double playProgress() const;
    bool paused() const;
    bool seeking() const;
    std::int64_t bytesTotal() const;
    double currentFPS() const;
    double frameRate() const;
    bool hasMetadata() const { return _hasMetadata; }
    const Value& metadata() const { return _metadata; }
    int currentSeekpoint() const;
    const SeekPoints& seekpoints() const { return _seekpoints; }
    void setSeekpoints(SeekPoints table) { _seekpoints = std::move(table); }
    void setSimpleSeekOffset(double seconds) { _params.simpleSeekOffset = seconds; }
    bool loop() const { return _params.loop; }
    void setLoop(bool loop) { _params.loop = loop; }
    double volume() const { return _volume; }
    void setVolume(double volume);
    int mediaWidth() const;
    int mediaHeight() const;
    const Ref<MediaStream>& netStream() const { return _stream; }
    const Ref<Video>& surface() const { return _video; }
    /// Shown from the start of a load until its metadata.
    const Ref<Preloader>& preloader() const { return _preloader; }

    /// Closes the stream and takes the loading indicator away.
    void kill();

protected:
    void build() override;

private:
    void closeStream();
    void onMetaData(const Value& record);
    void onStatus(const RtmpStatus& status);
    void onSeeked();
    void checkAutoStart();
    void showPreloader(bool shown);

    VideoPlayerParams _params;
    Ref<MediaStream> _stream;
    Ref<Video> _video;
    Ref<Preloader> _preloader;
    Ref<Timer> _autoStart;
    Value _metadata;
    SeekPoints _seekpoints;
    bool _hasMetadata = false;
    bool _paused = true;
    double _volume = 1;
};

} // namespace qb
