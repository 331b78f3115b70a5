#include "features/viewers/image/drawable_image.h"

#include "base/event.h"
#include "base/messenger.h"
#include "base/numbers.h"
#include "base/timer.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/files/file_page_events.h"
#include "features/transfers/screenshot_maker.h"
#include "features/viewers/annotation_exchange.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/controls/image_navigation_panel.h"
#include "features/viewers/controls/viewer_up_panel.h"
#include "features/viewers/drawing/arrow_tool.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/drawing_board_event.h"
#include "features/viewers/save/annotated_frames.h"
#include "features/viewers/save/media_download.h"
#include "features/viewers/save/save_file_pop_up.h"
#include "features/viewers/save/save_file_pop_up_event.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/file.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/settings/stage_settings.h"
#include "platform/input/gesture_event.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_control.h"
#include "ui/panels/down_panel.h"
#include "ui/windows/window_manager.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr double PANEL_HEIGHT = 62;
/// Over a picture that fills the screen the tools let it show through.
constexpr double FULL_SCREEN_PANEL_ALPHA = 0.6;
constexpr double INDICATOR_SIZE = 15;
constexpr double INDICATOR_PLACE = 10;

std::string padded(const std::string& label, std::size_t blanks) {
    return std::string(blanks, ' ') + label + std::string(blanks, ' ');
}

const std::vector<ZoomItem>& zoomItems() {
    static const std::vector<ZoomItem> items{{ZoomConstants::FIT_TO_ACTUAL_SIZE, padded("1:1", 18)},
                                             {ZoomConstants::FIT_TO_HEIGHT, padded("Fit to height", 9)},
                                             {ZoomConstants::FIT_TO_WIDTH, padded("Fit to width", 9)}};
    return items;
}

} // namespace

DrawableImage::DrawableImage(Ref<File> media, Ref<Task> task) : Image(std::move(media), std::move(task)) {}

DrawableImage::~DrawableImage() = default;

void DrawableImage::build() {
    _tools = make<AnnotationTools>(data()->type == MediaType::PDF ? DrawingBoard::MARKER : DrawingBoard::HIGHLIGHTER);
    _tools->on(Event::CHANGE, this, &DrawableImage::onToolsChange);
    _tools->btnUndo()->on(MouseEvent::CLICK, this, &DrawableImage::undoOwn);
    _tools->btnClear()->on(MouseEvent::CLICK, this, &DrawableImage::clearOwn);
    _upPanel = make<ViewerUpPanel>(parentTask(), _tools);
    _upPanel->btnUp()->on(MouseEvent::CLICK, this, &DrawableImage::goUp);
    _upPanel->btnDownload()->on(MouseEvent::CLICK, this, &DrawableImage::openSavePopUp);
    if (const Ref<IconButton>& trash = _upPanel->btnTrash())
        trash->on(MouseEvent::CLICK, this,
                  [this] { Messenger::dispatchEvent(FilePageEvents::DELETE_ITEM, parentTask()); });
    _sendTick = make<Timer>(SEND_TICK_MS);
    _sendTick->on(TimerEvent::TIMER, this, &DrawableImage::sendTick);
    _exchange = make<AnnotationExchange>(*this, AnnotationExchange::Kind::IMAGE);
    for (const auto done :
         {AnnotationExchange::SEND_DRAWING, AnnotationExchange::ADD_NOTE, AnnotationExchange::ADD_ARROW})
        _exchange->on(done, this, [this] { dispatchEvent(EventType::SEND_DRAWING); });
    _indicator = make<BusyRingMc>(INDICATOR_SIZE);
    _indicator->setPosition(INDICATOR_PLACE, INDICATOR_PLACE);
    Image::build();
    setName("drawableImage");
    buildBottomPanel();
    Messenger::addEventListener(ConferenceEvent::LOCK_CONTENT, this, &DrawableImage::lockContent);
    lockContent(ConferenceLeaderActivityManager::isContentLocked());
}

