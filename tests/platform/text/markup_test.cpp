/*
 * Checks that markup turns into styled text without losing what is not markup, and that styled
 * text written back as markup reads the same again.
 */
#include "platform/text/markup.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(Markup, ShowsTheTextAsWritten) {
    // Only complete, known entities are decoded, and once: "&amp;amp;" gives "&amp;". Unknown ones
    // and invalid code points stay as typed, a "<" before a space or digit is text, and an
    // unfinished tag is dropped to the end.
    const std::pair<const char*, const char*> cases[] = {
        {"  a\t b\r\nc<BR/>d ", "  a\t b\r\nc\nd "},
        {"&lt;b&gt; &amp;amp; &quot;&#65;&#x1F600; & &none; &#0; &#xD800;", "<b> &amp; \"A😀 & &none; &#0; &#xD800;"},
        {"1 < 2 <3 >", "1 < 2 <3 >"},
        {"<img src='file:///etc/passwd'>a</b></font></>b", "ab"},
        {"<a href=\"x>y\">link</a>", "link"},
        {"cut <font color=\"#f", "cut "},
        {"a<b =>b", "ab"},
        {"bad \xFF byte", "bad \uFFFD byte"},
    };
    for (const auto& [markup, text] : cases)
        EXPECT_EQ(parseMarkup(markup, {}).text(), text) << markup;
}

TEST(Markup, NestsStylesAndReadsBack) {
    const StyledText text =
        parseMarkup("a<FONT COLOR=\"#ff\" >b<b><font color='#ff00' size=9.5 face=FreeSet>c</font>d</b></FONT>"
                    "<u><a href='http://x/?a&amp;b'>&lt;</a></u>",
                    {.color = 0x111111});
    EXPECT_EQ(*text.styleAt(0), (TextStyle{.color = 0x111111}));
    // Short colours are plain hexadecimal numbers, not shorthand: "#ff" is 0x0000FF and "#ff00" is
    // 0x00FF00.
    EXPECT_EQ(*text.styleAt(1), (TextStyle{.color = 0x0000FF}));
    EXPECT_EQ(*text.styleAt(2), (TextStyle{.font = "FreeSet", .size = 9.5, .color = 0x00FF00, .bold = true}));
    EXPECT_EQ(*text.styleAt(3), (TextStyle{.color = 0x0000FF, .bold = true}));
    EXPECT_EQ(*text.styleAt(4), (TextStyle{.color = 0x111111, .underline = true, .url = "http://x/?a&b"}));
    // The defaults differ from the first reading in font, size and colour, so anything that
    // toMarkup left out would show up as a difference.
    EXPECT_EQ(parseMarkup(toMarkup(text), {.font = "Other", .size = 30, .color = 0xFFFFFF}), text);
}

} // namespace
} // namespace qb
