/*
 * Picks a way to save a media's source file: the web page, the iOS or Android saver, or a desktop
 * request. Only the desktop way feeds the task's download state, through callbacks that find the
 * task again by the id stored in the request. Completion and failure there each end the active
 * state and show a notice at the bottom left.
 */
#include "features/viewers/save/media_download.h"

#include "base/rich_text.h"
#include "base/text.h"
#include "features/transfers/android_saver.h"
#include "features/transfers/files_load_manager.h"
#include "features/transfers/ios_saver.h"
#include "model/data_base.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/system/device/file_opener.h"
#include "platform/system/device/page_bridge.h"
#include "platform/system/platform.h"
#include "ui/windows/baloon.h"

#include <stdexcept>

namespace qb {
namespace {

using Request = Ref<FileLoaderItemVO>;

// The notice is added first because its own height is needed to place it.
void showAtBottomLeft(const RichText& text) {
    const auto notice = Stage::instance().add<Baloon>(text);
    notice->setPosition(0, Stage::instance().stageHeight() - notice->height());
}

void showInTheMiddle(const RichText& text) {
    const auto notice = Stage::instance().add<Baloon>(text);
    notice->setPosition((Stage::instance().stageWidth() - notice->width()) / 2,
                        (Stage::instance().stageHeight() - notice->height()) / 2);
}

void openSaved(const LocalFile& file) {
    if (FileOpener* opener = FileOpener::installed())
        opener->open(file);
}

// The result may be null, so each callback checks it before touching the task; the closing notices
// appear either way.
Ref<Task> taskOf(const Request& request) {
    return DataBase::getTask(request->vars.toId());
}

// A download of unknown size reports 0 until it completes.
void onProgress(const Request& request) {
    if (const Ref<Task> task = taskOf(request)) {
        // A progress of 0.4 keeps the download active, while 1 already ends it here, before
        // onComplete repeats that.
        task->setHasActiveDownload(request->progress < 1);
        task->setActiveDownloadProgress(request->progress);
    }
}

void onComplete(const Request& request) {
    if (const Ref<Task> task = taskOf(request)) {
        task->setHasActiveDownload(false);
        task->setActiveDownloadProgress(1);
    }
    showAtBottomLeft(rich("Downloaded file: {}", escaped(request->name)));
}

void onError(const Request& request) {
    if (const Ref<Task> task = taskOf(request)) {
        task->setHasActiveDownload(false);
        // Back to 0, so that no partial progress stays behind after a failure.
        task->setActiveDownloadProgress(0);
    }
    showAtBottomLeft(rich("Failed to download file: {}", escaped(request->name)));
}

void downloadOnDesktop(const Ref<Task>& task, const std::string& url, const std::string& name) {
    const auto request = make<FileLoaderItemVO>(
        url, name,
        FileLoaderItemVO::Options{
            .onComplete = &onComplete, .onProgress = &onProgress, .onError = &onError, .vars = task->id});
    // The task is marked active inside the callback handed over, not at this call, and starts from
    // 0.
    FilesLoadManager::browseSaveAsFile(request, {task, [task] {
                                                     task->setHasActiveDownload(true);
                                                     task->setActiveDownloadProgress(0);
                                                 }});
}

void download(const Ref<Task>& task, const Ref<File>& media, bool tabletNotice) {
    const std::string& url = media->sourceUrl;
    const std::string name = safeFileName(media->name);
    // Checked ahead of the platforms: without file download support the page gets the address
    // alone, and the cleaned name goes unused. With no page bridge installed nothing happens.
    if (!FilesLoadManager::isSupportedFileDownload()) {
        if (PageBridge* page = PageBridge::installed())
            page->call("dl", {Value(url)});
        return;
    }
    if (Platform::isIOS()) {
        // The flag is captured by value, so the callback does not depend on this call's arguments
        // still existing.
        return IOSSaver::saveFileToOpen(url, name, [tabletNotice](const LocalFile& saved) {
            openSaved(saved);
            if (tabletNotice)
                showInTheMiddle(escaped(MediaDownload::TABLET_NOTICE));
        });
    }
    if (Platform::isAndroid())
        return AndroidSaver::saveFileToOpen(url, name, &openSaved);
    downloadOnDesktop(task, url, name);
}

} // namespace

// A download that cannot even start changes nothing.
void MediaDownload::start(const Ref<Task>& task, const Ref<File>& media, bool tabletNotice) {
    // Covers only what is thrown while the download is being set up; an exception in a callback
    // that runs after this returns is not caught here.
    try {
        download(task, media, tabletNotice);
    } catch (const std::exception&) {
    }
}

} // namespace qb
