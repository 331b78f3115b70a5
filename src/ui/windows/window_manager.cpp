#include "ui/windows/window_manager.h"

#include "base/clock.h"
#include "base/lists.h"
#include "base/numbers.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/stage_input.h"

namespace qb {

namespace {

constexpr double BLOCKER_ALPHA = 0.5;
/// A device that wakes up may still be turning its screen.
constexpr double ACTIVATION_DELAY = 500;

struct State {
    Weak<Sprite> layer;
    Ref<Sprite> blocker;
    std::vector<Ref<Window>> windows;
    DelayedCall pendingUpdate;
};

State& state() {
    static State instance;
    return instance;
}

void place(Window& window) {
    const Rect stage = Stage::instance().stageRect();
    window.redrawWindow();
    if (!(window.lockPosition && window.lockX))
        window.setX(toInt((stage.width - window.width()) / 2));
    if (!(window.lockPosition && window.lockY))
        window.setY(toInt((stage.height - window.height()) / 2));
}

void raise(const Ref<Window>& window, bool modal) {
    if (modal)
        state().layer->addChild(state().blocker);
    state().layer->addChild(window);
}

/// A window opened by a press or click may stand under the pointer: the rest of that double click must not press its
/// "Yes" or pick one of its rows unread.
void open(const Ref<Window>& window, bool modal) {
    state().windows.push_back(window);
    raise(window, modal);
    Stage::instance().input().absorbDoubleClickIn(window);
}

void moveBlockerUnderTopWindow() {
    Sprite& layer = *state().layer;
    layer.removeChild(state().blocker);
    int index = layer.numChildren() - 1;
    while (index > 0 && !layer.getChildAt(index).is<Window>())
        --index;
    layer.addChildAt(state().blocker, index);
}

void updateSoon() {
    state().pendingUpdate.cancel();
    state().pendingUpdate = delay(ACTIVATION_DELAY, &WindowManager::updateDisplay);
}

/// The one that was raised last, which is what the user sees on top.
Ref<Window> topWindow() {
    const Ref<Sprite> layer = state().layer.lock();
    for (int index = layer ? layer->numChildren() - 1 : -1; index >= 0; --index)
        if (const auto window = layer->getChildAt(index).as<Window>(); window && contains(state().windows, window))
            return window;
    return nullptr;
}

// Escape leaves the top window as its close button or its Cancel would, so that a keyboard alone gets out of every form
// and question, and does nothing else. An alert, whose one answer may start something, waits for that answer; an open
// drop-down closes first (`OutsideWatch`).
void onKeyDown(KeyboardEvent& event) {
    if (event.keyCode != Keyboard::ESCAPE || event.isDefaultPrevented())
        return;
    if (const auto window = topWindow(); window && window->dismiss())
        event.preventDefault();
}

Ref<Window> makeWindow(const Ref<DisplayObject>& content, const WindowOptions& options) {
    return make<Window>(content,
                        WindowFrame{.showBorder = options.showBorder, .showCloseButton = options.showCloseButton});
}

} // namespace

void WindowManager::init(const Ref<Sprite>& layer) {
    state() = {.layer = layer, .blocker = make<Sprite>()};
    // Tab, like the pointer, reaches nothing under a modal window, also from a control that kept the focus there.
    state().blocker->setTabBarrier(true);
    Stage::instance().on(Event::RESIZE, &WindowManager::updateDisplay);
    Stage::instance().on(Stage::ACTIVATE, &updateSoon);
    Stage::instance().on(KeyboardEvent::KEY_DOWN, &onKeyDown);
    updateDisplay();
}

void WindowManager::dispose() {
    removeAllWindows();
    Stage::instance().off(Event::RESIZE, &WindowManager::updateDisplay);
    Stage::instance().off(Stage::ACTIVATE, &updateSoon);
    Stage::instance().off(KeyboardEvent::KEY_DOWN, &onKeyDown);
    state().pendingUpdate.cancel();
    state() = {};
}

Ref<Sprite> WindowManager::layer() {
    return state().layer.lock();
}

Ref<Window> WindowManager::createWindow(const Ref<DisplayObject>& content, const WindowOptions& options) {
    return showWindow(makeWindow(content, options), options);
}

Ref<Window> WindowManager::createWindowXY(const Ref<DisplayObject>& content, Point position,
                                          const WindowOptions& options) {
    const auto window = makeWindow(content, options);
    window->setPosition(position.x, position.y);
    open(window, options.modal);
    return window;
}

Ref<Window> WindowManager::showWindow(const Ref<Window>& window, const WindowOptions& options) {
    window->lockPosition = options.lockPosition;
    window->lockX = options.lockX;
    window->lockY = options.lockY;
    place(*window);
    if (contains(state().windows, window))
        raise(window, options.modal);
    else
        open(window, options.modal);
    return window;
}

void WindowManager::removeWindow(Ref<Window> window) {
    if (!window)
        return;
    const bool wasOpen = removeFirst(state().windows, window);
    if (state().layer)
        state().layer->removeChild(window);
    if (state().windows.empty())
        clearModality();
    else if (wasOpen && state().blocker->parent())
        moveBlockerUnderTopWindow();

    window->remove();
    // A window that keeps its children for another showing has not said that it closed.
    if (wasOpen && !window->removed())
        window->dispatchEvent(Window::REMOVED);
}

void WindowManager::removeAllWindows() {
    while (!state().windows.empty())
        removeWindow(state().windows.front());
}

const std::vector<Ref<Window>>& WindowManager::windows() {
    return state().windows;
}

Ref<Window> WindowManager::getWindowByContent(const Ref<DisplayObject>& content) {
    return findFirst(state().windows, [&](const auto& window) { return window->content() == content; });
}

void WindowManager::setTopWindow(const Ref<Window>& window) {
    if (contains(state().windows, window))
        raise(window, true);
}

void WindowManager::updateDisplay() {
    state()
        .blocker->graphics()
        .clear()
        .beginFill(AppColors::BLACK, BLOCKER_ALPHA)
        .drawRect(Stage::instance().stageRect());
    for (const auto& window : std::vector(state().windows))
        place(*window);
}

void WindowManager::clearModality() {
    if (state().blocker)
        state().blocker->removeFromParent();
}

} // namespace qb
