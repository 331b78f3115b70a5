// A PDF document in memory, whose pages any thread may render.
#pragma once

#include "base/geometry.h"

#include <QImage>

#include <memory>
#include <mutex>
#include <span>

namespace poppler {
class document;
}

namespace qb {

class PdfFile {
public:
    static bool isPdf(std::span<const uint8_t> bytes);
    /// Empty for a document that is damaged, locked or without pages.
    static std::shared_ptr<PdfFile> open(std::span<const uint8_t> bytes);

    explicit PdfFile(std::unique_ptr<poppler::document> document);
    ~PdfFile();

    int pageCount() const { return _pageCount; }
    /// That of the first page, in whole points. Pages of another size are fitted into it.
    Size size() const { return _size; }
    /// A page that cannot be read is white.
    QImage render(int page, QSize pixels);

private:
    std::mutex _mutex;
    std::unique_ptr<poppler::document> _document;
    int _pageCount;
    Size _size;
};

} // namespace qb
