/*
 * Chooses the class of the picker by platform, with the system's dialog as the fallback.
 */
#include "features/transfers/pickers/file_browser_factory.h"

#include "features/transfers/pickers/camera_roll_file_browser.h"
#include "features/transfers/pickers/extended_camera_roll_file_browser.h"
#include "features/transfers/pickers/file_browser_android.h"
#include "platform/system/platform.h"

namespace qb {

Ref<FileBrowser> FileBrowserFactory::getFileBrowser(bool video) {
    // Has to come before the plain iOS case, which would take videos too. On other platforms
    // `video` makes no difference.
    if (Platform::isIOS() && video)
        return make<ExtendedCameraRollFileBrowser>();
    if (Platform::isIOS())
        return make<CameraRollFileBrowser>();
    if (Platform::isAndroid())
        return make<FileBrowserAndroid>();
    return make<FileBrowser>();
}

} // namespace qb
