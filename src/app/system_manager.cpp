/*
 * Starts the whole program when this object is put on the stage and takes it down when it is
 * removed. Starting goes from the stored settings through the diagnostics and the window layers to
 * the core; shutting down silences the stage first and then undoes the rest, with the diagnostics
 * last. In between, it passes the stage's size on to the core and keeps track of the held modifier
 * keys.
 */
#include "app/system_manager.h"

#include "app/color_settings.h"
#include "app/core.h"
#include "app/net_settings.h"
#include "connections/hosts.h"
#include "features/diagnostics/console.h"
#include "features/diagnostics/inspected_types.h"
#include "features/diagnostics/perfomance_monitor.h"
#include "features/diagnostics/profiler.h"
#include "features/diagnostics/tracer.h"
#include "model/settings/local_so.h"
#include "model/settings/shared_object_utils.h"
#include "model/settings/stage_settings.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/system/deployment.h"
#include "platform/system/native_application.h"
#include "platform/system/platform.h"
#include "ui/core/app_colors.h"

namespace qb {

SystemManager::SystemManager() {
    on(DisplayEvent::ADDED_TO_STAGE, this, &SystemManager::start);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &SystemManager::shutDown);
}

void SystemManager::start() {
    StageSettings::config(*stage());
    if (Platform::isInstalled())
        NativeApplication::current().keepAwake();
    Hosts::config(Deployment::current());
    LocalSO::getObject();
    SharedObjectUtils::init();
    // Needs the stored settings, so it comes after LocalSO::getObject().
    ColorSettings::setSettings(*this);
    startDiagnostics();

    // The session's first remote call already needs the busy cursor, so the layers come first.
    _layers.emplace(*this);
    _core = make<Core>();
    // Index 0 puts the core beneath whatever the layers have already added.
    addChildAt(_core, 0);

    listenToStage();
    // No resize event comes for the size the stage already has, so the first layout is done by
    // hand, once the core exists.
    layOut();
}

void SystemManager::shutDown() {
    // Comes first, since layOut() uses _core untested and a resize after the next step would find
    // it null.
    stage()->off(this);
    if (const Ref<Core> core = std::exchange(_core, nullptr)) {
        core->close();
        removeChild(core);
    }
    // Closing the core still removes windows, so the layers have to outlast it.
    _layers.reset();
    Profiler::reset();
    PerfomanceMonitor::reset();
    Console::reset();
    Tracer::reset();
}

void SystemManager::startDiagnostics() {
    Tracer::init();
    Console::init(this);
    Profiler::init(this);
    PerfomanceMonitor::init(this);
    // The profiler now holds a reference to this object, until shutDown() resets it.
    Profiler::registerKey("root", Value(Ref<SystemManager>(this)));
    Profiler::registerKey("ns", inspected_types::netSettings(NetSettings::rtmfp, NetSettings::rtmp));
}

void SystemManager::listenToStage() {
    stage()->on(Event::RESIZE, this, &SystemManager::layOut);
    stage()->on(KeyboardEvent::KEY_DOWN, this, &SystemManager::onKey);
    stage()->on(KeyboardEvent::KEY_UP, this, &SystemManager::onKey);
    // A key let go while the pointer is elsewhere may send no key-up here, so the modifiers are
    // forgotten lest one seem held for good.
    stage()->on(Stage::MOUSE_LEAVE, this, [this] { _held = {}; });
}

void SystemManager::layOut() {
    const Rect area = stage()->stageRect();
    graphics().clear().beginFill(AppColors::STAGE).drawRect(area);
    _core->setSize(area.width, area.height);
    // Sent after the core has its new size, so listeners can rely on it.
    dispatchEvent(Event::RESIZE);
}

// Serves both key-down and key-up: the event's own flag tells whether the key is now held. Other
// keys change nothing.
void SystemManager::onKey(const KeyboardEvent& event) {
    if (event.keyCode == Keyboard::CONTROL)
        _held.ctrlKey = event.ctrlKey;
    else if (event.keyCode == Keyboard::SHIFT)
        _held.shiftKey = event.shiftKey;
}

} // namespace qb
