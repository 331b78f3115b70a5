/*
 * Opens and closes the inspector window, by key press or by call, and holds the named roots from
 * which routes start. init registers the inspected types and the key listener, and it has to run
 * before open has an effect. The window, the weak container reference and the roots share one
 * State, so roots can be registered before init and outlast the window, until reset.
 */
#include "features/diagnostics/profiler.h"

#include "features/diagnostics/inspected_types.h"
#include "features/diagnostics/profiler_window.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard_event.h"

#include <cmath>
#include <stdexcept>

namespace qb {
namespace {

constexpr int KEY_P = 80;

struct State {
    bool initialized = false;
    Weak<Sprite> container;
    Ref<ProfilerWindow> window;
    ProfilerCommands::Keys keys;
};

State& state() {
    static State kept;
    return kept;
}

// The bounds are exclusive: on a stage of 800 by 600, x must lie between 770 and 800 and y between
// 570 and 600.
bool pointerInCorner() {
    Stage& stage = Stage::instance();
    const double x = stage.mouseX();
    const double y = stage.mouseY();
    return x > stage.stageWidth() - Profiler::CORNER && x < stage.stageWidth() &&
           y > stage.stageHeight() - Profiler::CORNER && y < stage.stageHeight();
}

void onKey(const KeyboardEvent& event) {
    if (!event.ctrlKey || !event.shiftKey || event.keyCode != KEY_P)
        return;
    // The open window is tested first, so the pointer's position matters only for opening.
    if (Profiler::isOpen())
        Profiler::close();
    else if (pointerInCorner())
        Profiler::open();
}

} // namespace

void Profiler::init(const Ref<Sprite>& container) {
    State& kept = state();
    if (kept.initialized)
        throw std::logic_error("Profiler already initialized.");
    inspected_types::registerAll();
    kept.initialized = true;
    kept.container = container;
    Stage::instance().on(KeyboardEvent::KEY_DOWN, &onKey);
}

void Profiler::open() {
    State& kept = state();
    const Ref<Sprite> container = kept.container.lock();
    if (!kept.initialized || !container || kept.window)
        return;
    kept.window = make<ProfilerWindow>();
    const Stage& stage = Stage::instance();
    kept.window->setPosition(std::round((stage.stageWidth() - ProfilerWindow::WIDTH) / 2),
                             std::round((stage.stageHeight() - ProfilerWindow::HEIGHT) / 2));
    container->addChild(kept.window);
}

void Profiler::close() {
    // Emptying the state first makes isOpen false during the teardown, while the local reference
    // keeps the window alive until it is off the stage.
    const Ref<ProfilerWindow> window = std::exchange(state().window, nullptr);
    if (!window)
        return;
    Stage::instance().off(window.get());
    window->removeFromParent();
}

bool Profiler::isOpen() {
    return bool(state().window);
}

void Profiler::traceObject(const Value& object, const std::string& name) {
    open();
    // open can leave without creating a window, for instance before init, so the window is checked
    // again.
    if (state().window)
        state().window->addObject(object, name);
}

void Profiler::registerKey(const std::string& key, const Value& object) {
    // A key that is already registered gets the new value.
    state().keys.insert_or_assign(key, object);
}

void Profiler::removeKey(const std::string& key) {
    state().keys.erase(key);
}

void Profiler::removeAllKeys() {
    state().keys.clear();
}

const ProfilerCommands::Keys& Profiler::keys() {
    return state().keys;
}

std::string Profiler::getTraceString() {
    return state().window ? state().window->getTraceString() : std::string();
}

const Ref<ProfilerWindow>& Profiler::window() {
    return state().window;
}

void Profiler::reset() {
    // Close needs the window that the state still holds, so it precedes the assignment below. The
    // key listener exists only after init and is removed only then.
    close();
    if (state().initialized)
        Stage::instance().off(KeyboardEvent::KEY_DOWN, &onKey);
    state() = State();
}

} // namespace qb
