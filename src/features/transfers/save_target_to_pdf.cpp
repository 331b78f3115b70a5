/*
 * Draws a display object into a one-page PDF when constructed, then shows a box in which the user
 * can save or dismiss it. `build` enters the export in `openExports` and connects the box; `kill`
 * undoes both. The static `save` depends on no export and serves other makers of PDFs too. It
 * chooses by platform between handing the file to another application, saving it through the load
 * manager and posting it to the web page.
 */
#include "features/transfers/save_target_to_pdf.h"

#include "base/lists.h"
#include "features/transfers/files_load_manager.h"
#include "features/transfers/ios_saver.h"
#include "features/transfers/pdf_create_window.h"
#include "features/transfers/screenshot_maker.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/stage.h"
#include "platform/system/device/file_opener.h"
#include "platform/system/device/page_bridge.h"
#include "platform/system/pdf_document.h"
#include "platform/system/platform.h"

namespace qb {

namespace {

// Holds the reference that keeps an export alive while its box is open.
std::vector<Ref<SaveTargetToPDF>> openExports;

// Follows a finished save: on a mobile device the file is opened at once, elsewhere nothing more
// happens.
void openSaved(const Ref<FileLoaderItemVO>& saved) {
    if (Platform::isMobile() && FileOpener::installed())
        FileOpener::installed()->open(saved->file());
}

// The box stays for another save, unless this one failed.
void saveForOtherApplications(const Bytes& pdf, const Callback<>& onFailed) {
    const LocalFile saved = IOSSaver::saveDataToOpen(pdf, "shots.pdf");
    if (!saved)
        return onFailed();
    if (FileOpener* opener = FileOpener::installed())
        opener->open(saved);
}

} // namespace

SaveTargetToPDF::SaveTargetToPDF(const Ref<DisplayObject>& target, const std::string& fileName,
                                 const std::optional<std::string>& pageText, std::optional<Rect> area)
    : _fileName(fileName), _window(make<PDFCreateWindow>()) {
    // The picture is taken before the box opens, so later changes of the target do not reach the
    // PDF.
    const auto document = make<PdfDocument>();
    document->addPicturePage(*getScreenshot(target, area), pageText);
    _pdf = document->bytes();
}

void SaveTargetToPDF::build() {
    openExports.push_back(this);
    _window->on(PDFCreateWindow::EVENT_SAVE, this, [this] { save(_pdf, _fileName, {this, &SaveTargetToPDF::kill}); });
    _window->on(Event::CANCEL, this, &SaveTargetToPDF::kill);
    _window->show();
    // The document is finished by now, so the box starts out complete and ready to save.
    _window->setProgress(1);
    _window->enableSave();
}

// A point of the page holds as many pixels as the screen shows in it, so that the page is as sharp.
Ref<BitmapData> SaveTargetToPDF::getScreenshot(const Ref<DisplayObject>& target, std::optional<Rect> area) {
    return ScreenshotMaker::getScreenshot(*target, area, Stage::instance().screenPixelRatio());
}

void SaveTargetToPDF::save(const Bytes& pdf, const std::string& fileName, const Callback<>& onDone) {
    const std::string name = fileName + ".pdf";
    if (Platform::isIOS()) {
        // Here `onDone` is called only when the file could not be written.
        saveForOtherApplications(pdf, onDone);
    } else if (FilesLoadManager::isSupportedFileDownload()) {
        const FileLoaderItemVO::Options options{.onComplete = &openSaved, .onError = &FilesLoadManager::showFailure};
        FilesLoadManager::browseSaveAsFile(make<FileLoaderItemVO>(pdf, name, options), onDone, onDone);
    } else if (PageBridge* page = PageBridge::installed()) {
        // The page takes over the download. `onDone` is not called, so the box stays open.
        page->postForDownload("createPDF.php", pdf, name, PageBridge::ATTACHMENT);
    }
}

void SaveTargetToPDF::killAll() {
    // `kill` removes its export from `openExports`, which would upset a loop over that same
    // vector. The exchange empties it first, and the loop runs over the old contents, whose
    // references keep each export alive while it is being closed.
    for (const Ref<SaveTargetToPDF>& open : std::exchange(openExports, {}))
        open->kill();
}

void SaveTargetToPDF::kill() {
    // Listeners go first, so that nothing the box announces while hiding comes back to this
    // export.
    _window->off(this);
    _window->hide();
    // Has to stay last: this may drop the final reference to the export, after which no member may
    // be touched.
    removeFirst(openExports, this);
}

} // namespace qb
