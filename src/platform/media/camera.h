// A camera. It captures only while a `Video` shows it or a stream publishes it, and one capture serves them all.
#pragma once

#include "base/ref.h"
#include "platform/media/video_encoding.h"

#include <string>
#include <vector>

namespace qb {

class CameraDevice;
struct CameraPicture;
template <class Item> class Capture;

class Camera : public Object {
public:
    /// The default camera comes first.
    static std::vector<std::string> names();
    /// Empty when there is none at that position. Everybody who asks for one device gets the same object.
    static Ref<Camera> getCamera(size_t index = 0);

    /// Any source of pictures, a screen for one, can be published as a camera.
    Camera(std::string name, std::shared_ptr<CameraDevice> device);
    ~Camera() override;

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    double fps() const { return _fps; }
    /// The device comes as near to this as it can.
    void setMode(int width, int height, double fps);

    int quality() const { return _encoding.quality; }
    /// The bandwidth is in bytes a second, with 0 for no limit; the quality runs from 1 to 100.
    void setQuality(int bandwidth, int quality);
    const VideoEncoding& encoding() const { return _encoding; }
    void setEncoding(const VideoEncoding& encoding);

    bool capturing() const;
    /// For the classes of this folder that take the pictures.
    Capture<CameraPicture>& capture() { return *_capture; }

private:
    void configure();

    std::string _name;
    std::shared_ptr<CameraDevice> _device;
    int _width = 320;
    int _height = 240;
    double _fps = 15;
    VideoEncoding _encoding;
    std::unique_ptr<Capture<CameraPicture>> _capture;
};

} // namespace qb
