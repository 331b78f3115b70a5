/*
 * Sets the stage's colour and size, and on iOS keeps the device awake and the application running
 * in the background.
 */
#include "model/settings/stage_settings.h"

#include "platform/display/stage.h"
#include "platform/system/native_application.h"
#include "platform/system/platform.h"

namespace qb {

void StageSettings::config(Stage& stage) {
    stage.setColor(0x000000);
    // The layout size is an upper limit; a smaller screen shrinks the stage.
    const Size size = Size{WIDTH, HEIGHT}.boundedTo(stage.roomOnScreen());
    stage.setStageSize(size.width, size.height);
    if (Platform::isIOS()) {
        NativeApplication::current().keepAwake();
        NativeApplication::current().runInBackground();
    }
}

Stage& StageSettings::stage() {
    return Stage::instance();
}

} // namespace qb
