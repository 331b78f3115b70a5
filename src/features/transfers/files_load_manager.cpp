#include "features/transfers/files_load_manager.h"

#include "base/clock.h"
#include "base/lists.h"
#include "base/text.h"
#include "platform/display/stage.h"
#include "platform/system/file_dialogs.h"
#include "platform/system/folders.h"
#include "platform/system/platform.h"
#include "ui/windows/baloon.h"
#include "ui/windows/pop_up_manager.h"

#include <map>

namespace qb {

namespace {

using Request = Ref<FileLoaderItemVO>;

constexpr double START_DELAY = 1;

FilesLoadManager::Requests queue;
std::map<Request, Ref<FileLoader>> running;

void pump();

void reportProgress(const Request& request, const Ref<FileLoader>& loader) {
    request->progress = loader->progress();
    request->onProgress(request);
}

/// The request leaves before its handler runs, so that an indicator which asks the queue finds it gone.
void finish(const Request& request, const FileLoaderItemVO::Handler& handler) {
    running.erase(request);
    if (!removeFirst(queue, request))
        return;
    pump();
    handler(request);
}

void activate(const Request& request) {
    request->activated = true;
    const auto loader = make<FileLoader>(
        request->urlOrData, request->file(),
        FileLoader::Options{.onComplete =
                                [request, handler = request->onComplete.retained()](const Ref<FileLoader>& done) {
                                    reportProgress(request, done);
                                    finish(request, handler);
                                },
                            .onProgress = [request](const Ref<FileLoader>& busy) { reportProgress(request, busy); },
                            .onError = [request, handler = request->onError.retained()] { finish(request, handler); },
                            .autoLoad = false});
    running[request] = loader;
    delay(START_DELAY, {loader, &FileLoader::start});
}

void pump() {
    for (const Request& request : queue)
        if (!request->activated && countOf(running) < FilesLoadManager::MAX_LOADERS_NUM)
            activate(request);
}

} // namespace

bool FilesLoadManager::isSupportedFileDownload() {
    return Platform::hasFileSystem();
}

void FilesLoadManager::browseSaveAsFile(const Request& request, Callback<> onSelect, Callback<> onCancel) {
    const auto onChosen = [request, onSelect = onSelect.retained()](const LocalFile& target) {
        request->name = target.name();
        request->dir = target.parent();
        onSelect();
        queue.push_back(request);
        pump();
    };
    FileDialogs::saveFile("Save file as", Folders::documents().child(request->name), onChosen, std::move(onCancel));
}

void FilesLoadManager::browseDirectoryAndDownload(const Requests& requests, Callback<> onSelect, Callback<> onCancel) {
    const auto onChosen = [requests, onSelect = onSelect.retained()](const LocalFile& folder) {
        for (const Request& request : requests)
            request->dir = folder;
        append(queue, requests);
        onSelect();
        pump();
    };
    FileDialogs::chooseFolder("Select directory for save files", Folders::documents(), onChosen, std::move(onCancel));
}

void FilesLoadManager::kill(const Request& request) {
    if (const auto entry = running.extract(request))
        entry.mapped()->kill();
    // The argument may be the queue's own entry.
    removeFirst(queue, Request(request));
    pump();
}

void FilesLoadManager::kill() {
    queue.clear();
    for (const auto& [request, loader] : std::exchange(running, {}))
        loader->kill();
}

const FilesLoadManager::Requests& FilesLoadManager::files() {
    return queue;
}

void FilesLoadManager::showFailure(const Request& request) {
    const auto baloon = make<Baloon>("Failed to download file: " + escaped(request->name));
    PopUpManager::showPopUp(baloon);
    baloon->setY(Stage::instance().stageHeight() - baloon->height());
}

} // namespace qb
