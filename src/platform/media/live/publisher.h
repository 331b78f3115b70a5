// Encodes a camera and a microphone into the tags of a live stream. Either may come and go while the stream runs.
#pragma once

#include "base/ref.h"
#include "platform/media/inbox.h"
#include "platform/media/media_time.h"
#include "wire/flv.h"

namespace qb {

class Camera;
class Microphone;

class Publisher {
public:
    /// `send` is called on the main thread, while the owner lives.
    Publisher(const Object& owner, std::function<void(const FlvTag&)> send);
    ~Publisher();

    void setCamera(Ref<Camera> camera);
    void setMicrophone(Ref<Microphone> microphone);

private:
    class PictureSender;
    class SoundSender;

    uint32_t timestamp() const;
    void post(FlvTag tag);

    std::function<void(const FlvTag&)> _send;
    Inbox _inbox;
    Instant _start = MediaClock::now();
    Ref<Camera> _camera;
    Ref<Microphone> _microphone;
};

} // namespace qb
