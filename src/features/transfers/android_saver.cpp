/*
 * Runs a save-as download and forwards its end, progress and failure to a DeviceSave, which holds
 * the caller's callbacks. Stopping the save kills the request in turn.
 */
#include "features/transfers/android_saver.h"

#include "features/transfers/files_load_manager.h"

namespace qb {

void AndroidSaver::saveFileToOpen(DownloadSource urlOrData, const std::string& fileName, DeviceSave::Done onComplete,
                                  DeviceSave::Progress onProgress) {
    const Ref<DeviceSave> save = DeviceSave::begin(std::move(onComplete), std::move(onProgress), {});
    // A plain pointer, because the stop function below holds the request: a counted one in the
    // request's callbacks would close a cycle.
    DeviceSave* saving = save.get();
    using Item = Ref<FileLoaderItemVO>;
    const auto request = make<FileLoaderItemVO>(
        std::move(urlOrData), fileName,
        FileLoaderItemVO::Options{
            .onComplete = {saving, [saving](const Item& done) { saving->complete(done->file()); }},
            .onProgress = {saving, [saving](const Item& running) { saving->progress(running->progress); }},
            .onError = {saving, [saving](const Item& failed) { saving->fail(failed->name); }}});
    save->setStop([request] { FilesLoadManager::kill(request); });
    FilesLoadManager::browseSaveAsFile(request);
}

} // namespace qb
