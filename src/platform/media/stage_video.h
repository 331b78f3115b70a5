#pragma once

#include "base/event_dispatcher.h"
#include "base/geometry.h"

namespace qb {

class DisplayObject;
class MediaStream;
class Video;

/// A mobile device's hardware video surface: the device composites its pictures beneath the stage's display list, at
/// its view port, so that they show wherever the display list above is transparent there.
class StageVideo : public EventDispatcher {
public:
    /// Empty where the device has none. Its pictures show only while `owner` shows.
    static Ref<StageVideo> create(DisplayObject& owner);

    explicit StageVideo(DisplayObject& owner);
    ~StageVideo() override;

    /// Replaces whatever was attached; an empty reference detaches.
    void attachNetStream(const Ref<MediaStream>& stream);
    /// In stage coordinates; empty at first, which shows nothing.
    const Rect& viewPort() const { return _viewPort; }
    void setViewPort(const Rect& viewPort);
    /// Only a shown surface is composited.
    bool shown() const { return _shown; }
    void setShown(bool shown);
    int videoWidth() const;
    int videoHeight() const;

private:
    void repaint() const;

    Ref<Video> _picture;
    Weak<DisplayObject> _owner;
    Rect _viewPort;
    bool _shown = false;
};

} // namespace qb
