#pragma once

#include "features/transfers/i_screen_shot_frames.h"
#include "features/viewers/annotated_viewer.h"
#include "features/viewers/image/image.h"

namespace qb {

class AnnotationExchange;
class AnnotationTools;
class BusyRingMc;
class DownPanel;
class DrawingBoard;
class GestureEvent;
class IconButton;
class ImageNavigationPanel;
class ScreenshotMaker;
class Timer;
class ToggleIconButton;
class ViewerUpPanel;
class ZoomControl;
struct ZoomItem;

/// The viewer of pictures and documents on the file page: lays a drawing board over the page that keeps the strokes,
/// notes and arrows of every page, offers the drawing tools above and the zoom and page navigation below, and turns
/// pages by button, by number and from markup to markup.
class DrawableImage : public Image, public AnnotatedViewer, public IScreenShotFrames {
public:
    static constexpr double SEND_TICK_MS = 500;
    static constexpr Color MARKED_PAGE = 0xEE050B;
    static constexpr Color PLAIN_PAGE = 0xD2D2D2;
    /// A picture wider than the view turns its page by a swipe only this close to its edge.
    static constexpr double SWIPE_EDGE = 50;

    DrawableImage(Ref<File> media, Ref<Task> task);
    ~DrawableImage() override;

    /// Shows the page, saving the shown one first.
    void toFrame(int frame) override;
    int currentFrame() const override { return Image::currentFrame(); }
    void activate() override;
    void deactivate() override;
    void remove() override;
    Ref<DisplayObject> upPanel() override;
    void setDrawEnable(bool enable) override;

    bool active() const { return _active; }
    bool drawEnable() const { return _drawEnable; }
    /// Empty until the page has loaded, and after a failed load.
    Ref<DrawingBoard> board() const override { return _board; }
    const Ref<File>& file() const override { return data(); }
    Id taskId() const override;
    Id projectId() const override;
    std::string role() const override;
    void annotationsChanged() override;
    void showTransfer(bool waiting) override;
    Value playbackStatus() const override;
    void followPlaybackStatus(const Value& status) override;
    void reportLeaderView() override;
    const Ref<AnnotationExchange>& exchange() const { return _exchange; }
    /// Shown while own strokes wait for the channel.
    const Ref<BusyRingMc>& transferIndicator() const { return _indicator; }
    const Ref<AnnotationTools>& tools() const { return _tools; }
    const Ref<DownPanel>& bottomPanel() const { return _bottomPanel; }
    const Ref<ImageNavigationPanel>& navigation() const { return _navigation; }
    const Ref<ZoomControl>& zoomControl() const { return _zoomControl; }
    /// Whether the media keeps strokes, notes or arrows for the page, or the board holds a stroke of it.
    bool hasMarkup(unsigned page) const;
    /// Opens the choice between downloading the file and saving its annotated pages.
    void openSavePopUp();
    /// Shoots every annotated page into one document, and shows the page of the start again after.
    void saveDrawing(bool withNotes);
    /// Made by the first save.
    const Ref<ScreenshotMaker>& shotMaker() const { return _shotMaker; }

protected:
    void build() override;
    void draw() override;
    void loadCompleteHandler() override;
    void blockInterface(bool blocked) override;
    void changeImage(unsigned page, bool save = true) override;
    bool pressIsOnNote(const DisplayObject* target) const override;
    bool picturePressable() const override;
    void zoomed() override;
    void dragEnded() override;

private:
    void buildBottomPanel();
    void onSwipe(const GestureEvent& event);
    void lockContent(bool locked);
    void fillBottomPanel();
    void makeBoard();
    void sizeBoard();
    void showAnnotations();
    void sendTick();
    void colourPageNumber();
    void applyTools();
    void onToolsChange();
    void onPageTyped();
    void goToMarkup(int direction);
    /// A page that the user turned to goes to the conference's members when he leads it.
    void turnTo(unsigned page);
    void onZoomItem(const ZoomItem& item);
    /// Tells the members how the leader shows the file; the conference passes it on only from its leader.
    void reportLeaderAction(const char* action, Value value) const;
    void reportPosition() const;
    bool isAboutThisFile(const Value& activity) const;
    void onLeaderZoom(const Value& activity);
    void onLeaderScale(const Value& activity);
    void onLeaderMove(const Value& activity);
    void onFullScreenRequest(const Value& request);
    void askFullScreen();
    void goUp();
    void undoOwn();
    void clearOwn();
    void onSaveEnd();

    Ref<AnnotationTools> _tools;
    Ref<ViewerUpPanel> _upPanel;
    Ref<DownPanel> _bottomPanel;
    Ref<ZoomControl> _zoomControl;
    Ref<ImageNavigationPanel> _navigation;
    Ref<IconButton> _btnFullscreen;
    Ref<ToggleIconButton> _btnBack;
    Ref<DrawingBoard> _board;
    Ref<AnnotationExchange> _exchange;
    Ref<BusyRingMc> _indicator;
    Ref<Timer> _sendTick;
    Ref<ScreenshotMaker> _shotMaker;
    unsigned _pageBeforeSave = 0;
    bool _drawEnable = true;
};

} // namespace qb
