#pragma once

#include "base/clock.h"
#include "base/geometry.h"
#include "base/rich_text.h"
#include "features/viewers/media_view.h"
#include "model/events/event_type.h"

#include <string>

namespace qb {

class GestureEvent;
class MouseEvent;
class RectangleShape;
class TextField;
class Timer;
class VideoController;
class VideoPlayer;

/// The view of one video or sound of a file: it plays it through a stream player and its controller, fits the
/// picture into the room that the file page grants, goes to full screen and back, reads out the frame rate reached,
/// and shows why a stream could not be played. The annotated player builds on it.
class MediaVideoPlayer : public MediaView {
public:
    static constexpr const char* NOT_FOUND = "Video not found";
    static constexpr const char* PLAY_FAILED = "Unable to Play video";
    static constexpr const char* SMART = "smart";
    static constexpr const char* FIT_TO_HEIGHT = "fitToHeight";
    static constexpr const char* FIT_TO_WIDTH = "fitToWidth";
    static constexpr const char* FIT_TO_ACTUAL = "fitToActual";
    static constexpr const char* CUSTOM_SIZE = "customSize";
    /// One notch of the wheel, and the smallest scale that it sets.
    static constexpr double DEFAULT_SCALE_DELTA = 0.25;
    static constexpr double MAX_VIDEO_SIZE = 8000;
    static constexpr double ZOOM_MIN = 0.1;
    static constexpr double ZOOM_MAX = 4;
    static constexpr double MIN_WIDTH = 450;
    /// The rows of the normal view that the picture leaves to the panels above and below it.
    static constexpr double TOOLS_HEIGHT = 147;
    static constexpr double FPS_TICK_MS = 1000;
    /// On the bus, with each readout.
    static constexpr EventName<RichText> PLAYING_FPS_CHANGED = EventType::PLAYING_FPS_CHANGED;
    /// Below the media's own rate by more than this, the readout shows the picture is late.
    static constexpr double SLOW_MARGIN = 2;
    /// Seconds of the download after which a media starts by itself.
    static constexpr double AUTO_START_SECONDS = 5;

    MediaVideoPlayer(Ref<File> media, Ref<Task> task);
    ~MediaVideoPlayer() override;

    Frames frames() const override { return Frames::SEEK_POINTS; }
    void setVisibleHeight(double height) override;
    void setCurrentBottom(double bottom) override { _currentBottom = bottom; }
    void remove() override;

    bool isAudio() const;
    const Ref<VideoController>& controller() const { return _controller; }
    const Ref<VideoPlayer>& video() const { return _video; }
    const Ref<Sprite>& videoCont() const { return _videoCont; }
    /// Empty while the stream plays or loads.
    const Ref<TextField>& errorText() const { return _errorText; }
    const std::string& videoProportions() const { return _videoProportions; }
    bool started() const { return _started; }
    /// Set once the stream has been found missing or unplayable.
    bool streamError() const { return _streamError; }

    void setImageSize(const std::string& mode);
    /// One notch of the wheel on a video, about the middle of the view; refused beyond the zoom's bounds.
    bool wheelZoom(bool forward);

    /// The frame-rate readout: the rate reached, capped at the media's own, red with an arrow when it lags behind.
    static RichText fpsReadout(double reached, double mediaFps);

protected:
    void build() override;
    void draw() override;
    /// Hooks for the annotated player.
    virtual void createPanel() {}
    virtual void blockInterface(bool) {}
    virtual void videoNotFoundHandler();
    virtual void videoPlayFailedHandler();
    /// Whether a gesture lands on a note, which then moves rather than the picture.
    virtual bool pressIsOnNote(const DisplayObject*) const { return false; }
    /// Whether a press on the picture may drag it, rather than being a stroke on it.
    virtual bool picturePressable() const { return true; }
    /// Whether two fingers zoom the picture, rather than drawing on it.
    virtual bool pinchable() const { return true; }
    /// After each wheel or pinch step that changed the picture's scale.
    virtual void zoomed() {}
    /// After a drag or pan of the picture has ended.
    virtual void dragEnded() {}
    /// Holds the picture within the frame it is seen through: the mask in the normal view, the view in full screen.
    void keepInFrame();
    /// Moves the picture as a leader's view asks, then holds and centres it as after a zoom.
    void movePictureTo(Point place);
    /// Sets the picture's scale about the middle of the view, as a zoom does.
    void scalePicture(double scale);
    /// Ends a drag of the picture in progress.
    void endPictureDrag();
    /// Loads the media and stands paused on its start, until the download lets it start by itself.
    void firstStart();
    /// Fits the picture by the fit mode.
    void drawVideo();
    /// Runs the frame-rate readout while the media plays.
    void followPlaying();
    /// The picture unmasked at the stream's own size, for a picture of it to be taken; `restorePicture` puts back
    /// the mask, the size and the place that it had.
    void showWholePicture();
    void restorePicture();
    double pictureRoom() const;
    /// The size that the fit modes and the zoom's bounds count from, such as that of the quality played.
    void setNominalSize(double width, double height);
    /// The video's own size; its zoom is counted against the width.
    double nominalWidth() const { return _videoWidth; }
    double nominalHeight() const { return _videoHeight; }
    /// The picture leaves the page fitted to the width, and comes back fitted to the room it had.
    void enteringFullScreen() override;
    void leavingFullScreen() override;

private:
    void showError(const char* text);
    void readFps();
    void onWheel(MouseEvent& event);
    void onPinch(const GestureEvent& event);
    void onPan(const GestureEvent& event);
    void endPan();
    void onPicturePress(MouseEvent& event);
    Size frameSize() const;
    void zoomAbout(Point kept, double scale);
    void centreInFrame();
    void chooseFitMode();
    void placePicture(double width, double height);

    Ref<VideoPlayer> _video;
    Ref<VideoController> _controller;
    /// Behind the picture, so that the wheel and the pinch work beside it too.
    Ref<Sprite> _catcher;
    Ref<Sprite> _videoCont;
    Ref<DisplayObject> _audioPicture;
    Ref<RectangleShape> _mask;
    Ref<TextField> _errorText;
    Ref<Timer> _fpsTimer;
    std::string _videoProportions = SMART;
    double _videoWidth;
    double _videoHeight;
    bool _started = false;
    bool _streamError = false;
    bool _panning = false;
    bool _dragging = false;
    bool _panMoved = false;
    DelayedCall _panEnd;
    struct Shown {
        double scaleX = 1, scaleY = 1, x = 0, y = 0;
        bool masked = true;
    };
    Shown _beforeWhole;
};

} // namespace qb
