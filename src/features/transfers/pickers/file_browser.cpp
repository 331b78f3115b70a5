/*
 * Opens the system's file dialog and turns its answer into events. A choice is stored before it is
 * announced, so that a listener can read it at once.
 */
#include "features/transfers/pickers/file_browser.h"

#include "platform/system/file_dialogs.h"

namespace qb {

void FileBrowser::browse() {
    FileDialogs::openFiles({}, {this, &FileBrowser::selectFiles}, {this, &FileBrowser::cancel});
}

void FileBrowser::selectFiles(const std::vector<LocalFile>& files) {
    _fileList = files;
    dispatchEvent(Event::SELECT);
}

void FileBrowser::selectAssets(const std::vector<CameraRollAsset>& assets) {
    _assets = assets;
    dispatchEvent(Event::SELECT);
}

} // namespace qb
