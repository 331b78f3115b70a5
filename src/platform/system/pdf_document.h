#pragma once

#include "base/geometry.h"
#include "base/value.h"

namespace qb {

class BitmapData;

/// Writes a PDF page by page. It measures in points from a page's top-left corner, and has no margins.
class PdfDocument : public Object {
public:
    static constexpr int FONT_SIZE = 10;
    static constexpr int LINE_HEIGHT = 10;

    PdfDocument();
    ~PdfDocument() override;

    void addPage(Size size);
    /// One unit of the picture takes one point.
    void addImage(const BitmapData& picture, Point topLeft = {});
    void addText(const std::string& line, Point topLeft = {});

    /// A page of the picture's size, with a band of `LINE_HEIGHT` above the picture when there is a caption.
    void addPicturePage(const BitmapData& picture, const std::optional<std::string>& caption = {});

    int pageCount() const { return _pageCount; }
    /// Ends the document: it takes no more pages. Empty when it has none.
    const Bytes& bytes();

private:
    struct Writer;

    Writer& writer();

    std::unique_ptr<Writer> _writer;
    int _pageCount = 0;
    Bytes _bytes;
};

} // namespace qb
