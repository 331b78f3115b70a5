// Sound and pictures: plays a download, an HLS playlist or a live stream, and publishes a camera and a microphone.
#pragma once

#include "platform/net/net_stream.h"

namespace qb {

class Camera;
class HttpPlayback;
class LivePlayer;
class Microphone;
class PictureFeed;
class Publisher;

/// A `Video` shows its pictures. It closes with its last `Ref`.
///
/// Its `client()` is told "onMetaData" once for each `play` of an address, and whenever a publisher sends it. The
/// record has `duration`, `filesize` and, with pictures, `width`, `height`, `framerate` and `keyframes` (`times` and
/// `filepositions`); a live stream's has what the publisher put in. "onPlayStatus" comes at the end of a recording.
class MediaStream : public EventDispatcher {
public:
    /// On a connection, the statuses of `NetStream`. Without one: `PLAY_START` before the metadata, `PLAY_STOP` at the
    /// end, `PLAY_STREAM_NOT_FOUND`, and `PLAY_FAILED` for what cannot be played or breaks off.
    static constexpr EventName<RtmpStatus> NET_STATUS = NetStream::NET_STATUS;
    /// The picture that the last `seek` asked for is showing.
    static constexpr EventName<> SEEKED{"seeked"};

    /// Plays http and https addresses.
    MediaStream();
    /// Plays and publishes by name; see `NetStream`.
    explicit MediaStream(Ref<NetConnection> connection, std::string_view peerID = NetStream::CONNECT_TO_SERVER);
    ~MediaStream() override;

    ClientOperations& client() { return _net ? _net->client() : _client; }
    /// The packets underneath, for `send` and `onPeerConnect`. Empty without a connection.
    const Ref<NetStream>& netStream() const { return _net; }

    /// Starts at time 0, not paused. The picture of what played before stays until the first new one comes.
    virtual void play(const std::string& source);
    virtual void pause();
    virtual void resume();
    /// Goes exactly there, key frame or not, and waits for the download where it has to. A live stream ignores it.
    virtual void seek(double seconds);
    /// Ends playing or publishing, lets go of camera and microphone, and takes the picture away.
    virtual void close();

    /// In seconds from the start of what is being played. After a seek it is the target at once.
    double time() const;
    /// Between a `seek` and its `SEEKED`.
    bool seekPending() const;
    virtual int64_t bytesLoaded() const;
    /// 0 while unknown, and for a live stream.
    virtual int64_t bytesTotal() const;
    /// The pictures shown within the last second.
    double currentFPS() const;
    int64_t droppedFrames() const;

    double volume() const { return _volume; }
    /// From 0 to 1.
    void setVolume(double volume);
    double bufferTime() const { return _bufferTime; }
    /// The seconds of a download that must be there before playing starts, or goes on after it ran dry.
    void setBufferTime(double seconds);

    /// Only on a connection. A publication may carry nothing; camera and microphone come and go while it runs.
    void publish(const std::string& name);
    void attachCamera(Ref<Camera> camera);
    void attachAudio(Ref<Microphone> microphone);
    void receiveAudio(bool wanted);
    /// Switching it off takes the picture away.
    void receiveVideo(bool wanted);

    /// For `Video`.
    PictureFeed& feed() const { return *_feed; }

private:
    void stopMedia();
    void setPaused(bool paused);
    void playAddress(const std::string& url);
    void onOpened(const Value& metadata);
    void onEnded();
    void announce(std::string_view code);
    void onNetStatus(const RtmpStatus& status);
    void onTag(const FlvTag& tag);

    std::unique_ptr<PictureFeed> _feed;
    ClientOperations _client;
    Ref<NetStream> _net;
    Ref<HttpPlayback> _recording;
    std::unique_ptr<LivePlayer> _live;
    std::unique_ptr<Publisher> _publisher;
    Ref<Camera> _camera;
    Ref<Microphone> _microphone;
    bool _paused = false;
    double _volume = 1;
    double _bufferTime = 0.1;
};

} // namespace qb
