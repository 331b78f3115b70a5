#include "platform/text/fonts.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <gmock/gmock.h>

namespace qb {
namespace {

struct Shaped {
    std::vector<std::string> families;
    bool hasEveryLetter = true;
};

Shaped shape(const std::string& text, const TextStyle& style) {
    QTextLayout layout(QString::fromStdString(text), fontOf(style));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Shaped shaped;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        shaped.families.push_back(run.rawFont().familyName().toStdString());
        // Glyph 0 is the box that a font draws for a letter it lacks.
        shaped.hasEveryLetter = shaped.hasEveryLetter && !run.glyphIndexes().contains(0);
    }
    return shaped;
}

// Users name themselves and their files in any script: what the embedded fonts lack comes from the system's fonts,
// and the rest stays in the embedded ones.
TEST(Fonts, LettersThatTheEmbeddedFontsLackComeFromTheSystemAndNoOthers) {
    for (const TextStyle& style : {TextStyle{}, TextStyle{.font = "FreeSet", .bold = true}}) {
        const std::vector<std::string> embedded = shape("Ada", style).families;
        ASSERT_EQ(embedded.size(), 1u);
        for (const std::string text : {"日本", "ひらがなカタカナ", "中文", "한국어"}) {
            const Shaped shaped = shape(text, style);
            EXPECT_TRUE(shaped.hasEveryLetter) << text << " shows boxes in " << style.font;
            EXPECT_THAT(shaped.families, testing::Not(testing::Contains(embedded[0]))) << text;
        }
        EXPECT_THAT(shape("Ada 日本", style).families, testing::Contains(embedded[0]));
    }
}

} // namespace
} // namespace qb
