#pragma once

#include "features/transfers/i_screen_shot_frames.h"
#include "features/viewers/drawable_viewer.h"
#include "features/viewers/image/image.h"
#include "ui/core/app_colors.h"

namespace qb {

class DownPanel;
class GestureEvent;
class ImageNavigationPanel;
class ZoomControl;
struct ZoomItem;

/// The viewer of pictures and documents on the file page: lays a drawing board over the page that keeps the strokes,
/// notes and arrows of every page, offers the drawing tools above and the zoom and page navigation below, and turns
/// pages by button, by number and from markup to markup.
class DrawableImage : public DrawableViewer<Image, DownPanel>, public IScreenShotFrames {
public:
    static constexpr Color MARKED_PAGE = AppColors::WARNING;
    static constexpr Color PLAIN_PAGE = AppColors::GRAY_8;
    /// A picture wider than the view turns its page by a swipe only this close to its edge.
    static constexpr double SWIPE_EDGE = 50;

    DrawableImage(Ref<File> media, Ref<Task> task);
    ~DrawableImage() override;

    /// Shows the page, saving the shown one first.
    void toFrame(int frame) override;
    int currentFrame() const override { return Image::currentFrame(); }
    void activate() override;
    void deactivate() override;

    void annotationsChanged() override;
    Value playbackStatus() const override;
    void followPlaybackStatus(const Value& status) override;
    void reportLeaderView() override;
    const Ref<ImageNavigationPanel>& navigation() const { return _navigation; }
    const Ref<ZoomControl>& zoomControl() const { return _zoomControl; }
    /// Whether the media keeps strokes, notes or arrows for the page, or the board holds a stroke of it.
    bool hasMarkup(unsigned page) const;
    /// Shoots every annotated page into one document, and shows the page of the start again after.
    void saveDrawing(bool withNotes) override;

protected:
    void build() override;
    void draw() override;
    void loadCompleteHandler() override;
    void changeImage(unsigned page, bool save = true) override;
    bool picturePressable() const override;
    void zoomed() override;
    void goUp() override;
    void fillBottomPanel() override;
    void onSaveEnd() override;
    void downloadFile() override;
    const Ref<Sprite>& pictureHolder() const override { return imageCont(); }
    bool followsLeaderView() const override { return image() != nullptr; }
    void takeLeaderScale(double scale) override { setZoom(scale); }
    void takeLeaderPlace(Point place) override { moveTo(place); }
    void sendTick() override;

private:
    void buildNavigation();
    void onFullScreenRequest(const Value& request);
    void onSwipe(const GestureEvent& event);
    void sizeBoard();
    void showAnnotations();
    void colourPageNumber();
    void onPageTyped();
    void goToMarkup(int direction);
    /// A page that the user turned to goes to the conference's members when he leads it.
    void turnTo(unsigned page);
    void onZoomItem(const ZoomItem& item);

    Ref<ZoomControl> _zoomControl;
    Ref<ImageNavigationPanel> _navigation;
    unsigned _pageBeforeSave = 0;
};

} // namespace qb
