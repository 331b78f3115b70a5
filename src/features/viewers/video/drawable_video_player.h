#pragma once

#include "base/clock.h"
#include "features/viewers/drawable_viewer.h"
#include "features/viewers/video/media_video_player.h"
#include "features/viewers/video/vc_status.h"

#include <functional>
#include <optional>

namespace qb {

class ControllerFrames;
class KeyboardEvent;
class VPBarDrawing;
class VideoController;
class VideoNavigationPanel;
class VideoPlayerControls;
class VideoPlayerDownPanel;
class ZoomControl;
struct ZoomItem;

/// The video and sound viewer of the file page: plays the media, lays a drawing board over the picture that keeps
/// the strokes, notes and arrows of each seek point, marks annotated seek points on the scrub bar, and offers the
/// transport buttons, the frame-rate readout and the annotation tools.
class DrawableVideoPlayer : public DrawableViewer<MediaVideoPlayer, VideoPlayerDownPanel> {
public:
    /// After a pause the status goes out once more, when the video has surely stopped.
    static constexpr double PAUSE_RESEND_MS = 500;
    static constexpr double SPACE_RESEND_MS = 300;
    /// From this width on the normal view shows every transport button.
    static constexpr double FULL_TRANSPORT_WIDTH = 720;

    DrawableVideoPlayer(Ref<File> media, Ref<Task> task);
    ~DrawableVideoPlayer() override;

    int currentFrame() const override { return static_cast<int>(_currentFrame); }
    /// Seeks there and stands paused.
    void toFrame(int frame) override;
    void activate() override;
    void deactivate() override;
    void remove() override;

    void annotationsChanged() override;
    Value playbackStatus() const override;
    void followPlaybackStatus(const Value& status) override;
    /// The video keeps no zoom or place of its own to report.
    void reportLeaderView() override;
    /// The lower row's controls; the panel itself is `bottomPanel`, which carries the scrub bar above the row.
    const VideoPlayerControls& controls() const { return *_controls; }
    const Ref<VideoNavigationPanel>& navigation() const;
    const Ref<ZoomControl>& zoomSelector() const;
    const Ref<VPBarDrawing>& bar() const { return _bar; }
    const Ref<TextField>& fpsText() const;
    /// The seek points that carry strokes, notes or arrows.
    std::vector<unsigned> annotatedFrames() const;
    /// Shoots every annotated seek point into one document, and then shows the period and the seek point of the
    /// start again, paused.
    void saveDrawing(bool withNotes) override;

protected:
    void createPanel() override;
    void videoNotFoundHandler() override;
    /// The player is as high as the page's visible part, and its lower panel lies at its bottom; a bottom that the
    /// page names before its first layout has settled would cover the picture.
    bool keepsLowerPanelInSight() const override { return false; }
    void draw() override;
    bool picturePressable() const override;
    bool pinchable() const override;
    void zoomed() override;
    void askFullScreen() override;
    void fillBottomPanel() override;
    void onSaveEnd() override;
    void downloadFile() override;
    /// A tablet gets only the download.
    bool offersSaving() const override;
    const Ref<Sprite>& pictureHolder() const override { return videoCont(); }
    /// A sound has no picture to zoom or move.
    bool followsLeaderView() const override { return !isAudio(); }
    void takeLeaderScale(double scale) override { scalePicture(scale); }
    void takeLeaderPlace(Point place) override { movePictureTo(place); }
    void dropOwnListeners() override;

private:
    void buildTransport();
    void onMetadata();
    void sizeBoard();
    void onFrameChange();
    void showFrame();
    void onPlayStatus();
    void nextDrawingFrame();
    void prevDrawingFrame();
    void onStageKey(KeyboardEvent& event);
    void onBackKey(KeyboardEvent& event);
    void playOrPauseByKey();
    void onRepeatChange();
    void onVolumeChange();
    void onZoomItem(const ZoomItem& item);
    void showZoom();
    /// Leaves the file page for the files of its project.
    void leaveForProject();
    /// Runs a transport action of the user, whose result goes to the conference's members when he leads it.
    void transport(void (VideoController::*action)());
    /// Runs a seek of the user, and watches for the seek point to move before sending the status.
    void seek(const std::function<void()>& action);
    void onFps(const RichText& readout);
    void onFullScreenRequest(const Value& request);
    void markFrames();

    std::unique_ptr<VideoPlayerControls> _controls;
    Ref<VPBarDrawing> _bar;
    std::unique_ptr<ControllerFrames> _shotFrames;
    std::optional<VCStatus> _vcStatus;
    unsigned _currentFrame = 0;
    /// The seek point when the user started a seek; set while the seek watch runs.
    std::optional<unsigned> _clickedFrame;
    /// The second status after a pause by button or key, which a later transport click or seek drops.
    DelayedCall _pendingStatus;
    bool _playOnActivate = false;
};

} // namespace qb
