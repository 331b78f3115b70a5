/*
 * Turns a camera device into a capture that hands out copied pictures at the wanted rate. The mode
 * and the encoding are bound into the capture's source by value, so the capture thread shares no
 * settings with the caller. A changed setting therefore builds a new source, which restarts a
 * running capture.
 */
#include "platform/media/camera.h"

#include "platform/media/capture/captured.h"
#include "platform/media/codec/ffmpeg.h"
#include "platform/media/devices.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace qb {

namespace {

// A device that runs at the wanted rate is never exactly on time.
constexpr double EARLY_TOLERANCE_PICTURES = 0.75;

// The raw planes may belong to a mapped frame that is released after the callback, so the pixels
// are copied here. Gives null when no picture could be made.
FramePtr copyOf(RawPicture raw) {
    static const std::map<RawPicture::Format, AVPixelFormat> FORMATS{{RawPicture::Format::RGB32, AV_PIX_FMT_RGB32},
                                                                     {RawPicture::Format::YUYV, AV_PIX_FMT_YUYV422},
                                                                     {RawPicture::Format::UYVY, AV_PIX_FMT_UYVY422},
                                                                     {RawPicture::Format::NV12, AV_PIX_FMT_NV12},
                                                                     {RawPicture::Format::YUV420, AV_PIX_FMT_YUV420P}};
    const AVPixelFormat format = FORMATS.at(raw.format);
    FramePtr picture = makePicture(format, raw.width, raw.height);
    if (picture)
        av_image_copy(picture->data, picture->linesize, raw.planes, raw.strides, format, raw.width, raw.height);
    return picture;
}

// Leaves out pictures of a device that is faster than the mode.
void runCamera(const std::shared_ptr<CameraDevice>& device, CameraMode mode, const VideoEncoding& encoding,
               std::stop_token stop, const Capture<CameraPicture>::Taker& take) {
    Instant due;
    device->run(stop, mode, [&](const RawPicture& raw) {
        const Instant now = MediaClock::now();
        // At 15 pictures a second the limit is 50 ms. Once due has run ahead, a device at 30
        // delivers one picture 67 ms early, which is left out, and the next 33 ms early, which is
        // taken.
        if (secondsBetween(now, due) * mode.fps > EARLY_TOLERANCE_PICTURES)
            return;
        // Counting on from due rather than from now keeps the average rate. The maximum stops a
        // pause from being made up for by a long burst.
        due = std::max(due + fromSeconds(1 / mode.fps), now);
        if (FramePtr pixels = copyOf(raw))
            take({std::move(pixels), mode.fps, encoding});
    });
}

} // namespace

std::vector<std::string> Camera::names() {
    return Devices::current().cameraNames();
}

Ref<Camera> Camera::getCamera(size_t index) {
    // Weak entries, so a camera lives as long as somebody else holds it.
    static std::map<size_t, Weak<Camera>> known;
    const std::vector<std::string> all = names();
    if (index >= all.size())
        return nullptr;
    // Positions shift when devices come and go. A different name at this position leads to a new
    // object, while the old one stays with its holders.
    if (known[index] && known[index]->name() == all[index])
        return known[index].lock();
    const auto device = Devices::current().camera(index);
    const Ref<Camera> camera = device ? make<Camera>(all[index], device) : nullptr;
    known[index] = camera;
    return camera;
}

Camera::Camera(std::string name, std::shared_ptr<CameraDevice> device)
    : _name(std::move(name)), _device(std::move(device)), _capture(std::make_unique<Capture<CameraPicture>>()) {
    configure();
}

// Defined here because the header knows Capture by declaration alone, and the unique_ptr needs the
// full type to delete it.
Camera::~Camera() = default;

// An unchanged mode returns early to spare a running device a restart. A size or rate that is not
// positive is ignored too, and the old mode stays.
void Camera::setMode(int width, int height, double fps) {
    if (std::tie(width, height, fps) == std::tie(_width, _height, _fps) || !(width > 0 && height > 0 && fps > 0))
        return;
    std::tie(_width, _height, _fps) = std::tie(width, height, fps);
    configure();
}

// Starts from the current encoding so that its other fields survive. Bytes become bits: 16384
// gives 131072, and 0 remains 0.
void Camera::setQuality(int bandwidth, int quality) {
    VideoEncoding encoding = _encoding;
    encoding.maxBitsPerSecond = bandwidth * 8;
    encoding.quality = quality;
    setEncoding(encoding);
}

void Camera::setEncoding(const VideoEncoding& encoding) {
    // Stores the new value and compares the old one with it.
    if (std::exchange(_encoding, encoding) != encoding)
        configure();
}

bool Camera::capturing() const {
    return _capture->running();
}

void Camera::configure() {
    _capture->setSource(std::bind_front(runCamera, _device, CameraMode{_width, _height, _fps}, _encoding));
}

} // namespace qb
