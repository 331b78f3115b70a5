#include "features/transfers/device_save.h"

#include "base/rich_text.h"
#include "base/text.h"
#include "features/transfers/files_load_manager.h"
#include "ui/controls/screenshot_maker_locker.h"

namespace qb {
namespace {

Ref<DeviceSave> running;

} // namespace

DeviceSave::DeviceSave(Done onComplete, Progress onProgress, std::function<void()> stop)
    : _onComplete(std::move(onComplete)), _onProgress(std::move(onProgress)), _stop(std::move(stop)) {}

Ref<DeviceSave> DeviceSave::begin(Done onComplete, Progress onProgress, std::function<void()> stop) {
    if (running)
        box()->off(running.get());
    running = make<DeviceSave>(std::move(onComplete), std::move(onProgress), std::move(stop));
    box()->on(Event::CANCEL, running.get(), &DeviceSave::cancel);
    box()->show();
    box()->setMessage("0%");
    box()->setProgress(0);
    return running;
}

Ref<DeviceSave> DeviceSave::current() {
    return running;
}

const Ref<ScreenshotMakerLocker>& DeviceSave::box() {
    static const Ref<ScreenshotMakerLocker> locker = make<ScreenshotMakerLocker>();
    return locker;
}

void DeviceSave::progress(double share) {
    _onProgress(share);
    box()->setMessage(rich("{}%", static_cast<int>(share * 100)));
    box()->setProgress(share);
}

void DeviceSave::complete(const LocalFile& file) {
    const Done onComplete = _onComplete;
    end();
    onComplete(file);
}

void DeviceSave::fail(const std::string& name) {
    end();
    FilesLoadManager::showFailure(make<FileLoaderItemVO>(Bytes(), name));
}

void DeviceSave::cancel() {
    if (_stop)
        _stop();
    end();
}

void DeviceSave::end() {
    box()->off(this);
    box()->hide();
    _onComplete = {};
    _onProgress = {};
    _stop = {};
    if (running.get() == this)
        running = nullptr;
}

} // namespace qb
