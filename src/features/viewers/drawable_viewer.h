#pragma once

#include "base/geometry.h"
#include "features/viewers/annotated_viewer.h"
#include "features/viewers/annotation_exchange.h"
#include "features/viewers/draw_tool.h"

#include <string>

namespace qb {

class AnnotationTools;
class BusyRingMc;
class DisplayObject;
class IconButton;
class ScreenshotMaker;
class Sprite;
class Timer;
class ToggleIconButton;
class ViewerUpPanel;

/// What the annotated image viewer and the annotated video player lay alike over their media view `View`: the drawing
/// tools in the upper panel, the board and the exchange that shares its annotations, the send tick and the transfer
/// indicator, the lower panel `Lower` with the full-screen buttons, the conference lock, the leader's reports and the
/// following of a leader's view.
template <class View, class Lower> class DrawableViewer : public View, public AnnotatedViewer {
public:
    using View::data;
    using View::parentTask;
    using View::view;

    static constexpr double SEND_TICK_MS = 500;
    static constexpr double PANEL_HEIGHT = 62;

    DrawableViewer(Ref<File> media, Ref<Task> task);
    ~DrawableViewer() override;

    void remove() override;
    Ref<DisplayObject> upPanel() override;
    void setDrawEnable(bool enable) override;

    bool active() const { return this->_active; }
    bool isShown() const override { return this->_active; }
    bool drawEnable() const { return _drawEnable; }
    Ref<DrawingBoard> board() const override { return _board; }
    const Ref<File>& file() const override { return this->data(); }
    Id taskId() const override;
    Id projectId() const override;
    std::string role() const override;
    void showTransfer(bool waiting) override;
    const Ref<AnnotationExchange>& exchange() const { return _exchange; }
    const Ref<AnnotationTools>& tools() const { return _tools; }
    const Ref<Lower>& bottomPanel() const { return _bottomPanel; }
    /// Opens the choice between downloading the file and saving its annotated frames.
    void openSavePopUp();
    /// Shoots every annotated frame into one document, and shows the frame of the start again after.
    virtual void saveDrawing(bool withNotes) = 0;
    /// Made by the first save.
    const Ref<ScreenshotMaker>& shotMaker() const { return _shotMaker; }

protected:
    using View::_active;
    using View::_currentBottom;
    using View::_height;
    using View::_width;

    /// Makes the tools, the upper panel, the exchange, the send tick and the transfer indicator. `viewerDownloads`
    /// offers the download to a user whose role is "viewer".
    void buildAnnotations(DrawTool highlighterType, AnnotationExchange::Kind kind, bool viewerDownloads = true);
    /// Adds the lower panel and makes the full-screen buttons that it shows.
    void buildBottomPanel();
    /// Holds the panels as a leading member's lock says, now and whenever it changes.
    void followContentLock();
    /// Takes or leaves the leader's zoom, scale and place.
    void followLeaderView(bool follow);
    /// The board over the picture holder, counting in the media's own pixels.
    void makeBoard(double width, double height);
    /// Puts the frame's notes and arrows that the board lacks on it, open while the frame is being shot.
    void showNotesAndArrows(int frame);
    /// Places the lower panel at the bottom, or at the page's visible bottom in the normal view where it keeps it in
    /// sight.
    void placePanels();
    virtual bool keepsLowerPanelInSight() const { return true; }
    /// Ends the send tick for a viewer that is no longer shown, saving the shown frame.
    void stopSending();
    void applyTools();
    /// Made on the first save; its end, done or cancelled, goes to `onSaveEnd`.
    ScreenshotMaker& makeShotMaker();
    void reportLeaderAction(const char* action, Value value) const;
    void reportPosition() const;

    void blockInterface(bool blocked) override;
    bool pressIsOnNote(const DisplayObject* target) const override;
    void dragEnded() override;

    /// Sends the request for full screen or back, which only the shown viewer answers.
    virtual void askFullScreen();
    /// Goes to full screen from the normal view and back otherwise, taking the upper panel along; in full screen both
    /// panels offer their fold buttons.
    void switchScreen(const Value& request);
    /// Whether a request to change the view is this viewer's: any of its own, and a leader's about the version shown.
    bool takesViewRequest(const Value& request) const;
    /// Back to the files from the normal view; out of full screen from there.
    virtual void goUp();
    virtual void fillBottomPanel() = 0;
    virtual void onSaveEnd() = 0;
    virtual void downloadFile() = 0;
    /// Whether the save pop-up offers the annotated frames besides the file.
    virtual bool offersSaving() const { return true; }
    /// The holder of the picture, which the board lies in and a leader's place moves.
    virtual const Ref<Sprite>& pictureHolder() const = 0;
    /// Whether a leader's zoom, scale and place reach this viewer's picture.
    virtual bool followsLeaderView() const = 0;
    virtual void takeLeaderScale(double scale) = 0;
    virtual void takeLeaderPlace(Point place) = 0;
    /// Every tick of the send timer while the viewer is shown.
    virtual void sendTick();
    /// Lets go of the viewer's own sources before the board goes.
    virtual void dropOwnListeners() {}

    Ref<AnnotationTools> _tools;
    Ref<ViewerUpPanel> _upPanel;
    Ref<Lower> _bottomPanel;
    Ref<IconButton> _btnFullscreen;
    Ref<ToggleIconButton> _btnBack;
    Ref<DrawingBoard> _board;
    Ref<AnnotationExchange> _exchange;
    Ref<BusyRingMc> _indicator;
    Ref<Timer> _sendTick;
    Ref<ScreenshotMaker> _shotMaker;
    bool _drawEnable = true;

private:
    void onToolsChange();
    void lockContent(bool locked);
    bool isAboutThisFile(const Value& activity) const;
    bool namesShownVersion(const Value& activity) const;
};

} // namespace qb
