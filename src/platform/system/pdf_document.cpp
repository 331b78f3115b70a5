/*
 * Paints pages into a PDF held in memory. `addPage` must come before any drawing, because it
 * starts the painter, and whatever is drawn lands on the latest page. `bytes` finishes the file
 * and gives up the writer, after which adding anything throws.
 */
#include "platform/system/pdf_document.h"

#include "platform/display/bitmap_data.h"
#include "platform/text/fonts.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace qb {

constexpr int POINTS_PER_INCH = 72;
/// Leaves room for descenders inside the line.
constexpr double BASELINE = 0.78 * PdfDocument::LINE_HEIGHT;

// The order matters: members are destroyed in reverse, so the painter goes before the PDF it
// paints on, and the PDF before its buffer.
struct PdfDocument::Writer {
    QBuffer output;
    QPdfWriter pdf{&output};
    QPainter painter;
};

PdfDocument::PdfDocument() : _writer(std::make_unique<Writer>()) {
    _writer->output.open(QIODevice::WriteOnly);
    _writer->pdf.setCreator("Quillbrook");
    // At this resolution one painter unit is one point, so no coordinate needs converting.
    _writer->pdf.setResolution(POINTS_PER_INCH);
}

PdfDocument::~PdfDocument() = default;

PdfDocument::Writer& PdfDocument::writer() {
    if (!_writer)
        throw std::logic_error("The PDF document has been ended");
    return *_writer;
}

void PdfDocument::addPage(Size size) {
    // `ExactMatch` keeps Qt from substituting a standard paper size that is nearly the same.
    const QPageSize paper(QSizeF(size.width, size.height), QPageSize::Point, {}, QPageSize::ExactMatch);
    writer().pdf.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, {}));
    // The layout above applies to the page opened next. `begin` opens the first one itself, so
    // `newPage` is only for those after it.
    if (_pageCount++ == 0)
        writer().painter.begin(&writer().pdf);
    else
        writer().pdf.newPage();
}

void PdfDocument::addImage(const BitmapData& picture, Point topLeft) {
    writer().painter.drawImage(QRectF(topLeft.x, topLeft.y, picture.width(), picture.height()), picture.image());
}

void PdfDocument::addText(const std::string& line, Point topLeft) {
    QFont font(fontOf(TextStyle()).family());
    font.setPixelSize(FONT_SIZE);
    writer().painter.setFont(font);
    // Qt places text by its baseline: a line at 0 is drawn at 7.8 and leaves 2.2 points below.
    writer().painter.drawText(QPointF(topLeft.x, topLeft.y + BASELINE), QString::fromStdString(line));
}

// A picture of 200 by 100 with a caption makes a page of 200 by 110, with the picture starting at
// 10. An empty caption still gets its band.
void PdfDocument::addPicturePage(const BitmapData& picture, const std::optional<std::string>& caption) {
    const double band = caption ? LINE_HEIGHT : 0;
    addPage({picture.rect().width, picture.rect().height + band});
    addImage(picture, {0, band});
    if (caption)
        addText(*caption);
}

const Bytes& PdfDocument::bytes() {
    // Taking the writer out makes a second call skip this block and return the same bytes.
    if (const std::unique_ptr<Writer> ended = std::move(_writer); ended && _pageCount > 0) {
        // Writes the closing parts of the PDF, so it must precede the copy.
        ended->painter.end();
        _bytes.assign(ended->output.data().begin(), ended->output.data().end());
    }
    return _bytes;
}

} // namespace qb
