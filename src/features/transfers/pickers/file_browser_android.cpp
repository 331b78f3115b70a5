/*
 * Opens a folder window on the home folder and passes the files ticked there to `selectFiles`,
 * which stores and announces them.
 */
#include "features/transfers/pickers/file_browser_android.h"

#include "features/transfers/pickers/file_browser_window.h"
#include "platform/system/folders.h"
#include "ui/windows/window_manager.h"

namespace qb {

void FileBrowserAndroid::browse() {
    const auto window = make<FileBrowserWindow>(Folders::home());
    window->on(FileBrowserWindow::SELECT_FILES, this, &FileBrowserAndroid::selectFiles);
    WindowManager::showWindow(window);
}

} // namespace qb