// While another member leads, the pages, the zoom and the way back to the files are his alone.
void DrawableImage::lockContent(bool locked) {
    _upPanel->setLockContent(locked);
    _bottomPanel->setLockContent(locked);
}

void DrawableImage::buildBottomPanel() {
    _bottomPanel = add<DownPanel>();
    _bottomPanel->setBackgroundAlpha(1);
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
    _btnFullscreen = make<IconButton>(IconAssets::FULLSCREEN_BW, IconAssets::FULLSCREEN_COLOR);
    _btnFullscreen->setToolTip("Fullscreen");
    _btnFullscreen->setName("btnFullscreen");
    _btnFullscreen->enableForConference = true;
    _btnFullscreen->on(MouseEvent::CLICK, this, &DrawableImage::askFullScreen);
    _btnBack = make<ToggleIconButton>(IconAssets::NORMAL_SCREEN_BW, IconAssets::NORMAL_SCREEN_COLOR);
    _btnBack->setToolTip("Normal screen");
    _btnBack->setName("btnBack");
    _btnBack->enableForConference = true;
    _btnBack->on(Event::CHANGE, this, &DrawableImage::askFullScreen);
    fillBottomPanel();
}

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

void DrawableImage::blockInterface(bool blocked) {
    _tools->setBlocked(blocked);
}

Ref<DisplayObject> DrawableImage::upPanel() {
    return _upPanel;
}

void DrawableImage::setDrawEnable(bool enable) {
    _drawEnable = enable;
    applyTools();
}

void DrawableImage::loadCompleteHandler() {
    Image::loadCompleteHandler();
    makeBoard();
    changeImage(_currentFrame, false);
    fillBottomPanel();
    draw();
    if (_active)
        _sendTick->start();
    _exchange->sendReadyNotice();
}

// The board counts in the page's own pixels, whatever size the page is shown at.
void DrawableImage::makeBoard() {
    _board = make<DrawingBoard>(std::max(1u, data()->width), std::max(1u, data()->height), 0x000000, 0);
    _board->setName("board");
    _board->openFileDate = NOT_A_NUMBER;
    _board->on(DrawingBoardEvent::DISABLE_ACTIVE, this, [this] { _tools->dropPlacingTools(); });
    _board->on(GestureEvent::GESTURE_SWIPE, this, &DrawableImage::onSwipe);
    imageCont()->addChild(_board);
    sizeBoard();
    applyTools();
    _exchange->attach(_board);
    _exchange->start();
}

void DrawableImage::sizeBoard() {
    if (_board && image())
        _board->setSize(image()->width(), image()->height());
}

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
    if (const auto strokes = data()->drawing.find(page); strokes != data()->drawing.end())
        _board->drawCurves(strokes->second);
    if (const auto notes = data()->notes.find(page); notes != data()->notes.end())
        for (const Ref<Note>& note : notes->second) {
            const Ref<NoteTool> tool = _board->addNote(note);
            // A page being shot shows its notes open.
            if (_shotMaker && _shotMaker->running())
                tool->open(false);
            else
                tool->close(false);
            _exchange->applyRights(*tool);
        }
    if (const auto arrows = data()->arrows.find(page); arrows != data()->arrows.end())
        for (const Ref<ArrowItemVO>& arrow : arrows->second)
            _exchange->applyRights(*_board->addArrow(arrow));
    _exchange->frameShown();
}

void DrawableImage::sendTick() {
    _exchange->tick();
    colourPageNumber();
}

Id DrawableImage::taskId() const {
    return parentTask()->id;
}

Id DrawableImage::projectId() const {
    const Ref<Project> project = parentTask()->project.lock();
    return project ? project->id : 0;
}

std::string DrawableImage::role() const {
    return std::string(wireWord(parentTask()->role));
}

void DrawableImage::annotationsChanged() {
    colourPageNumber();
}

