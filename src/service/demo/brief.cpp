/*
 * Writes a short PDF by hand, from fixed texts and chart figures. Each page becomes a string of
 * drawing operators, which is wrapped in a stream object and followed by the page object that
 * refers to it. The finished list of objects is then joined with a table of their byte offsets.
 * Objects refer to each other by their position in that list, so its order matters.
 */
#include "base/text.h"
#include "service/demo/artwork.h"
#include "service/system/files.h"

// The service loads no painting library, and these few pages need only PDF's built-in fonts.
namespace qb::service {
namespace {

struct Page {
    const char* heading;
    std::array<const char*, 5> lines;
    const char* chartTitle;
    std::array<std::pair<const char*, int>, 4> bars;
};

constexpr Page PAGES[] = {
    {"The idea",
     {"High Country invites people who have never slept in a mountain hut to try it once.",
      "We show the quiet, not the summit: long ridges, low sun, and nobody in a hurry.",
      "Every piece should make a four-day walk feel like a long weekend.", "",
      "Mark up anything in this brief that you would say differently."},
     "What first-time walkers hope for",
     {{{"Quiet", 72}, {"Views", 64}, {"Good company", 41}, {"A challenge", 23}}}},
    {"What we deliver",
     {"Two posters, one at dawn and one at dusk, for stations and outdoor shops.",
      "An eight-second teaser that loops without a visible cut.",
      "A theme that still works through a telephone's loudspeaker.", "",
      "All three share one skyline, so that each recalls the others."},
     "Share of the budget",
     {{{"Posters", 38}, {"Teaser", 31}, {"Theme", 12}, {"Placement", 19}}}},
    {"Where we stand",
     {"The posters are ready for a last look at the title and the colours.",
      "The teaser needs a decision on how fast the nearest ridge should pass.",
      "The theme is a first sketch; comments at a moment of the tune help most.", "",
      "We go to print at the end of the month."},
     "Work done",
     {{{"Posters", 90}, {"Teaser", 70}, {"Theme", 35}, {"Placement", 15}}}},
};

// Each of these sets the fill colour, which holds for text and shapes alike until the next one is
// written.
constexpr const char* NIGHT = "0.14 0.10 0.29 rg ";
constexpr const char* PLUM = "0.54 0.25 0.43 rg ";
constexpr const char* APRICOT = "1 0.70 0.42 rg ";
constexpr const char* INK = "0.2 0.2 0.24 rg ";
constexpr const char* WHITE = "1 1 1 rg ";

// The text goes into a PDF string unescaped, so it must hold no backslash and no unpaired bracket.
std::string written(const char* font, int size, int x, int y, std::string_view text) {
    return concat("BT /", font, " ", size, " Tf ", x, " ", y, " Td (", text, ") Tj ET\n");
}

std::string drawing(const Page& page, int number) {
    std::string marks =
        concat(NIGHT, "0 652 595 190 re f ", PLUM, "250 652 m 380 750 l 425 712 l 490 785 l 595 690 l 595 652 l f ",
               APRICOT, "0 646 595 6 re f ", written("Bold", 12, 56, 780, "HIGH COUNTRY  -  CREATIVE BRIEF"), WHITE,
               written("Bold", 32, 56, 700, page.heading), INK);
    // PDF measures y from the foot of the page, so moving down subtracts. Five lines take y from
    // 600 to 490, the chart title stands at 410 and the four bars at 364, 318, 272 and 226.
    int y = 600;
    for (const char* line : page.lines)
        marks += written("Plain", 12, 56, y -= 22, line);
    marks += written("Bold", 16, 56, y -= 80, page.chartTitle);
    for (const auto& [label, percent] : page.bars) {
        y -= 46;
        // A bar starts at x = 160 and takes 3.6 points per percent, so 72 ends at 419.2. Its
        // figure stands about 10 points further right, at 170 + 2592 / 10 = 429 in whole numbers.
        marks += concat(PLUM, "160 ", y - 8, " ", percent * 3.6, " 26 re f ", INK, written("Plain", 12, 56, y, label),
                        written("Bold", 12, 170 + percent * 36 / 10, y, concat(percent, "%")));
    }
    return marks + written("Plain", 10, 500, 44, concat(number, " of ", std::size(PAGES)));
}

std::string pdfOf(const std::vector<std::string>& objects) {
    std::string file = "%PDF-1.4\n";
    // The extra entry is number 0, the head of the free list that the format demands. Every entry
    // must be exactly 20 bytes long, hence the blank before each line end.
    std::string index = concat("xref\n0 ", objects.size() + 1, "\n0000000000 65535 f \n");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so that it points at the object's
        // first byte. The first one is 9, the length of the header line.
        index += zeroPadded(static_cast<std::int64_t>(file.size()), 10) + " 00000 n \n";
        file += concat(i + 1, " 0 obj\n", objects[i], "\nendobj\n");
    }
    return concat(file, index, "trailer\n<< /Size ", objects.size() + 1, " /Root 1 0 R >>\nstartxref\n", file.size(),
                  "\n%%EOF\n");
}

} // namespace

void writeBrief(const std::string& path) {
    // Position i holds object i + 1: the catalogue is 1, the page tree 2 and the fonts 3 and 4.
    // The tree stays blank until the page numbers are known.
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>"};
    std::string pageList;
    int number = 0;
    for (const Page& page : PAGES) {
        const std::string marks = drawing(page, ++number);
        objects.push_back(concat("<< /Length ", marks.size(), " >>\nstream\n", marks, "\nendstream"));
        // The size is read before this push, so it is the number of the stream just added; after
        // the push it is the page's own. The first page is object 6 with its stream in 5, and the
        // next are 8 and 10.
        objects.push_back(concat("<< /Type /Page /Parent 2 0 R /Contents ", objects.size(), " 0 R >>"));
        pageList += concat(objects.size(), " 0 R ");
    }
    // The pages inherit their size and fonts from here, so they need not repeat them.
    objects[1] = concat("<< /Type /Pages /Kids [", pageList, "] /Count ", number,
                        " /MediaBox [0 0 595 842] /Resources << /Font << /Plain 3 0 R /Bold 4 0 R >> >> >>");
    replaceFile(path, pdfOf(objects));
}

} // namespace qb::service
