/*
 * Opens the photo library's browser for assets and passes the choice to the base class. Without an
 * installed library it announces a cancellation at once.
 */
#include "features/transfers/pickers/extended_camera_roll_file_browser.h"

namespace qb {

void ExtendedCameraRollFileBrowser::browse() {
    PhotoLibrary* library = PhotoLibrary::installed();
    if (!library)
        return cancel();
    if (!library->hasAccess())
        library->requestAccess();
    library->browseForAssets({this, &ExtendedCameraRollFileBrowser::selectAssets},
                             {this, &ExtendedCameraRollFileBrowser::cancel});
}

} // namespace qb
