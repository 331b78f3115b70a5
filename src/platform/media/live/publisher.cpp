/*
 * Senders attached to the camera's and microphone's captures encode on the capture threads and
 * hand finished tags to post, which carries them through the inbox to the send callback on the
 * main thread. Both senders take their time stamps from one clock. Each sender opens its encoder
 * when the first data arrives and again whenever the settings change.
 */
#include "platform/media/live/publisher.h"

#include "platform/media/camera.h"
#include "platform/media/capture/captured.h"
#include "platform/media/codec/sound_encoder.h"
#include "platform/media/codec/video_encoder.h"
#include "platform/media/live/flv_codecs.h"
#include "platform/media/microphone.h"

namespace qb {

// Runs on the camera's thread.
class Publisher::PictureSender {
public:
    explicit PictureSender(Publisher& publisher) : _publisher(publisher) {}

    void operator()(const CameraPicture& picture) {
        // Taken before encoding, so the time spent there does not shift the picture; the header
        // and the picture share it.
        const uint32_t timestamp = _publisher.timestamp();
        const Setup setup{picture.pixels->width, picture.pixels->height, picture.fps, picture.encoding};
        if (setup != _setup)
            open(setup);
        const PacketPtr packet = _encoder ? _encoder->encode(*picture.pixels) : nullptr;
        if (!packet)
            return;
        // With a header before each key frame, a player can start anywhere, whatever relays the stream.
        if (packet->flags & AV_PKT_FLAG_KEY)
            _publisher.post(h264HeaderTag(timestamp, _encoder->configuration()));
        _publisher.post(h264PictureTag(timestamp, *packet));
    }

private:
    struct Setup {
        int width = 0;
        int height = 0;
        double fps = 0;
        VideoEncoding encoding;
        bool operator==(const Setup&) const = default;
    };

    void open(const Setup& setup) {
        constexpr int H264_CODEC_ID = 7;
        // Stored even when opening fails, so refused settings are not tried again for every
        // picture, only once they change.
        _setup = setup;
        _encoder = VideoEncoder::open(setup.width, setup.height, setup.fps, setup.encoding);
        if (_encoder)
            _publisher.post(FlvTag::metadata(Value::record({{"width", _encoder->width()},
                                                            {"height", _encoder->height()},
                                                            {"framerate", setup.fps},
                                                            {"videocodecid", H264_CODEC_ID}})));
    }

    Publisher& _publisher;
    Setup _setup;
    // A shared pointer keeps the sender copyable, and its copies use one encoder.
    std::shared_ptr<VideoEncoder> _encoder;
};

// Runs on the microphone's thread.
class Publisher::SoundSender {
public:
    explicit SoundSender(Publisher& publisher) : _publisher(publisher) {}

    void operator()(const MicrophoneBlock& block) {
        // The optional starts empty, so the first block always opens an encoder.
        if (block.encoding != _encoding) {
            _encoding = block.encoding;
            _encoder = SoundEncoder::open(block.encoding);
        }
        if (!_encoder)
            return;
        // One block may complete several packets or none.
        for (const Bytes& packet : _encoder->encode(block.samples))
            _publisher.post(soundTag(_publisher.timestamp(), {_encoder->codec(), _encoder->rate(), 1}, packet));
    }

private:
    Publisher& _publisher;
    std::optional<SoundEncoding> _encoding;
    std::shared_ptr<SoundEncoder> _encoder;
};

Publisher::Publisher(const Object& owner, std::function<void(const FlvTag&)> send)
    : _send(std::move(send)), _inbox(owner) {}

// The senders refer to this publisher, so both are detached before its members go.
Publisher::~Publisher() {
    setCamera(nullptr);
    setMicrophone(nullptr);
}

void Publisher::setCamera(Ref<Camera> camera) {
    // Setting the same camera again leaves its encoder running.
    if (camera == _camera)
        return;
    if (_camera)
        _camera->capture().remove(this);
    _camera = std::move(camera);
    // Going from one camera straight to another sends no end of video; only taking the camera away
    // does.
    if (_camera)
        _camera->capture().add(this, PictureSender(*this));
    else
        post(FlvTag::endOfVideo(timestamp()));
}

void Publisher::setMicrophone(Ref<Microphone> microphone) {
    if (microphone == _microphone)
        return;
    if (_microphone)
        _microphone->capture().remove(this);
    _microphone = std::move(microphone);
    if (_microphone)
        _microphone->capture().add(this, SoundSender(*this));
}

// Milliseconds since the publisher was made, wrapping after about 49.7 days.
uint32_t Publisher::timestamp() const {
    return uint32_t((MediaClock::now() - _start) / std::chrono::milliseconds(1));
}

void Publisher::post(FlvTag tag) {
    // Capturing this is sound because the inbox is a member: once it is destroyed, deliveries
    // still waiting are dropped.
    _inbox.post([this, tag = std::move(tag)] { _send(tag); });
}

} // namespace qb