void DrawableImage::showTransfer(bool waiting) {
    _indicator->showIn(*this, waiting);
}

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
    const double number = Value(typed).toNumber();
    const int last = pageCount() - 1;
    const int page = std::clamp(std::isfinite(number) ? static_cast<int>(number) - 1 : 0, 0, last);
    _navigation->inputFrame()->setText(std::to_string(page + 1));
    if (static_cast<unsigned>(page) != _currentFrame)
        turnTo(static_cast<unsigned>(page));
}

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

void DrawableImage::reportLeaderAction(const char* action, Value value) const {
    Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY,
                             Value::record({{"type", "leaderActivityNotifier"},
                                            {"itemType", "task"},
                                            {"itemID", parentTask()->id},
                                            {"action", action},
                                            {"value", std::move(value)}}));
}

void DrawableImage::reportPosition() const {
    reportLeaderAction("move", Value::record({{"imageX", imageCont()->x()}, {"imageY", imageCont()->y()}}));
}

void DrawableImage::reportLeaderView() {
    if (!image())
        return;
    reportLeaderAction("scale", image()->scaleX());
    reportPosition();
}

void DrawableImage::zoomed() {
    reportLeaderAction("scale", zoom());
}

void DrawableImage::dragEnded() {
    reportPosition();
}

bool DrawableImage::isAboutThisFile(const Value& activity) const {
    return image() && activity["itemID"].toId() == parentTask()->id;
}

void DrawableImage::onLeaderZoom(const Value& activity) {
    if (isAboutThisFile(activity))
        setImageSize(activity["value"].text());
}

void DrawableImage::onLeaderScale(const Value& activity) {
    if (isAboutThisFile(activity))
        setZoom(activity["value"].toNumber());
}

void DrawableImage::onLeaderMove(const Value& activity) {
    const Value& place = activity["value"];
    if (isAboutThisFile(activity))
        moveTo({place["imageX"].toNumber(), place["imageY"].toNumber()});
}

void DrawableImage::toFrame(int frame) {
    if (frame < 0 || frame >= pageCount())
        return;
    changeImage(static_cast<unsigned>(frame));
}

void DrawableImage::openSavePopUp() {
    const auto popUp = make<SaveFilePopUp>();
    popUp->on(SaveFilePopUpEvent::DOWNLOAD_FILE, this, [this] { MediaDownload::start(parentTask(), data()); });
    popUp->on(SaveFilePopUpEvent::SAVE_DRAWING, this, [this] { saveDrawing(false); });
    popUp->on(SaveFilePopUpEvent::SAVE_DRAWING_AND_TEXT, this, [this] { saveDrawing(true); });
    WindowManager::createWindow(popUp);
}

void DrawableImage::saveDrawing(bool withNotes) {
    if (!_board)
        return;
    _exchange->saveFrame();
    const std::vector<int> pages = annotatedFramesToShoot(*data(), withNotes, pageCount());
    if (pages.empty())
        return;
    if (!withNotes)
        _board->hideTools();
    _pageBeforeSave = _currentFrame;
    if (static_cast<int>(_currentFrame) == pages.front())
        _board->openAllTools(false);
    if (!_shotMaker) {
        _shotMaker = make<ScreenshotMaker>();
        _shotMaker->on(ScreenshotMaker::COMPLETE, this, &DrawableImage::onSaveEnd);
        _shotMaker->on(ScreenshotMaker::CANCEL, this, &DrawableImage::onSaveEnd);
    }
    _shotMaker->createAndSaveDocument(imageCont(), *this, pages, std::nullopt, parentTask()->name());
}

void DrawableImage::onSaveEnd() {
    if (!_board)
        return;
    _board->closeAllTools(false);
    _board->showTools();
    if (_currentFrame != _pageBeforeSave)
        changeImage(_pageBeforeSave);
}

void DrawableImage::onZoomItem(const ZoomItem& item) {
    setImageSize(item.value);
    reportLeaderAction("zoom", item.value);
}

