#pragma once

#include "base/value.h"
#include "features/viewers/video/seek_point.h"
#include "features/viewers/video/video_player_params.h"
#include "platform/display/sprite.h"

namespace qb {

class SimpleNetLoader;
class SimpleNetStream;
class StageVideo;
class Video;
struct RtmpStatus;

/// Plays one address at a time through the loader of the parameters' type, and shows its pictures at its base size,
/// the parameters' width and height; its scale stretches them. Each stream that the loader makes takes the player's
/// settings before it starts. The stream keeps the table of seek points that the controls count in, made from its key
/// frames until the owner gives another. The player tells when the address cannot be found or played.
class VideoPlayer : public Sprite {
public:
    static constexpr EventName<> METADATA_APPLY{"metadataApply"};

    explicit VideoPlayer(VideoPlayerParams params = {});
    ~VideoPlayer() override;

    const VideoPlayerParams& params() const { return _params; }
    const std::string& url() const { return _params.url; }
    /// Closes what played, and opens and plays the address through the same loader.
    void setUrl(const std::string& url);

    /// Seconds, held between 0 and the length.
    void seek(double seconds);
    void pause();
    void play();
    /// From now on the media starts only when it is told to, also if its first start still waits for enough of it.
    void cancelAutoStart();
    /// Each pauses and moves one seek point, within the table.
    void nextFrame();
    void prevFrame();
    void gotoFrame(int seekPoint);
    /// The seek point nearest to a time; 0 without a table.
    int sekToFrame(double seconds) const;

    /// Where the downloaded part begins in the media.
    double startTime() const;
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
    bool hasMetadata() const;
    /// Undefined until the stream's metadata has come.
    const Value& metadata() const;
    int currentSeekpoint() const;
    /// Empty without a stream.
    const SeekPoints& seekpoints() const;
    void setSeekpoints(SeekPoints table);
    void setSimpleSeekOffset(double seconds);
    bool loop() const { return _params.loop; }
    void setLoop(bool loop);
    double volume() const { return _volume; }
    void setVolume(double volume);
    int mediaWidth() const;
    int mediaHeight() const;
    const Ref<SimpleNetStream>& netStream() const { return _stream; }
    const Ref<Video>& surface() const { return _video; }
    /// Whether the pictures go to the device's hardware surface beneath the stage instead: only where the parameters
    /// allow it and the device has one. The display list must then leave the player's place transparent.
    bool stageVideoInUse() const { return bool(_stageVideo); }
    /// Empty unless in use.
    const Ref<StageVideo>& stageVideo() const { return _stageVideo; }
    /// The parameters' preloader, shown from the start until the first metadata.
    const Ref<DisplayObject>& preloader() const { return _preloader; }
    /// Made by the first address.
    const Ref<SimpleNetLoader>& loader() const { return _loader; }

    /// The picture stretches with the scale, and the loading indicator keeps its own size in the middle.
    void setScaleX(double scale) override;
    void setScaleY(double scale) override;
    /// The base size times the scale, whatever the loading indicator covers.
    double width() const override { return _params.width * scaleX(); }
    double height() const override { return _params.height * scaleY(); }
    void setWidth(double width) override { setScaleX(width / _params.width); }
    void setHeight(double height) override { setScaleY(height / _params.height); }
    /// Moves the hardware surface, when in use, to the player's place and size on the stage, and centres the loading
    /// indicator at its own size; the scale setters do it too.
    void updatePosition();

    /// For good: closes the stream and the loader's connection, and takes the loading indicator away.
    void kill();

protected:
    void build() override;

private:
    Ref<SimpleNetLoader> makeLoader() const;
    void onNetStreamCreated();
    void onMetaData();
    void onStatus(const RtmpStatus& status);
    void showPreloader(bool shown);
    void showStageVideo(bool shown);

    VideoPlayerParams _params;
    Ref<SimpleNetLoader> _loader;
    Ref<SimpleNetStream> _stream;
    Ref<Video> _video;
    Ref<StageVideo> _stageVideo;
    Ref<DisplayObject> _preloader;
    double _volume = 1;
    bool _killed = false;
};

} // namespace qb
