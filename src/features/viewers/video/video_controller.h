#pragma once

#include "base/event_dispatcher.h"
#include "features/viewers/video/vc_status.h"
#include "model/fwd.h"

#include <string>
#include <vector>

namespace qb {

class Timer;
class VideoPlayer;

/// Drives the playback of one video or sound, and counts it in seek points: it builds their table when the stream's
/// metadata has come, keeps the shown seek point, the period and the repeat flag, and polls the stream to announce
/// load progress, seek point changes and changes of the playing state.
class VideoController : public EventDispatcher {
public:
    static constexpr EventName<> PLAY_STATUS_CHANGE{"playStatusChange"};
    static constexpr EventName<> LOAD_PROGRESS{"loadProgress"};
    static constexpr EventName<> FRAME_CHANGE{"frameChange"};
    static constexpr EventName<> PERIOD_CHANGE{"periodChange"};
    static constexpr EventName<> METADATA{"metadata"};
    static constexpr EventName<> METADATA_APPLIED{"metadataApplyed"};
    static constexpr double TICK_MS = 500;

    explicit VideoController(Ref<VideoPlayer> video);
    ~VideoController() override;

    const Ref<VideoPlayer>& video() const { return _video; }
    const Ref<File>& file() const { return _file; }
    /// The seek points' times; empty until the metadata has come.
    const std::vector<double>& frames() const { return _frames; }
    unsigned totalFrames() const { return static_cast<unsigned>(_frames.size()); }
    unsigned currentFrame() const { return _currentFrame; }
    unsigned firstFrame() const { return _firstFrame; }
    unsigned lastFrame() const { return _lastFrame; }
    unsigned period() const { return _lastFrame - _firstFrame; }
    bool repeat() const { return _repeat; }
    void setRepeat(bool repeat);
    bool nowPlaying() const;
    /// The record's frame rate, whole; not a number before the metadata.
    double videoFPS;

    void play(const std::string& url, const Ref<File>& record);
    /// A paused picture always stands on a seek point.
    void pause();
    /// From the start of the media again when the period has been played to its end.
    void resume();
    /// These do nothing while the stream is seeking: whoever must reach a seek point tries again later.
    void nextFrame();
    void prevFrame();
    void toFrame(unsigned frame);
    /// Moves there at once, seeking or not, without pausing and without an event.
    void seekToFrame(unsigned frame);
    /// Keeps at least one seek point between the two ends, within the table.
    void setPeriod(unsigned start, unsigned end);
    VCStatus getStatus() const;
    /// Takes the seek point whose picture is shown now, as the next poll would, and announces the change.
    void followShownFrame();
    void remove();

private:
    void onMetadataApplied();
    double seekOffset() const;
    void tick();
    void announceFrame();

    Ref<VideoPlayer> _video;
    Ref<File> _file;
    Ref<Timer> _tick;
    std::vector<double> _frames;
    unsigned _currentFrame = 0;
    unsigned _firstFrame = 0;
    unsigned _lastFrame = 0;
    bool _repeat = false;
    bool _lastPlaying = false;
    bool _announcedWhileSeeking = false;
};

} // namespace qb