void DrawableImage::onToolsChange() {
    _upPanel->fill(view() == FULL_SCREEN);
    applyTools();
}

void DrawableImage::applyTools() {
    if (_board)
        _tools->applyTo(*_board, _drawEnable);
}

bool DrawableImage::pressIsOnNote(const DisplayObject* target) const {
    return _board && _board->isOnNote(target);
}

void DrawableImage::undoOwn() {
    _exchange->undoOwn();
}

void DrawableImage::clearOwn() {
    _exchange->clearOwn();
}

void DrawableImage::askFullScreen() {
    Messenger::dispatchEvent(EventType::GO_TO_FULLSCREEN, Value::record({{"value", view()}}));
}

// Only the shown viewer answers; the picture keeps its zoom across the change.
void DrawableImage::onFullScreenRequest(const Value& request) {
    const double scale = image() ? image()->scaleX() : 1;
    if (request["value"].text() == NORMAL)
        switchToFS();
    else
        switchToNormal();
    _btnBack->setToggled(false);
    if (view() == FULL_SCREEN)
        _upPanel->moveInto(*this, _width);
    else
        _upPanel->moveBack();
    _bottomPanel->setBackgroundAlpha(view() == FULL_SCREEN ? FULL_SCREEN_PANEL_ALPHA : 1);
    if (image()) {
        image()->setScaleX(scale);
        image()->setScaleY(scale);
    }
    _upPanel->fill(view() == FULL_SCREEN);
    fillBottomPanel();
    draw();
    reportLeaderView();
}

void DrawableImage::goUp() {
    if (view() == FULL_SCREEN) {
        reportLeaderAction("switchView", view());
        return switchToNormal();
    }
    _upPanel->dispatchEvent(FilePageEvents::MOVE_UP, parentTask());
}

void DrawableImage::activate() {
    if (_active)
        return;
    _active = true;
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, this, &DrawableImage::onFullScreenRequest);
    Messenger::addEventListener(EventType::ZOOM_TASK, this, &DrawableImage::onLeaderZoom);
    Messenger::addEventListener(EventType::SCALE_TASK, this, &DrawableImage::onLeaderScale);
    Messenger::addEventListener(EventType::MOVE_TASK, this, &DrawableImage::onLeaderMove);
    if (_board)
        _sendTick->start();
}

void DrawableImage::deactivate() {
    if (!_active)
        return;
    _active = false;
    for (const EventName<Value>& followed :
         {EventType::GO_TO_FULLSCREEN, EventType::ZOOM_TASK, EventType::SCALE_TASK, EventType::MOVE_TASK})
        Messenger::removeEventListener(followed, this);
    if (!_board)
        return;
    _sendTick->stop();
    _exchange->saveFrame();
    showTransfer(false);
}

void DrawableImage::draw() {
    Image::draw();
    if (!_bottomPanel)
        return;
    sizeBoard();
    _zoomControl->setZoom(zoom());
    _bottomPanel->setSize(_width, PANEL_HEIGHT);
    const double bottom = view() == NORMAL && _currentBottom > 0 && _currentBottom < _height ? _currentBottom : _height;
    _bottomPanel->setPosition(0, bottom - PANEL_HEIGHT);
    if (view() == FULL_SCREEN && _upPanel->parent() == this)
        _upPanel->setWidth(_width);
}

void DrawableImage::remove() {
    StageSettings::setAutoOrientsEnabled(true);
    if (_shotMaker) {
        _shotMaker->off(this);
        _shotMaker->cancel();
    }
    deactivate();
    Messenger::removeEventListeners(this);
    _sendTick->off(this);
    _tools->off(this);
    _exchange->stop();
    _exchange->off(this);
    if (_board) {
        _board->off(this);
        _board->remove();
    }
    Image::remove();
    _upPanel->moveBack();
}

} // namespace qb
