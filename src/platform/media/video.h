// Shows the pictures of a stream or a camera, stretched over its rectangle. Without a picture it is transparent.
#pragma once

#include "platform/display/display_object.h"

namespace qb {

class Camera;
class MediaStream;

class Video : public DisplayObject {
public:
    /// Each new picture that came.
    static constexpr EventName<> PICTURE{"picture"};

    explicit Video(double width = 320, double height = 240);
    ~Video() override;

    /// Each replaces whatever was attached, and takes its picture away. An empty reference detaches.
    /// A stream is not kept alive by this; a camera is.
    void attachNetStream(const Ref<MediaStream>& stream);
    void attachCamera(const Ref<Camera>& camera);
    /// Takes the picture away until the next one comes.
    void clear();

    /// The size of the picture as it came; 0 without one.
    int videoWidth() const;
    int videoHeight() const;

protected:
    void paint(QPainter& painter) const override;
    bool paintsOpaque() const override;
    Rect contentBounds() const override { return {0, 0, _size.width, _size.height}; }

private:
    struct Attachment;

    void attach();
    void detach();
    void takePicture();

    Size _size;
    Weak<MediaStream> _stream;
    Ref<Camera> _camera;
    std::unique_ptr<Attachment> _attachment;
};

} // namespace qb
