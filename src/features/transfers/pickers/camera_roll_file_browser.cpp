/*
 * Asks the photo library for an image, writes its bytes to a file in the client's storage and
 * announces that file as the selection. A write that fails is announced as a cancellation.
 */
#include "features/transfers/pickers/camera_roll_file_browser.h"

#include "features/transfers/pickers/photos.h"
#include "platform/system/folders.h"

#include <mutex>

namespace qb {

CameraRollFileBrowser::CameraRollFileBrowser() {
    // Once per run of the client, since a later picker would otherwise delete pictures that an
    // earlier one has handed on.
    static std::once_flag cleaned;
    std::call_once(cleaned, cleanOldFiles);
}

LocalFile CameraRollFileBrowser::getUserDir() {
    return Folders::storage().child("image2upload");
}

void CameraRollFileBrowser::cleanOldFiles() {
    if (!getUserDir().list().empty())
        getUserDir().remove();
}

void CameraRollFileBrowser::browse() {
    if (canBrowsePhotos())
        PhotoLibrary::installed()->browseForImage({this, &CameraRollFileBrowser::onImage},
                                                  {this, &CameraRollFileBrowser::cancel});
}

void CameraRollFileBrowser::onImage(const Bytes& image) {
    // The counter is shared by these pickers, so a second picture gets a name of its own.
    const LocalFile file = getUserDir().child(photoFileName(_imageIndex++));
    if (file.write(image))
        selectFiles({file});
    else
        cancel();
}

} // namespace qb
