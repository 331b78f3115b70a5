/*
 * Loads a picture or a paged document, fits it into the view and lets the user zoom, drag and pan
 * it. The scale sits on _image and the place on _imageCont. _fitMode decides where the scale comes
 * from: drawImage computes it for the fit modes and leaves it alone once applyScale has set
 * "customSize". keepInView and centre then correct the place, the first on an axis where the
 * picture is larger than the view, the second where it is smaller. Until the load completes _image
 * is null, so methods that can run earlier test it.
 */
#include "features/viewers/image/image.h"

#include "base/event.h"
#include "base/messenger.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/viewers/video/preloader.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "platform/display/stage.h"
#include "platform/input/gesture_event.h"
#include "platform/input/mouse_event.h"
#include "platform/media/loader.h"
#include "platform/media/paged_document.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr double ERROR_FONT_SIZE = 11;
constexpr double MIN_WIDTH = 400;
constexpr double BUSY_RING = 15;
constexpr double FINE_STEP = 0.1;
constexpr double COARSE_STEP = 0.2;
// How far above the exact middle a fitting picture is placed in the normal view.
constexpr double CENTRE_RAISE = 30;
// Slack for comparing scales: tenths are not exact in binary, so a scale meant to equal 1 or a
// limit can miss it by a hair.
constexpr double STEP_EPSILON = 1e-9;

} // namespace

// The default size is taken as a pair: one known side mixed with one default side would give a
// wrong aspect.
Image::Image(Ref<File> media, Ref<Task> task)
    : MediaView(std::move(media), std::move(task)),
      _naturalWidth(data()->width > 0 && data()->height > 0 ? data()->width : DEFAULT_WIDTH),
      _naturalHeight(data()->width > 0 && data()->height > 0 ? data()->height : DEFAULT_HEIGHT) {}

Image::~Image() = default;

void Image::build() {
    setName("imageViewer");
    addBackground();
    // Lies below the picture and spans the view (see draw), so that wheel and pinch also work
    // beside the picture.
    _catcher = add<Sprite>();
    _imageCont = add<Sprite>();
    _imageCont->setName("imageCont");
    _busyRing = add<BusyRingMc>(BUSY_RING);
    _busyRing->play();
    _preloader = addChild(make<Preloader>());
    blockInterface(true);
    _loader = make<Loader>();
    // Both outcomes are listened for before load is called, so that neither can be missed.
    _loader->on(Event::COMPLETE, this, &Image::loadCompleteHandler);
    _loader->on(Loader::IO_ERROR, this, &Image::onLoadFailed);
    _loader->load(data()->url);
    setSize(_naturalWidth, _naturalHeight);
}

Ref<PagedDocument> Image::document() const {
    return _image ? _image.as<PagedDocument>() : nullptr;
}

// 1 for a plain picture, and also as long as nothing is loaded.
int Image::pageCount() const {
    const Ref<PagedDocument> pages = document();
    return pages ? pages->pageCount() : 1;
}

