#pragma once

#include "base/callback.h"
#include "platform/system/local_file.h"

#include <functional>

namespace qb {

class ScreenshotMakerLocker;

/// The one save of a tablet's saver that runs: the caller's callbacks and the progress box with its "Cancel".
class DeviceSave : public Object {
public:
    using Done = Callback<const LocalFile&>;
    using Progress = Callback<double>;

    /// Replaces the save before, and shows the box at "0%". `stop` ends the transfer when the user cancels.
    static Ref<DeviceSave> begin(Done onComplete, Progress onProgress, std::function<void()> stop);
    /// The save that runs, if any.
    static Ref<DeviceSave> current();
    /// Made once, and shown by every save.
    static const Ref<ScreenshotMakerLocker>& box();

    DeviceSave(Done onComplete, Progress onProgress, std::function<void()> stop);

    void setStop(std::function<void()> stop) { _stop = std::move(stop); }
    void progress(double share);
    void complete(const LocalFile& file);
    /// Says that the file named so could not be saved, and closes the box; the completion is not called.
    void fail(const std::string& name);

private:
    void cancel();
    void end();

    Done _onComplete;
    Progress _onProgress;
    std::function<void()> _stop;
};

} // namespace qb
