/*
 * Shows a picture or a paged document under a drawing board and carries the board's content from
 * page to page. The board exists only once loadCompleteHandler has run, so code that can be called
 * earlier tests _board. Page turns end in changeImage, which saves the old page, clears the board,
 * moves _currentFrame and lays out the new page's annotations. The user's own turns go through
 * turnTo, which also sends the page out; followPlaybackStatus and toFrame call changeImage
 * directly.
 */
#include "features/viewers/image/drawable_image.h"

#include "base/messenger.h"
#include "base/timer.h"
#include "features/transfers/screenshot_maker.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/controls/image_navigation_panel.h"
#include "features/viewers/controls/viewer_up_panel.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/save/annotated_frames.h"
#include "features/viewers/save/media_download.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "platform/input/gesture_event.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_control.h"
#include "ui/panels/down_panel.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

/// Over a picture that fills the screen the tools let it show through.
constexpr double FULL_SCREEN_PANEL_ALPHA = 0.6;

// Puts the same number of blanks on both sides: padded("1:1", 18) is 18 + 3 + 18 = 39 characters
// long.
std::string padded(const std::string& label, std::size_t blanks) {
    return std::string(blanks, ' ') + label + std::string(blanks, ' ');
}

// Built once, on the first call. The chosen entry's value goes unchanged to setImageSize, so it
// has to be a mode that Image::drawImage knows; with another one the picture keeps its scale.
const std::vector<ZoomItem>& zoomItems() {
    static const std::vector<ZoomItem> items{
        {ZoomConstants::FIT_TO_ACTUAL_SIZE, padded("1:1", 18), &IconAssets::ZOOM_ICON_BW},
        {ZoomConstants::FIT_TO_HEIGHT, padded("Fit to height", 9), &IconAssets::FIT_HEIGHT_ICON_BW},
        {ZoomConstants::FIT_TO_WIDTH, padded("Fit to width", 9), &IconAssets::FIT_WIDTH_ICON_BW}};
    return items;
}

} // namespace

DrawableImage::DrawableImage(Ref<File> media, Ref<Task> task) : DrawableViewer(std::move(media), std::move(task)) {}

DrawableImage::~DrawableImage() = default;

void DrawableImage::build() {
    buildAnnotations(data()->type == MediaType::PDF ? DrawTool::MARKER : DrawTool::HIGHLIGHTER,
                     AnnotationExchange::Kind::IMAGE);
    // What others send while the picture loads is kept for its page, which shows it once the board is there.
    _exchange->start();
    Image::build();
    // Set after Image::build, which gives the name "imageViewer".
    setName("drawableImage");
    buildBottomPanel();
    buildNavigation();
    // While another member leads, the pages, the zoom and the way back to the files are his alone.
    followContentLock();
}

void DrawableImage::buildNavigation() {
    _zoomControl = make<ZoomControl>();
    _zoomControl->setZoomValues(zoomItems());
    _zoomControl->setDropdownAlign(DropDownAlign::TOP_RIGHT);
    _zoomControl->on(ZoomItemSelectEvent::ITEM_SELECT, this, &DrawableImage::onZoomItem);
    _navigation = make<ImageNavigationPanel>();
    _navigation->btnPrev()->on(MouseEvent::CLICK, this, [this] {
        if (_currentFrame > 0)
            turnTo(_currentFrame - 1);
    });
    _navigation->btnNext()->on(MouseEvent::CLICK, this, [this] {
        if (static_cast<int>(_currentFrame) + 1 < pageCount())
            turnTo(_currentFrame + 1);
    });
    _navigation->btnNextDrawing()->on(MouseEvent::CLICK, this, [this] { goToMarkup(1); });
    _navigation->btnPrevDrawing()->on(MouseEvent::CLICK, this, [this] { goToMarkup(-1); });
    _navigation->on(ImageNavigationPanel::PAGE_TYPED, this, &DrawableImage::onPageTyped);
    // As long as nothing is loaded pageCount is 1, so the page navigation is left out until
    // loadCompleteHandler fills the panel again.
    fillBottomPanel();
}

// Lists the tools for the present view and page count, so it has to run again when either changes.
void DrawableImage::fillBottomPanel() {
    const bool fullScreen = view() == FULL_SCREEN;
    const bool navigator = pageCount() > 1;
    const Ref<DisplayObject> screen = fullScreen ? Ref<DisplayObject>(_btnBack) : Ref<DisplayObject>(_btnFullscreen);
    Panel::Tools tools;
    if (fullScreen)
        tools.push_back(make<Spacer>(ViewerUpPanel::FULL_SCREEN_MARGIN));
    tools.push_back(_zoomControl);
    tools.push_back(make<Spacer>());
    if (navigator) {
        _navigation->setTotalFrames(pageCount());
        tools.insert(tools.end(), {_navigation, make<Spacer>()});
    }
    tools.push_back(screen);
    if (fullScreen)
        tools.push_back(make<Spacer>(ViewerUpPanel::FULL_SCREEN_MARGIN));
    _bottomPanel->createElements(std::move(tools));
}

