/*
 * Fetches a file, decodes it on a worker and adds the result as a child. `load` leads through
 * `onAnswer` to `loadBytes`, whose result comes back to `show`, and `_loadCount` ties that result
 * to the load it belongs to.
 */
#include "platform/media/loader.h"

#include "platform/display/bitmap.h"
#include "platform/display/image_decoding.h"
#include "platform/media/paged_document.h"
#include "platform/media/picture/pdf_file.h"
#include "platform/net/http.h"
#include "platform/system/worker.h"

namespace qb {

struct Loader::Decoded {
    QImage picture;
    std::shared_ptr<PdfFile> document;
};

Loader::Loader() = default;
Loader::~Loader() = default;

void Loader::load(const std::string& url) {
    unload();
    _transfer = Http::get(url, {this, &Loader::onAnswer});
}

void Loader::loadBytes(Bytes file) {
    unload();
    const auto decode = [file = std::make_shared<Bytes>(std::move(file))] {
        const QImage picture = decodeImage(*file);
        // PDF is tried only after the picture decoder has failed. If both come to nothing, `show`
        // announces the error.
        return Decoded{picture, picture.isNull() && PdfFile::isPdf(*file) ? PdfFile::open(*file) : nullptr};
    };
    Worker::run(decode, {this, [this, load = _loadCount](const Decoded& decoded) {
                             // A decoding under way is not stopped, but its result is dropped:
                             // started at count 3, it finds 4 after a `close`.
                             if (load == _loadCount)
                                 show(decoded);
                         }});
}

void Loader::close() {
    ++_loadCount;
    if (const Ref<HttpTransfer> transfer = std::exchange(_transfer, nullptr))
        transfer->cancel();
}

void Loader::unload() {
    close();
    removeChild(std::exchange(_content, nullptr));
}

void Loader::onAnswer(const HttpResponse& response) {
    // The body is copied for the argument, before `loadBytes` lets go of the transfer.
    if (response.ok())
        loadBytes({response.body.begin(), response.body.end()});
    else
        dispatchEvent(IO_ERROR);
}

void Loader::show(const Decoded& decoded) {
    if (decoded.document)
        _content = add<PagedDocument>(decoded.document);
    else if (!decoded.picture.isNull())
        _content = add<Bitmap>(make<BitmapData>(decoded.picture));
    dispatchEvent(_content ? Event::COMPLETE : IO_ERROR);
}

} // namespace qb
