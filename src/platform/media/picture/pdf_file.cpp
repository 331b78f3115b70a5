/*
 * Opens a PDF from memory with Poppler and renders its pages at the pixel size asked for. The
 * first page's size stands for the whole document, and `render` fits every page into it, centred
 * on white. A worker and a snapshot may render the same file at once, so `render` holds `_mutex`
 * while it uses the document.
 */
#include "platform/media/picture/pdf_file.h"

#include <QPainter>

#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

namespace qb {

namespace {

constexpr double POINTS_PER_INCH = 72;
// The signature may stand anywhere within this range, as some files have other bytes before it.
constexpr size_t SIGNATURE_WITHIN_BYTES = 1024;

QSizeF sizeOf(const poppler::page& page) {
    const QSizeF size(page.page_rect().width(), page.page_rect().height());
    // The page's rectangle does not take its rotation into account, so the sides are swapped here:
    // 595 by 842 becomes 842 by 595.
    const bool turned = page.orientation() == poppler::page::landscape || page.orientation() == poppler::page::seascape;
    return turned ? size.transposed() : size;
}

void silencePoppler() {
    // The error function holds for the whole process, and files may be opened on several threads.
    static std::once_flag once;
    std::call_once(once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

} // namespace

bool PdfFile::isPdf(std::span<const uint8_t> bytes) {
    return QByteArrayView(bytes.data(), qsizetype(std::min(bytes.size(), SIGNATURE_WITHIN_BYTES))).contains("%PDF-");
}

std::shared_ptr<PdfFile> PdfFile::open(std::span<const uint8_t> bytes) {
    silencePoppler();
    // Poppler takes over the contents of the array it is given, so it gets a copy.
    poppler::byte_array content(bytes.begin(), bytes.end());
    std::unique_ptr<poppler::document> document(poppler::document::load_from_data(&content));
    // A locked document needs a password, and counts as one that cannot be opened.
    if (!document || document->is_locked())
        return nullptr;
    auto file = std::make_shared<PdfFile>(std::move(document));
    // `render` divides by this size, so a document whose first page gives no usable one is turned
    // away.
    return file->_size.width >= 1 && file->_size.height >= 1 ? file : nullptr;
}

PdfFile::PdfFile(std::unique_ptr<poppler::document> document)
    : _document(std::move(document)), _pageCount(_document->pages()) {
    if (const std::unique_ptr<poppler::page> first{_document->create_page(0)})
        _size = {std::round(sizeOf(*first).width()), std::round(sizeOf(*first).height())};
}

PdfFile::~PdfFile() = default;

QImage PdfFile::render(int index, QSize pixels) {
    QImage result(pixels, QImage::Format_RGB32);
    result.fill(Qt::white);
    std::lock_guard lock(_mutex);
    const std::unique_ptr<poppler::page> page(_document->create_page(index));
    // A page that cannot be loaded comes out as blank white, and a size that allows no image as a
    // null one.
    if (!page || sizeOf(*page).isEmpty() || result.isNull())
        return result;

    const QSizeF natural = sizeOf(*page);
    // With a first page of 600 by 800 and 1200 by 1600 pixels wanted, a page of 800 by 600 is
    // fitted to 600 by 450 and shown at 1200 by 900. It is rendered at 72 * 1200 / 800 = 108 dots
    // per inch and drawn 350 pixels from the top.
    const QSizeF fitted = natural.scaled(_size.width, _size.height, Qt::KeepAspectRatio);
    const QSizeF shown(fitted.width() * pixels.width() / _size.width, fitted.height() * pixels.height() / _size.height);
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    const poppler::image image = renderer.render_page(page.get(), POINTS_PER_INCH * shown.width() / natural.width(),
                                                      POINTS_PER_INCH * shown.height() / natural.height());
    // The `QImage` only wraps Poppler's pixels, so `image` has to live until the drawing is done.
    if (image.is_valid())
        QPainter(&result).drawImage(qRound((pixels.width() - shown.width()) / 2),
                                    qRound((pixels.height() - shown.height()) / 2),
                                    QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(),
                                           image.height(), image.bytes_per_row(), QImage::Format_RGB32));
    return result;
}

} // namespace qb
