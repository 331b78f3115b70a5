#pragma once

#include "wire/rtmp/command.h"

namespace qb {

/// The sending side of a connection. It queues, and never waits for the other end.
class RtmpSink {
public:
    virtual void send(const RtmpMessage& message) = 0;
    virtual std::size_t queuedBytes() const = 0;

    void sendStatus(std::uint32_t streamId, std::string_view code);
    /// So far behind that frames should be dropped.
    bool congested() const;

protected:
    ~RtmpSink() = default;
};

/// Chooses the tags for one receiver: the kinds that it wants, and no frames that it could not decode or take in.
struct TagGate {
    bool audio = true;
    bool video = true;
    bool awaitsKeyFrame = false;

    /// Takes "receiveAudio" or "receiveVideo"; true when that turned the kind back on.
    bool obey(const RtmpCommand& command);
    bool admits(const FlvTag& tag, bool congested);
};

/// One stream of a connection that plays a live stream, or waits to.
struct Subscriber {
    RtmpSink* sink = nullptr;
    std::uint32_t streamId = 0;
    TagGate gate;
};

/// Hands the tags of one publication to its subscribers, which it does not own.
///
/// One who comes late first gets the metadata, the codec headers and the video since the last key frame.
class LiveStream {
public:
    /// Tells the subscriber "NetStream.Play.Start".
    void add(Subscriber& subscriber);
    void remove(const Subscriber& subscriber);
    bool has(const Subscriber& subscriber) const;

    void publish(const FlvTag& tag);
    /// Tells every subscriber "NetStream.Play.UnpublishNotify", and lets them go.
    void end();
    /// Gives the subscribers to the publication that takes this one's place, without a word to them; each one's video
    /// goes on from its next key frame.
    void handOver(LiveStream& successor);

    /// Obeys "receiveAudio" or "receiveVideo", also for a subscriber that still waits for its `stream`.
    static void switchReception(Subscriber& subscriber, const RtmpCommand& command, const LiveStream* stream);

private:
    void remember(const FlvTag& tag);
    void rememberFrame(const FlvTag& tag);
    void forgetFrames();
    void primeVideo(Subscriber& subscriber) const;

    std::vector<Subscriber*> _subscribers;
    std::optional<FlvTag> _metadata;
    std::optional<FlvTag> _audioHeader;
    std::optional<FlvTag> _videoHeader;
    /// From the last key frame on, as far as there is room.
    std::vector<FlvTag> _frames;
    std::size_t _frameBytes = 0;
};

} // namespace qb