void DrawableImage::loadCompleteHandler() {
    // Must come first: it stores the page's real size in data(), which makeBoard reads below. Its
    // own call of draw happens while _board is still null, hence the sizeBoard and draw that
    // follow here.
    Image::loadCompleteHandler();
    // The board counts in the page's own pixels, whatever size the page is shown at.
    makeBoard(std::max(1u, data()->width), std::max(1u, data()->height));
    _board->on(GestureEvent::GESTURE_SWIPE, this, &DrawableImage::onSwipe);
    sizeBoard();
    // The document stands at its first page now; this brings it to _currentFrame and fills the
    // board. Nothing is saved, since the new board has not held a page yet.
    changeImage(_currentFrame, false);
    fillBottomPanel();
    draw();
    // activate starts the tick only when there is a board, so a viewer activated during the load
    // gets it here.
    if (_active)
        _sendTick->start();
    _exchange->sendReadyNotice();
}

// Stretches the board over the picture as shown, while its units stay page pixels: on a page 1000
// wide shown 500 wide, a stroke at x = 200 appears 100 from the left edge.
void DrawableImage::sizeBoard() {
    if (_board && image())
        _board->setSize(image()->width(), image()->height());
}

// The order matters: saveFrame runs while the board still holds the old page and _currentFrame
// still names it, and showAnnotations needs the new number. Before the board exists only the
// number is recorded, and loadCompleteHandler shows that page later.
void DrawableImage::changeImage(unsigned page, bool save) {
    if (!_board)
        return Image::changeImage(page, save);
    if (save)
        _exchange->saveFrame();
    _board->clear();
    _navigation->inputFrame()->setText(std::to_string(page + 1));
    Image::changeImage(page, save);
    dispatchEvent(EventType::CURRENT_FRAME_CHANGED);
    showAnnotations();
    colourPageNumber();
}

void DrawableImage::showAnnotations() {
    const int page = static_cast<int>(_currentFrame);
    // drawCurves adds to what the board holds, so the board must have been cleared before;
    // otherwise the strokes of two pages would mix.
    if (const auto strokes = data()->drawing.find(page); strokes != data()->drawing.end())
        _board->drawCurves(strokes->second);
    showNotesAndArrows(page);
    _exchange->frameShown();
}

// Colours the number again on each tick, because hasMarkup also counts strokes that are on the
// board but not yet in data().
void DrawableImage::sendTick() {
    DrawableViewer::sendTick();
    colourPageNumber();
}

void DrawableImage::annotationsChanged() {
    colourPageNumber();
}

// A page counts by having an entry in data(), whatever the entry holds. The board is asked for the
// shown page only, since it holds no other.
bool DrawableImage::hasMarkup(unsigned page) const {
    const int index = static_cast<int>(page);
    if (data()->drawing.contains(index) || data()->notes.contains(index) || data()->arrows.contains(index))
        return true;
    return page == _currentFrame && _board && !_board->drawing().empty();
}

void DrawableImage::colourPageNumber() {
    _navigation->inputFrame()->setTextColor(hasMarkup(_currentFrame) ? MARKED_PAGE : PLAIN_PAGE);
}

// An empty field changes nothing; any number is held within the pages.
void DrawableImage::onPageTyped() {
    const std::string typed = _navigation->inputFrame()->text();
    if (typed.empty() || !_board)
        return;
    // The field counts from 1, the pages from 0. With 12 pages "5" gives page 4, "0" gives -1 and
    // is raised to 0, and "99" gives 98 and is lowered to 11, after which the field reads "12". A
    // result that is not finite leads to the first page.
    const double number = Value(typed).toNumber();
    const int last = pageCount() - 1;
    const int page = std::clamp(std::isfinite(number) ? static_cast<int>(number) - 1 : 0, 0, last);
    _navigation->inputFrame()->setText(std::to_string(page + 1));
    if (static_cast<unsigned>(page) != _currentFrame)
        turnTo(static_cast<unsigned>(page));
}

// Starts at the neighbour of the shown page and turns to the first marked one. It does not wrap
// round: with no markup left in that direction nothing happens.
void DrawableImage::goToMarkup(int direction) {
    const int count = pageCount();
    for (int page = static_cast<int>(_currentFrame) + direction; page >= 0 && page < count; page += direction) {
        if (hasMarkup(static_cast<unsigned>(page)))
            return turnTo(static_cast<unsigned>(page));
    }
}

bool DrawableImage::picturePressable() const {
    return !_board || !_board->enabled();
}

// While a tool is active a swipe is a stroke. A picture wider than the view turns the page only from its edge, and
// the new page is shown from the edge it comes in at.
void DrawableImage::onSwipe(const GestureEvent& event) {
    if (_board->enabled() || event.offsetX == 0)
        return;
    const bool forward = event.offsetX < 0;
    const Ref<Sprite>& holder = imageCont();
    const double width = image()->width();
    const bool wide = width > _width;
    if (view() == NORMAL && wide) {
        // How much of the picture is still hidden on the side the swipe pulls in. For a picture
        // 1000 wide in a view of 600, a forward swipe at x = -380 finds 20 and turns the page; at
        // x = -300 it finds 100, more than SWIPE_EDGE, and does not.
        const double edge = forward ? holder->x() + width - _width : -holder->x();
        if (edge > SWIPE_EDGE)
            return;
    }
    if (forward && static_cast<int>(_currentFrame) + 1 < pageCount())
        turnTo(_currentFrame + 1);
    else if (!forward && _currentFrame > 0)
        turnTo(_currentFrame - 1);
    else
        return;
    if (wide)
        holder->setX(forward ? 0 : _width - width);
}

