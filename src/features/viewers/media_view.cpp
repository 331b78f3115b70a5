/*
 * Moves a viewer between its place on the page and the window layer above it, where it fills the
 * stage. switchToFS records the placement, reparents the view and listens to the stage;
 * switchToNormal drops those listeners and restores the record. Both use the background unchecked,
 * so addBackground must have run first. Subclasses join in through hooks called at fixed points of
 * each move.
 */
#include "features/viewers/media_view.h"

#include "base/event.h"
#include "base/messenger.h"
#include "model/events/event_type.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard_event.h"
#include "ui/core/app_colors.h"
#include "ui/core/rectangle_shape.h"
#include "ui/windows/window_manager.h"

#include <algorithm>

namespace qb {
namespace {

constexpr int ESCAPE = 27;

} // namespace

MediaView::MediaView(Ref<File> media, Ref<Task> task) : _data(std::move(media)), _parentTask(std::move(task)) {}

MediaView::~MediaView() = default;

void MediaView::addBackground() {
    _bg = add<RectangleShape>(AppColors::WORKPLACE);
    _bg->setVisible(false);
}

bool MediaView::fitRoom(double minWidth) {
    if (!_bg)
        return false;
    // Full screen keeps the stage's size; only the page view is adjusted. With a minimum of 400, a
    // width of 300 grows to 400 and one of 500 stays, while a visible height of 0 leaves the
    // height alone.
    if (_view == NORMAL) {
        _width = std::max(_width, minWidth);
        if (_visibleHeight > 0)
            _height = _visibleHeight;
    }
    _bg->setWidth(_width);
    _bg->setHeight(_height);
    return true;
}

void MediaView::switchView() {
    if (_view == NORMAL)
        switchToFS();
    else
        switchToNormal();
}

void MediaView::switchToFS() {
    if (_view != NORMAL)
        return;
    enteringFullScreen();
    _bg->setVisible(true);
    _view = FULL_SCREEN;
    // Taken before the reparenting and resizing below, which would overwrite the very values the
    // way back needs.
    _saved = {parent(), x(), y(), _width, _height};
    WindowManager::layer()->addChildAt(Ref<DisplayObject>(this), 0);
    setPosition(0, 0);
    fillStage();
    Stage::instance().on(Event::RESIZE, this, [this] { fillStage(); });
    Stage::instance().on(KeyboardEvent::KEY_UP, this, &MediaView::onStageKey);
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

// The workplace covers its tools while a viewer fills the screen; it is told on every way back, so that it shows
// them again.
void MediaView::switchToNormal() {
    _bg->setVisible(false);
    // Runs even in the normal view, where the call ends right after it.
    Stage::instance().off(KeyboardEvent::KEY_UP, this);
    if (_view != FULL_SCREEN)
        return;
    Stage::instance().off(Event::RESIZE, this);
    leavingFullScreen();
    _view = NORMAL;
    if (_saved.parent)
        _saved.parent->addChild(this);
    setPosition(_saved.x, _saved.y);
    setSize(_saved.width, _saved.height);
    backInPlace();
    Messenger::dispatchEvent(EventType::GO_TO_FULLSCREEN, Value::record({{"value", FULL_SCREEN}}));
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

void MediaView::fillStage() {
    setSize(Stage::instance().stageWidth(), Stage::instance().stageHeight());
}

void MediaView::onStageKey(const KeyboardEvent& event) {
    if (event.keyCode == ESCAPE)
        switchToNormal();
}

} // namespace qb
