/*
 * Writes a two-page document to a temporary folder and has the poppler command-line tools read it
 * back, so that page sizes, caption text and painted pixels are judged by an independent reader.
 */
#include "platform/system/pdf_document.h"

#include "platform/display/bitmap_data.h"
#include "platform/system/local_file.h"
#include "support/environment.h"
#include "support/saved_documents.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

using test::outputOf;

TEST(PdfDocument, PagesTakeTheSizeOfTheirPicturesWithCaptionsAbove) {
    const auto document = make<PdfDocument>();
    document->addPicturePage(*make<BitmapData>(1000, 700, 0xFF0000FF, 2), "Page 2 – Май");
    // Within a point of A4, to which it must not be rounded.
    document->addPicturePage(*make<BitmapData>(596, 841, BitmapData::WHITE));
    const test::TemporaryFolder folder;
    ASSERT_TRUE(LocalFile(folder / "shots.pdf").write(document->bytes()));
    const QString path = QString::fromStdString(folder / "shots.pdf");

    const std::string info = outputOf("pdfinfo", {"-l", "9", path});
    EXPECT_THAT(info, ContainsRegex("Pages: +2"));
    // The caption adds 10 points on top: a picture 700 high gives a page of 710. The second page
    // has no caption and keeps its 841.
    EXPECT_THAT(info, ContainsRegex("1 size: +1000 x 710 pts"));
    EXPECT_THAT(info, ContainsRegex("2 size: +596 x 841 pts"));
    EXPECT_THAT(outputOf("pdftotext", {path, "-"}), HasSubstr("Page 2 – Май"));

    // At 72 dots per inch a pixel is a point, so the coordinates below are page points.
    const std::string png = outputOf("pdftoppm", {"-png", "-r", "72", "-singlefile", path});
    const Ref<BitmapData> page = BitmapData::decode(Bytes(png.begin(), png.end()));
    const auto red = [&](int x, int y) { return page->getPixel(x, y) >> 16; };
    // White has full red and the blue picture none: row 8 is still caption, row 10 is the
    // picture's first row, and (999, 709) its last corner.
    EXPECT_EQ(red(500, 8), 0xFFu);
    EXPECT_LT(red(0, 10), 0x10u);
    EXPECT_LT(red(999, 709), 0x10u);
}

} // namespace
} // namespace qb
