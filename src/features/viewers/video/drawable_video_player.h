#pragma once

#include "base/clock.h"
#include "features/viewers/annotated_viewer.h"
#include "features/viewers/video/media_video_player.h"
#include "features/viewers/video/vc_status.h"

#include <functional>
#include <optional>

namespace qb {

class AnnotationExchange;
class AnnotationTools;
class BusyRingMc;
class ControllerFrames;
class DrawingBoard;
class KeyboardEvent;
class ScreenshotMaker;
class VPBarDrawing;
class VideoController;
class VideoNavigationPanel;
class VideoPlayerControls;
class VideoPlayerDownPanel;
class ViewerUpPanel;
class ZoomControl;
struct ZoomItem;

/// The video and sound viewer of the file page: plays the media, lays a drawing board over the picture that keeps
/// the strokes, notes and arrows of each seek point, marks annotated seek points on the scrub bar, and offers the
/// transport buttons, the frame-rate readout and the annotation tools.
class DrawableVideoPlayer : public MediaVideoPlayer, public AnnotatedViewer {
public:
    static constexpr double SEND_TICK_MS = 500;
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
    Ref<DisplayObject> upPanel() override;
    void setDrawEnable(bool enable) override;

    bool active() const { return _active; }
    bool drawEnable() const { return _drawEnable; }
    /// Empty until the metadata has come.
    Ref<DrawingBoard> board() const override { return _board; }
    const Ref<File>& file() const override { return data(); }
    Id taskId() const override;
    Id projectId() const override;
    std::string role() const override;
    void annotationsChanged() override;
    void showTransfer(bool waiting) override;
    Value playbackStatus() const override;
    void followPlaybackStatus(const Value& status) override;
    /// The video keeps no zoom or place of its own to report.
    void reportLeaderView() override;
    const Ref<AnnotationExchange>& exchange() const { return _exchange; }
    /// Shown while own strokes wait for the channel.
    const Ref<BusyRingMc>& transferIndicator() const { return _indicator; }
    const Ref<AnnotationTools>& tools() const { return _tools; }
    /// Carries the scrub bar above its row.
    const Ref<VideoPlayerDownPanel>& bottomPanel() const { return _bottomPanel; }
    const VideoPlayerControls& controls() const { return *_controls; }
    const Ref<VideoNavigationPanel>& navigation() const;
    const Ref<ZoomControl>& zoomSelector() const;
    const Ref<VPBarDrawing>& bar() const { return _bar; }
    const Ref<TextField>& fpsText() const;
    /// Shows that seek point, as a comment that points at it asks, and tells the members once it is there.
    void seekToFrame(int frame);
    /// The seek points that carry strokes, notes or arrows.
    std::vector<unsigned> annotatedFrames() const;
    /// Opens the choice between downloading the file and saving its annotated seek points; a tablet gets only the
    /// download.
    void openSavePopUp();
    /// Shoots every annotated seek point into one document, and then shows the period and the seek point of the
    /// start again, paused.
    void saveDrawing(bool withNotes);
    /// Made by the first save.
    const Ref<ScreenshotMaker>& shotMaker() const { return _shotMaker; }

protected:
    void createPanel() override;
    void blockInterface(bool blocked) override;
    void draw() override;
    bool pressIsOnNote(const DisplayObject* target) const override;
    bool picturePressable() const override;
    bool pinchable() const override;
    void zoomed() override;
    void dragEnded() override;

private:
    void buildBottomPanel();
    void fillBottomPanel();
    void onMetadata();
    void makeBoard();
    void sizeBoard();
    void onFrameChange();
    void showFrame();
    void showNotesAndArrows();
    void sendTick();
    void onPlayStatus();
    void applyTools();
    void onToolsChange();
    void goToMarkup(int direction);
    void onStageKey(KeyboardEvent& event);
    void onBackKey(KeyboardEvent& event);
    void playOrPauseByKey();
    void placePanels();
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
    void lockContent(bool locked);
    void onFps(const RichText& readout);
    void onFullScreenRequest(const Value& request);
    void askFullScreen();
    void goUp();
    void undoOwn();
    void clearOwn();
    void markFrames();
    void onSaveEnd();
    /// Announces an action on the view for the conference to pass on while this user leads it.
    void reportLeaderAction(const char* action, Value value) const;
    void reportPosition() const;
    bool isAboutThisFile(const Value& activity) const;
    void onLeaderZoom(const Value& activity);
    void onLeaderScale(const Value& activity);
    void onLeaderMove(const Value& activity);

    Ref<AnnotationTools> _tools;
    Ref<ViewerUpPanel> _upPanel;
    Ref<VideoPlayerDownPanel> _bottomPanel;
    std::unique_ptr<VideoPlayerControls> _controls;
    Ref<VPBarDrawing> _bar;
    Ref<DrawingBoard> _board;
    Ref<AnnotationExchange> _exchange;
    Ref<BusyRingMc> _indicator;
    Ref<Timer> _sendTick;
    Ref<ScreenshotMaker> _shotMaker;
    std::unique_ptr<ControllerFrames> _shotFrames;
    std::optional<VCStatus> _vcStatus;
    unsigned _currentFrame = 0;
    /// The seek point when the user started a seek; set while the seek watch runs.
    std::optional<unsigned> _clickedFrame;
    DelayedCall _pendingStatus;
    /// The second status after Space paused; a click on the transport leaves it be.
    DelayedCall _keyStatus;
    bool _drawEnable = true;
    bool _playOnActivate = false;
};

} // namespace qb
