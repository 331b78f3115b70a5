#include "features/transfers/ios_upload_manager.h"

#include "base/trace.h"
#include "features/transfers/pickers/file_browser_factory.h"
#include "features/transfers/quotas_controller.h"
#include "features/transfers/task_create_manager.h"
#include "features/transfers/upload/admission.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"

namespace qb {

void IOSUploadManager::setProject(const Ref<Project>& project) {
    _project = project;
    _quotas = refreshedQuotasOf(project);
}

void IOSUploadManager::pickFile() {
    _whilePicking = this;
    _browser = FileBrowserFactory::getFileBrowser(true);
    _browser->on(Event::SELECT, this, &IOSUploadManager::onPicked);
    _browser->on(Event::CANCEL, this, &IOSUploadManager::endPick);
    _browser->browse();
}

void IOSUploadManager::onPicked() {
    if (_browser->assets().empty()) {
        trace("quota exceeded");
        return endPick();
    }
    const CameraRollAsset asset = _browser->assets().front();
    _browser->off(this);
    PhotoLibrary::installed()->requestFile(
        asset, {this, [this, asset](const LocalFile& file) { onFileReady(file, asset.fileName); }},
        {this, &IOSUploadManager::endPick});
}

void IOSUploadManager::endPick() {
    _browser = {};
    _whilePicking = {};
}

void IOSUploadManager::onFileReady(const LocalFile& file, const std::string& name) {
    endPick();
    if (!admitFile(file) || !_quotas)
        return;
    if (_quotas->estimateFreeSpace() < static_cast<double>(file.size()))
        return trace("quota exceeded");
    TaskCreateManager::getInstance()->addTasks({make<StubTask>(name, _project, file)});
    TaskCreateManager::getInstance()->resume();
}

} // namespace qb
