#pragma once

#include "base/event_dispatcher.h"
#include "platform/system/device/photo_library.h"
#include "platform/system/local_file.h"

namespace qb {

/// Lets the user choose files to upload, and announces `Event::SELECT` or `CANCEL`. This one is the system's dialog.
class FileBrowser : public EventDispatcher {
public:
    virtual void browse();

    /// What was chosen last: files, or else assets of the camera roll.
    const std::vector<LocalFile>& fileList() const { return _fileList; }
    const std::vector<CameraRollAsset>& assets() const { return _assets; }

protected:
    void selectFiles(const std::vector<LocalFile>& files);
    void selectAssets(const std::vector<CameraRollAsset>& assets);
    void cancel() { dispatchEvent(Event::CANCEL); }

private:
    std::vector<LocalFile> _fileList;
    std::vector<CameraRollAsset> _assets;
};

} // namespace qb