// Only pictures and pages come from the loader; anything else fails to load and is never run.
void Image::loadCompleteHandler() {
    endLoading();
    _image = _loader->content();
    // Read before drawImage scales the picture, so this is its own size. It is held to at least 1
    // because the aspect and the scales divide by it.
    _naturalWidth = std::max(1.0, _image->width());
    _naturalHeight = std::max(1.0, _image->height());
    data()->width = static_cast<unsigned>(std::lround(_naturalWidth));
    data()->height = static_cast<unsigned>(std::lround(_naturalHeight));
    if (const Ref<PagedDocument> pages = document()) {
        pages->setPage(0);
        data()->frames = pages->pageCount();
    }
    _imageCont->addChild(_image);
    _imageCont->setDoubleClickEnabled(true);
    chooseFitMode();
    drawImage();
    draw();
    setClipRect(Rect{0, 0, _width, _height});
    _imageCont->on(MouseEvent::MOUSE_WHEEL, this, &Image::onWheel);
    _catcher->on(MouseEvent::MOUSE_WHEEL, this, &Image::onWheel);
    _imageCont->on(MouseEvent::MOUSE_DOWN, this, &Image::onPress);
    _imageCont->on(GestureEvent::GESTURE_ZOOM, this, &Image::onPinch);
    _catcher->on(GestureEvent::GESTURE_ZOOM, this, &Image::onPinch);
    _imageCont->on(GestureEvent::GESTURE_PAN, this, &Image::onPan);
    _imageCont->on(MouseEvent::DOUBLE_CLICK, this, &Image::onDoubleClick);
    blockInterface(false);
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

void Image::onLoadFailed() {
    endLoading();
    _errorText = add<TextField>("ArialE", ERROR_FONT_SIZE, AppColors::TEXT);
    _errorText->setName("errorText");
    _errorText->setText(NOT_FOUND);
    draw();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

// Runs after success, after failure and again from remove, so each step has to bear being
// repeated.
void Image::endLoading() {
    _busyRing->stop();
    _busyRing->removeFromParent();
    _preloader->removeFromParent();
}

// The height left above the bottom panel. While _visibleHeight is not larger than the panel, the
// natural height stands in, so the result stays positive.
double Image::roomHeight() const {
    return _visibleHeight > BOTTOM_PANEL_HEIGHT ? _visibleHeight - BOTTOM_PANEL_HEIGHT : _naturalHeight;
}

void Image::chooseFitMode() {
    const double aspect = _naturalWidth / _naturalHeight;
    // In the normal view this is _visibleHeight - 50 once that height exceeds the panel. With 650
    // visible and a width of 1000 the limit is 1000 / 600 = 1.67: a 600 x 800 page (0.75) is
    // fitted to the height, a 2000 x 1000 picture (2.0) to the width. Without positive room the
    // width is used, which also avoids dividing by zero.
    const double room = (_view == NORMAL ? roomHeight() : _height) + (_view == NORMAL ? BOTTOM_PANEL_HEIGHT : 0) - 50;
    _fitMode = room > 0 && aspect < _width / room ? "fitToHeight" : "fitToWidth";
}

void Image::setImageSize(const std::string& mode) {
    _fitMode = mode;
    drawImage();
    draw();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

// Sets scale and place from _fitMode; with "customSize" it returns and leaves both. Callers run
// draw afterwards, where keepInView and centre may still shift the picture.
void Image::drawImage() {
    if (!_image)
        return;
    const double aspect = _naturalWidth / _naturalHeight;
    const bool normal = _view == NORMAL;
    const double room = normal ? roomHeight() : _height;
    double width = _image->width();
    double height = _image->height();
    if (_fitMode == "fitToActual") {
        width = _naturalWidth;
        height = _naturalHeight;
    } else if (_fitMode == "fitToHeight") {
        height = room;
        width = aspect * height;
        // In the normal view a fit to the height may not run over the sides. With a view 800 wide
        // and room for 600, a 1600 x 900 picture would become 1067 x 600, so it is cut back to 800
        // x 450, scale 0.5. In full screen it may be wider than the view.
        if (normal && width > _width) {
            width = _width;
            height = width / aspect;
        }
    } else if (_fitMode == "fitToWidth") {
        width = _width;
        height = width / aspect;
    } else {
        return;
    }
    _image->setScaleX(width / _naturalWidth);
    _image->setScaleY(height / _naturalHeight);
    // The picture at its own size is seen from its middle; the fitted ones are seen from their top.
    const bool actual = _fitMode == "fitToActual";
    const double y = actual ? std::round((room - height) / 2) : height < room ? std::floor((room - height) / 2) : 0;
    _imageCont->setPosition(std::round((_width - width) / 2), y);
}

double Image::zoom() const {
    return _image ? _image->scaleX() : 1;
}

// The step is finer below the natural size; a step past the limits is refused, not cut short.
bool Image::zoomStep(bool in) {
    if (!_image)
        return false;
    const double scale = _image->scaleX();
    const double step = scale < 1 - STEP_EPSILON ? FINE_STEP : COARSE_STEP;
    // Rounded to thousandths, so that errors do not pile up over many steps. Steps are not
    // symmetric around 1: from 1.0 a step out leads to 0.8, while from 0.8 two steps in lead
    // through 0.9 back to 1.0.
    const double next = std::round((scale + (in ? step : -step)) * 1000) / 1000;
    if (next < MIN_SCALE - STEP_EPSILON || next > MAX_SCALE + STEP_EPSILON)
        return false;
    // Checked only when zooming in, so a picture already past the limit can still be made smaller.
    if (in && std::max(data()->width, data()->height) * next > MAX_PIXELS)
        return false;
    applyScale(next);
    return true;
}

// The point of the picture at the middle of the view stays there.
void Image::applyScale(double scale) {
    const Point middle{_width / 2, (_view == NORMAL ? roomHeight() : _height) / 2};
    const Point kept = _image->globalToLocal(localToGlobal(middle));
    _image->setScaleX(scale);
    _image->setScaleY(scale);
    _fitMode = "customSize";
    const Point now = _image->globalToLocal(localToGlobal(middle));
    // The difference is in the picture's own pixels, hence the factor. Going from scale 1 to 2
    // with the middle at (400, 300) and the holder at (0, 0), the middle falls on (200, 150)
    // instead of (400, 300), so the holder moves by (-400, -300). The two calls below may move it
    // again at the picture's limits.
    _imageCont->setPosition(_imageCont->x() + (now.x - kept.x) * scale, _imageCont->y() + (now.y - kept.y) * scale);
    keepInView();
    centre();
}

void Image::onWheel(MouseEvent& event) {
    event.stopPropagation();
    // A drag sets the place from where it started, so a zoom in between would be overwritten by
    // its next move.
    if (_dragging || _panning)
        return;
    if (ConferenceLeaderActivityManager::isContentLocked()) {
        Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW);
        return;
    }
    if (!zoomStep(event.delta > 0))
        return;
    zoomed();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

void Image::setZoom(double scale) {
    // Written as a negated range so that a scale that is not a number is refused too. Neither
    // zoomed nor an event follows, so a scale taken from the leader is not passed on.
    if (!_image || !(scale >= MIN_SCALE - STEP_EPSILON && scale <= MAX_SCALE + STEP_EPSILON))
        return;
    applyScale(scale);
    draw();
}

// Takes a place from outside and corrects it: an axis on which the picture fits is centred,
// whatever was asked for.
void Image::moveTo(Point at) {
    if (!_image || !std::isfinite(at.x) || !std::isfinite(at.y))
        return;
    _imageCont->setPosition(at.x, at.y);
    keepInView();
    centre();
}

void Image::keepInView() {
    if (!_image)
        return;
    const double width = _image->width();
    const double height = _image->height();
    const double room = _view == NORMAL ? roomHeight() : _height;
    // A picture 1200 wide in a view of 800 may stand between x = -400 and 0, so no gap opens at
    // either side. The test also keeps the lower bound of clamp below the upper one.
    if (width > _width)
        _imageCont->setX(std::clamp(_imageCont->x(), _width - width, 0.0));
    if (height > room)
        _imageCont->setY(std::clamp(_imageCont->y(), room - height, 0.0));
}

void Image::centre() {
    if (!_image)
        return;
    if (_width > _image->width())
        _imageCont->setX(std::round((_width - _image->width()) / 2));
    const double room = _view == NORMAL ? roomHeight() : _height;
    // With room for 600, a picture 450 high lands at 75 - 30 = 45. One 580 high would land at 10 -
    // 30 = -20, which the last step raises to 0.
    if (room > _image->height())
        _imageCont->setY(std::round((room - _image->height()) / 2) - (_view == NORMAL ? CENTRE_RAISE : 0));
    if (_imageCont->y() < 0 && room > _image->height())
        _imageCont->setY(0);
}

bool Image::pictureOverflows() const {
    const double room = _view == NORMAL ? roomHeight() : _height;
    return _image && (_image->width() > _width || _image->height() > room);
}

// A press on a note is the note's; a picture that fits has nowhere to go.
void Image::onPress(const MouseEvent& event) {
    if (ConferenceLeaderActivityManager::isContentLocked() || !picturePressable() || !pictureOverflows() ||
        pressIsOnNote(event.target<DisplayObject>()))
        return;
    _dragging = true;
    const Point start{Stage::instance().mouseX(), Stage::instance().mouseY()};
    const Point from{_imageCont->x(), _imageCont->y()};
    // Listens on the stage, so the drag goes on when the pointer leaves the picture. Each move
    // counts from the start of the press, so being held at an edge does not shift the picture
    // against the pointer afterwards.
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, [this, start, from] {
        _imageCont->setPosition(from.x + Stage::instance().mouseX() - start.x,
                                from.y + Stage::instance().mouseY() - start.y);
        keepInView();
    });
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &Image::onRelease);
}

// The viewer switches on the request, and the workplace's blocker follows it. A double click on a note selects its
// words instead.
void Image::onDoubleClick(const MouseEvent& event) {
    if (pressIsOnNote(event.target<DisplayObject>()))
        return;
    // The second press of the double click may have begun a drag; it ends before the view
    // switches.
    onRelease();
    Messenger::dispatchEvent(EventType::GO_TO_FULLSCREEN, Value::record({{"value", _view}}));
}

// Also called when no drag is running, to be sure that the stage listeners are gone; dragEnded
// follows only a real drag.
void Image::onRelease() {
    const bool dragged = std::exchange(_dragging, false);
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    if (dragged)
        dragEnded();
}

// The limit on the picture's size counts the step, so a picture already past it can still be pinched smaller.
void Image::onPinch(const GestureEvent& event) {
    if (!_image || !picturePressable())
        return;
    // A press that came before the pinch may have begun a drag, which would fight with the new
    // scale.
    onRelease();
    const double scale = _image->scaleX();
    // The event carries a factor on the present scale, not a scale: 1.5 and a factor of 1.1 give
    // 1.65.
    const double next = scale * event.scaleX;
    if (next < MIN_SCALE - STEP_EPSILON || next > MAX_SCALE + STEP_EPSILON)
        return;
    if (std::max(data()->width, data()->height) * event.scaleX > MAX_PIXELS)
        return;
    applyScale(next);
    zoomed();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

// Each step moves the picture along an axis on which it is larger than the view, and stays inside it.
void Image::onPan(const GestureEvent& event) {
    if (ConferenceLeaderActivityManager::isContentLocked() || !pictureOverflows() ||
        pressIsOnNote(event.target<DisplayObject>()))
        return;
    _panning = true;
    // Each step restarts the wait, so endPan runs once no step has come for PAN_TIMEOUT_MS. Until
    // then onWheel does nothing.
    _panEnd.cancel();
    _panEnd = delay(PAN_TIMEOUT_MS, {this, &Image::endPan});
    const double room = _view == NORMAL ? roomHeight() : _height;
    if (_image->width() > _width)
        _imageCont->setX(
            std::clamp(_imageCont->x() + event.offsetX * PAN_FACTOR, -std::abs(_width - _image->width()), 0.0));
    if (_image->height() > room)
        _imageCont->setY(
            std::clamp(_imageCont->y() + event.offsetY * PAN_FACTOR, -std::abs(room - _image->height()), 0.0));
}

void Image::endPan() {
    _panning = false;
    // Read before onRelease clears it. onRelease already calls dragEnded for a drag, so this way
    // it is called once in either case.
    const bool dragged = _dragging;
    onRelease();
    if (!dragged)
        dragEnded();
}

// Does not check the range; callers do. Before the load only the number is kept. The second
// argument has no use here, but DrawableImage saves the old page by it.
void Image::changeImage(unsigned page, bool) {
    _currentFrame = page;
    if (const Ref<PagedDocument> pages = document())
        pages->setPage(static_cast<int>(page));
}

void Image::setVisibleHeight(double height) {
    if (height == _visibleHeight)
        return;
    _visibleHeight = height;
    // A scale set by zooming survives a new height. A fit mode is chosen anew, even one that was
    // picked through setImageSize.
    if (_fitMode != "customSize")
        chooseFitMode();
    drawImage();
    draw();
}

void Image::setCurrentBottom(double bottom) {
    _currentBottom = bottom;
    draw();
}

void Image::draw() {
    if (!fitRoom(MIN_WIDTH))
        return;
    const double room = _view == NORMAL ? roomHeight() : _height;
    _preloader->setPosition(std::round((_width - _preloader->width()) / 2),
                            std::round((room - _preloader->height()) / 2));
    _busyRing->setPosition(std::round((_width - BUSY_RING) / 2), std::round((_height - BUSY_RING) / 2));
    if (_errorText)
        _errorText->setPosition(std::round((_width - _errorText->width()) / 2),
                                std::round((room - _errorText->height()) / 2));
    // An invisible fill, redrawn to the present size, gives the catcher its area.
    _catcher->graphics().clear().beginFill(0, 0).drawRect(0, 0, _width, _height);
    // The clip follows the size in the normal view only; in full screen it has to stay off, as
    // enteringFullScreen left it.
    if (_view == NORMAL && _image)
        setClipRect(Rect{0, 0, _width, _height});
    keepInView();
    centre();
}

// Over the whole screen the picture is not cut to its place on the page.
void Image::enteringFullScreen() {
    setClipRect(std::nullopt);
}

// Chooses the fit for the normal view's room and ends a drag begun in full screen. It does not
// apply the fit; that is left to the next drawImage.
void Image::backInPlace() {
    chooseFitMode();
    onRelease();
}

void Image::fillStage() {
    // The base call comes first, because the fit below is computed from _width and _height.
    MediaView::fillStage();
    drawImage();
    draw();
}

void Image::remove() {
    deactivate();
    // Detached before close, so that no late result reaches a viewer that is being taken down.
    _loader->off(this);
    _loader->close();
    endLoading();
    if (_view == FULL_SCREEN)
        switchToNormal();
    // Takes the listeners off the stage, which outlives this viewer.
    onRelease();
    _imageCont->off(this);
    _catcher->off(this);
}

} // namespace qb
