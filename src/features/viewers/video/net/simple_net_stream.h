#pragma once

#include "base/clock.h"
#include "base/value.h"
#include "features/viewers/video/net/meta_data_event.h"
#include "features/viewers/video/seek_point.h"
#include "platform/media/media_stream.h"

namespace qb {

class NetStreamClient;
class Timer;

/// A stream that counts its media in seek points: it steps from one to the next and corrects a step that landed on
/// another, loops or pauses at the end, and rules its first start (stay paused, start at once, or start once enough
/// has come). Its checks run on a tick of 100 ms. It plays progressive downloads and live streams.
class SimpleNetStream : public MediaStream {
public:
    static constexpr EventName<Value> METADATA_APPLY = MetaDataEvent::METADATA_APPLY;
    static constexpr double TICK_MS = 100;
    /// A step looks again this long after it, and moves once more when it landed on another seek point.
    static constexpr double RESEEK_MS = 500;
    static constexpr double RESEEK_NUDGE = 0.05;
    /// A play status this close to the end is the end.
    static constexpr double END_MARGIN = 0.1;

    SimpleNetStream();
    explicit SimpleNetStream(Ref<NetConnection> connection);
    ~SimpleNetStream() override;

    /// Plays the address, and rules the first start by `autoPlayTime`.
    void play(const std::string& address) override;
    /// Seconds; a target past the length goes to the end.
    void seek(double seconds) override;
    void pause() override;
    void resume() override;
    /// Ends the stream for good.
    void close() override;

    /// Each pauses and moves one seek point, within the table.
    void nextFrame();
    void prevFrame();
    /// A seek point past the table is its last.
    void gotoFrame(int frame);
    /// The seek point at or after a time, or the nearer of it and the one before; 0 without a table.
    int sekToFrame(double seconds, bool nearest = true) const;
    double frameToSek(int frame) const;

    /// Seconds from the start of the media.
    virtual double currentTime() const;
    int currentSeekpoint() const;
    /// Loaded bytes over all of them, at most 1; not a number while nothing is known.
    double loadProgress() const;
    double playProgress() const;
    /// Whether a seek has yet to show its picture.
    virtual bool seeking() const;

    double totalTime() const { return _totalTime; }
    /// Where the part being played begins in the media; 0 for a whole download.
    double startTime() const { return _startTime; }
    bool paused() const { return _paused; }
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    bool hasMetadata() const { return _hasMetadata; }
    const Value& metadata() const { return _metadata; }
    void setMetadata(Value record);
    const SeekPoints& seekpoints() const { return _seekpoints; }
    void setSeekpoints(SeekPoints table) { _seekpoints = std::move(table); }
    /// 0 starts at once, above 0 once more than that many seconds have come, below 0 never by itself.
    double autoPlayTime() const { return _autoPlayTime; }
    void setAutoPlayTime(double seconds) { _autoPlayTime = seconds; }
    /// Stops waiting for enough of the media to start it, which a pause does not.
    void cancelAutoPlay() { _autoPlayWatch = false; }
    /// Every seek lands this many seconds later.
    double simpleSeekOffset() const { return _simpleSeekOffset; }
    void setSimpleSeekOffset(double seconds) { _simpleSeekOffset = seconds; }
    bool useLoadEmulator() const { return _useLoadEmulator; }
    void setUseLoadEmulator(bool used) { _useLoadEmulator = used; }
    bool loadEmulatorPaused() const { return _loadEmulatorPaused; }
    void setLoadEmulatorPaused(bool paused) { _loadEmulatorPaused = paused; }

protected:
    /// The address of the last `play`.
    const std::string& address() const { return _address; }
    /// Plays a source, such as the address with a query, and remembers another address as the one played.
    void playSource(const std::string& source, const std::string& address);
    /// The seek that moves the media underneath, offset included.
    void seekWithin(double seconds);
    /// Right after the media underneath was told to play; pauses elsewhere than on iOS.
    virtual void holdAfterPlay();
    /// The start check has found the first picture of a download.
    virtual void onStarted();
    virtual void onMetadata(const Value& record);
    virtual void onTick() {}
    void cancelChecks();
    void announceMetadata(const Value& record);
    /// The media underneath, before this class's own view of it.
    double runtimeTime() const { return MediaStream::time(); }
    int64_t runtimeBytesTotal() const { return MediaStream::bytesTotal(); }
    int64_t runtimeBytesLoaded() const { return MediaStream::bytesLoaded(); }
    void setStartTime(double seconds) { _startTime = seconds; }

private:
    void listen();
    void tick();
    void checkStart();
    void checkAutoPlay();
    void step(int target);
    void reseek(int target);
    void onPlayComplete();
    void cancelReseek();

    Ref<NetStreamClient> _client;
    Ref<Timer> _tick;
    DelayedCall _reseek;
    std::string _address;
    Value _metadata;
    SeekPoints _seekpoints;
    bool _hasMetadata = false;
    double _totalTime = 0;
    double _startTime = 0;
    bool _paused = true;
    bool _loop = false;
    double _autoPlayTime = 0;
    bool _firstStart = true;
    bool _startCheck = false;
    bool _autoPlayWatch = false;
    double _simpleSeekOffset = 0;
    bool _useLoadEmulator = false;
    bool _loadEmulatorPaused = false;
};

} // namespace qb
