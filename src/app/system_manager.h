#pragma once

#include "base/geometry.h"
#include "platform/display/sprite.h"
#include "platform/input/modifiers.h"
#include "ui/windows/overlay_layers.h"

#include <optional>

namespace qb {

class Core;
class KeyboardEvent;

/// The root of the display tree. Adding one to the stage starts the client, and taking it off shuts the client down.
class SystemManager : public Sprite {
public:
    /// The smallest window in which the header stays clear of the module tabs, also beside the open navigation column.
    static constexpr Size MINIMUM_WINDOW{1080, 650};

    SystemManager();

    bool shiftKey() const { return _held.shiftKey; }
    bool ctrlKey() const { return _held.ctrlKey; }

private:
    void start();
    void shutDown();
    /// The trace log, the console, the profiler and its roots, and the performance monitor.
    void startDiagnostics();
    void listenToStage();
    void layOut();
    void onKey(const KeyboardEvent& event);

    Ref<Core> _core;
    std::optional<OverlayLayers> _layers;
    Modifiers _held;
};

} // namespace qb
