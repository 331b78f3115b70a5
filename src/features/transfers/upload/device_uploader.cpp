/*
 * Takes the pick from the photo library where `canBrowsePhotos` allows it, and otherwise from the
 * base class. The photo's bytes become a temporary file, which is then selected.
 */
#include "features/transfers/upload/device_uploader.h"

#include "features/transfers/pickers/photos.h"
#include "platform/system/folders.h"

namespace qb {

void DeviceUploader::browse(const std::vector<FileFilter>& filters) {
    if (!canBrowsePhotos())
        return Uploader::browse(filters);
    PhotoLibrary::installed()->browseForImage({this, &DeviceUploader::onPhoto}, &restoreFullScreen);
}

void DeviceUploader::onPhoto(const Bytes& photo) {
    restoreFullScreen();
    const LocalFile file = Folders::createTemporary().child(photoFileName(_pickCount++));
    // A photo that cannot be written selects nothing.
    if (file.write(photo))
        select(file);
}

} // namespace qb
