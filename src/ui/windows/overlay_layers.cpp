/*
 * Sets up the overlay managers on one root sprite and takes them down again with the object. The
 * pop-up layer is added after the window layer and so lies above it, while the busy cursor joins
 * the root only when it is shown, and so comes above both.
 */
#include "ui/windows/overlay_layers.h"

#include "platform/display/stage.h"
#include "ui/windows/busy_cursor.h"
#include "ui/windows/pop_up_manager.h"
#include "ui/windows/tool_tip_manager.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {

void keepToolTipsOnStage() {
    ToolTipManager::setEdges(Stage::instance().stageRect());
}

} // namespace

OverlayLayers::OverlayLayers(Sprite& root) {
    BusyCursor::init(&root);
    const auto windowLayer = root.add<Sprite>();
    WindowManager::init(windowLayer);
    ToolTipManager::init(windowLayer, Stage::instance().stageRect());
    PopUpManager::initialize(root);
    Stage::instance().on(Event::RESIZE, &keepToolTipsOnStage);
}

OverlayLayers::~OverlayLayers() {
    // Fetched while the window manager is still in service, for removal at the end.
    const auto windowLayer = WindowManager::layer();
    Stage::instance().off(Event::RESIZE, &keepToolTipsOnStage);
    WindowManager::dispose();
    PopUpManager::dispose();
    ToolTipManager::dispose();
    BusyCursor::dispose();
    if (windowLayer)
        windowLayer->removeFromParent();
}

} // namespace qb