// For the user's own turns. followPlaybackStatus must not use it, or a page just received would be
// sent out again.
void DrawableImage::turnTo(unsigned page) {
    changeImage(page);
    _exchange->sendPlaybackStatus();
}

Value DrawableImage::playbackStatus() const {
    return Value::record({{"frame", _currentFrame}});
}

void DrawableImage::followPlaybackStatus(const Value& status) {
    const int page = status["frame"].toInt();
    if (_board && page >= 0 && page < pageCount() && static_cast<unsigned>(page) != _currentFrame)
        changeImage(static_cast<unsigned>(page));
}

void DrawableImage::reportLeaderView() {
    if (!image())
        return;
    // The scale goes before the position, because applying a scale moves the picture and would
    // undo a place taken first.
    reportLeaderAction("scale", image()->scaleX());
    reportPosition();
}

// Image calls this after a wheel or pinch step but not from setZoom, so a scale taken from the
// leader is not reported again.
void DrawableImage::zoomed() {
    reportLeaderAction("scale", zoom());
}

void DrawableImage::toFrame(int frame) {
    if (frame < 0 || frame >= pageCount())
        return;
    changeImage(static_cast<unsigned>(frame));
}

void DrawableImage::downloadFile() {
    MediaDownload::start(parentTask(), data());
}

void DrawableImage::saveDrawing(bool withNotes) {
    if (!_board)
        return;
    // Saved first, so that strokes still only on the board count among the pages to shoot. With no
    // such page the method leaves before it has changed anything that onSaveEnd would have to
    // undo.
    _exchange->saveFrame();
    const std::vector<int> pages = annotatedFramesToShoot(*data(), withNotes, pageCount());
    if (pages.empty())
        return;
    if (!withNotes)
        _board->hideTools();
    _board->setNotesBare(true);
    _pageBeforeSave = _currentFrame;
    // The first page to shoot is already on the board, so its notes are opened here, at once and
    // not over an animation.
    if (static_cast<int>(_currentFrame) == pages.front())
        _board->openAllTools(false);
    makeShotMaker().createAndSaveDocument(imageCont(), *this, pages, std::nullopt, parentTask()->name());
}

void DrawableImage::onSaveEnd() {
    if (!_board)
        return;
    _board->closeAllTools(false);
    _board->showTools();
    _board->setNotesBare(false);
    if (_currentFrame != _pageBeforeSave)
        changeImage(_pageBeforeSave);
}

void DrawableImage::onZoomItem(const ZoomItem& item) {
    setImageSize(item.value);
    reportLeaderAction("zoom", item.value);
}

// Only the shown viewer answers; the picture keeps its zoom across the change.
void DrawableImage::onFullScreenRequest(const Value& request) {
    if (!takesViewRequest(request))
        return;
    // Taken before the switch, since the fitting below can overwrite it.
    const double scale = image() ? image()->scaleX() : 1;
    switchScreen(request);
    _bottomPanel->setBackgroundAlpha(view() == FULL_SCREEN ? FULL_SCREEN_PANEL_ALPHA : 1);
    // Fitted to the new view first, so that it does not keep the other view's place.
    drawImage();
    if (image()) {
        image()->setScaleX(scale);
        image()->setScaleY(scale);
    }
    _upPanel->fill(view() == FULL_SCREEN);
    fillBottomPanel();
    draw();
    reportLeaderView();
}

// A leader takes the members out of full screen with him.
void DrawableImage::goUp() {
    if (view() == FULL_SCREEN)
        reportLeaderAction("switchView", view());
    DrawableViewer::goUp();
}

// Repeated calls are ignored, which keeps the listeners and the tick paired with deactivate.
// Image::remove calls deactivate, so they also end with the viewer.
void DrawableImage::activate() {
    if (_active)
        return;
    _active = true;
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, this, &DrawableImage::onFullScreenRequest);
    followLeaderView(true);
    if (_board)
        _sendTick->start();
}

void DrawableImage::deactivate() {
    if (!_active)
        return;
    _active = false;
    Messenger::removeEventListener(EventType::GO_TO_FULLSCREEN, this);
    followLeaderView(false);
    if (_board)
        stopSending();
}

void DrawableImage::draw() {
    Image::draw();
    // draw can be called before build has made the bottom panel.
    if (!_bottomPanel)
        return;
    sizeBoard();
    // A picture that could not be loaded has no zoom to show.
    if (errorText())
        _zoomControl->clearZoom();
    else
        _zoomControl->setZoom(zoom());
    placePanels();
}

} // namespace qb
