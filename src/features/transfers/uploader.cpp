/*
 * Posts one file as a form and turns the transfer's callbacks into events. `upload` first ends a
 * transfer that still runs, then hands the new one to `Http`, whose callbacks reach `onProgress`
 * and `onAnswer`. An answer or a cancel goes through `stop`, which resets the state before the
 * outcome is announced, so a listener may start the next transfer at once.
 */
#include "features/transfers/uploader.h"

#include "base/numbers.h"
#include "base/text.h"
#include "connections/hosts.h"
#include "model/events/event_type.h"
#include "platform/net/http.h"
#include "ui/windows/busy_cursor.h"

namespace qb {

namespace {

/// The text of the first element of that name, with its entities read.
std::string elementText(const std::string& document, const std::string& name) {
    const std::string open = "<" + name + ">";
    const std::size_t begin = document.find(open);
    // A missing opening tag passes its npos on to `end`, so the one test below covers both tags.
    const std::size_t end = begin == std::string::npos ? begin : document.find("</" + name + ">", begin);
    if (end == std::string::npos)
        return {};
    std::string text = document.substr(begin + open.size(), end - begin - open.size());
    // `&amp;` comes last: read first, it would turn `&amp;lt;` into `&lt;` and then into `<`,
    // which is one reading too many.
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                            std::pair{"&apos;", "'"}, std::pair{"&amp;", "&"}})
        text = replaceAll(text, entity, character);
    return text;
}

UploadRefusal refusalIn(const HttpResponse& response) {
    // A body without these elements leaves the code and the message empty, and the status alone
    // tells of the failure.
    return {response.status, elementText(response.body, "Code"), elementText(response.body, "Message")};
}

} // namespace

const std::vector<FileFilter>& Uploader::imageTypes() {
    static const std::vector<FileFilter> types{
        {"Images", "*.psd; *.cr2; *.cin; *.pct; *.jpg; *.jpeg; *.gif; *.png; *.exif; *.tif; *.tiff; *.raw; *.bmp; "
                   "*.ppm; *.pgm; *.pbm; *.pnm; *.tga; *.ilbm; *.pcx; *.ecw; *.cd5; *.fits; *.cgm; *.svg; *.odg; "
                   "*.eps; *.pdf; *.wmf; *.wmv; *.emf; *.xps; *.dcm"}};
    return types;
}

std::string Uploader::fileType() const {
    const std::string extension = _fileRef.extension();
    return extension.empty() ? extension : "." + extension;
}

void Uploader::browse(const std::vector<FileFilter>& filters) {
    FileDialogs::openFile(filters, {this, &Uploader::select}, {this, [this] { dispatchEvent(Event::CANCEL); }});
}

void Uploader::select(const LocalFile& file) {
    _fileRef = file;
    dispatchEvent(Event::SELECT);
}

void Uploader::upload(const std::string& url, HttpFields fields, bool blocker, HttpFields headers) {
    // This must come before the flags are set: it needs the old transfer's `_blocker` to hide the
    // cursor, and `stop` would clear the new `_uploading`.
    cancel();
    _blocker = blocker;
    _uploading = true;
    if (_blocker)
        BusyCursor::show();
    _transfer = Http::upload(url.empty() ? Hosts::uploadUrl(true) : url,
                             {.fields = std::move(fields), .file = _fileRef, .headers = std::move(headers)},
                             {this, &Uploader::onAnswer}, {this, &Uploader::onProgress});
}

void Uploader::cancel() {
    if (!_uploading)
        return;
    _transfer->cancel();
    stop();
    dispatchEvent(Event::CANCEL);
}

void Uploader::remove() {
    cancel();
    _fileRef = {};
}

void Uploader::onProgress(TransferProgress progress) {
    // Rounds to hundredths of a percent: a fraction of 0.33333 gives 3333.3, rounded to 3333, and
    // so 33.33.
    const double percent = roundHalfUp(progress.fraction() * 10000) / 100;
    if (_blocker)
        BusyCursor::setPercents(percent);
    dispatchEvent(PROGRESS, percent);
}

void Uploader::onAnswer(const HttpResponse& response) {
    stop();
    if (!response.ok()) {
        // The refusal is stored before the event, so that a listener of `ERROR` can read it. A
        // later success leaves it as it is.
        _refusal = refusalIn(response);
        dispatchEvent(EventType::ERROR);
        return;
    }
    dispatchEvent(Event::COMPLETE);
    dispatchEvent(UploaderEvent::DATA, response.body);
}

void Uploader::stop() {
    _transfer = {};
    _uploading = false;
    if (_blocker)
        BusyCursor::hide();
}

} // namespace qb
