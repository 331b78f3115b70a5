/*
 * Wraps the questions and requests that need iOS and an installed photo library.
 */
#include "features/transfers/pickers/photos.h"

#include "base/numbers.h"
#include "platform/system/platform.h"

namespace qb {

bool canBrowsePhotos() {
    // The library is tested before it is used, as there may be none.
    return Platform::isIOS() && PhotoLibrary::installed() && PhotoLibrary::installed()->canBrowseForImage();
}

std::string photoFileName(int number) {
    constexpr int DIGITS = 5;
    // Number 7 gives `iPad_image00007.jpg`.
    return "iPad_image" + zeroPadded(number, DIGITS) + ".jpg";
}

void restoreFullScreen() {
    if (Platform::isIOS() && PhotoLibrary::installed())
        PhotoLibrary::installed()->returnToFullScreen();
}

} // namespace qb
