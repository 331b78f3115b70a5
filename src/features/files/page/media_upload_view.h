#pragma once

#include "base/event.h"
#include "ui/core/container.h"

namespace qb {

class BusyRingMc;
class Button;
class Canvas;
class TextField;
class Upload;
class Uploader;

/// Stands in the place of a version's viewer while this device still uploads its file: where the upload stands, and
/// a button that cancels it. It announces `CANCEL` after the user cancelled.
class MediaUploadView : public Container {
public:
    static constexpr const char* WAITING = "File is in upload queue";
    static constexpr const char* FAILED = "Connection lost, please reload file.";

    explicit MediaUploadView(Ref<Upload> upload);

    const Ref<TextField>& message() const { return _message; }
    /// Lets go of the upload, which stays in the queue as it is.
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    void onProgress(double percent);
    void onError();
    void cancel();
    void dropControls();

    Ref<Upload> _upload;
    Ref<Uploader> _uploader;
    Ref<Canvas> _bg;
    Ref<TextField> _message;
    Ref<BusyRingMc> _ring;
    Ref<Button> _cancel;
};

} // namespace qb
