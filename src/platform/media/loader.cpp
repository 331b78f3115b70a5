#include "platform/media/loader.h"

#include "platform/display/bitmap.h"
#include "platform/media/paged_document.h"
#include "platform/media/picture/pdf_file.h"
#include "platform/net/http.h"
#include "platform/system/worker.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

namespace qb {

namespace {

QImage decodePicture(const Bytes& file) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), std::ssize(file));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!QList<QByteArray>{"png", "jpeg", "gif", "bmp"}.contains(reader.format()))
        return {};
    const QSize size = reader.size();
    if (std::max(size.width(), size.height()) > Loader::MAX_SIDE ||
        size.width() * size.height() > Loader::MAX_MEGAPIXELS * 1'000'000)
        return {};
    QImage picture = reader.read();
    if (picture.colorSpace().isValid())
        picture.convertToColorSpace(QColorSpace::SRgb);
    return std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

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
        const QImage picture = decodePicture(*file);
        return Decoded{picture, picture.isNull() && PdfFile::isPdf(*file) ? PdfFile::open(*file) : nullptr};
    };
    Worker::run(decode, {this, [this, load = _loadCount](const Decoded& decoded) {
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
