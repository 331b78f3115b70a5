/*
 * Checks the text field from measuring through painting to editing. The first tests compare line
 * breaks, bounds and the pixels of a snapshot with each other; the TextEditing ones put a focused
 * field on the stage and drive it through the stage's input, as keys, pointer and input method
 * would. Positions in the text are byte offsets into UTF-8, while typing, erasing and length
 * limits go by whole characters.
 */
#include "platform/text/plain_text_field.h"

#include "platform/display/stage.h"
#include "platform/input/clipboard.h"
#include "platform/input/stage_input.h"
#include "support/fake_system.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

Ref<PlainTextField> label(const std::string& text, const TextFormat& format = {}) {
    const auto field = make<PlainTextField>(format, AutoSize::LEFT);
    field->setText(text);
    return field;
}

std::vector<std::string> linesOf(const PlainTextField& field) {
    std::vector<std::string> lines;
    for (int line = 0; line < field.numLines(); ++line)
        lines.push_back(field.getLineText(line));
    return lines;
}

// Around the pixels that have much of the colour's channels and little of the others.
Rect inkOf(const PlainTextField& field, Color color) {
    // The mask keeps the top bit of each channel, so smoothed edge pixels count only when they are
    // nearer the colour than the black background.
    const auto picture = BitmapData::snapshot(field, field.localBounds(), 0xFF000000);
    Rect ink;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            if ((picture->getPixel(x, y) & 0x808080) == (color & 0x808080))
                ink = ink.united({double(x), double(y), 1, 1});
    return ink;
}

TEST(TextMeasures, FollowTheTextAtOnce) {
    const auto field = label("MMMM", {.size = 20});
    EXPECT_NEAR(field->textWidth(), 4 * 20 * 0.833, 0.1);
    // Four letters of 16.66 make 66.64; with a gutter of 2 on both sides that is 70.64, rounded up
    // to 71. The height is one line of 22 plus the gutters.
    EXPECT_EQ(field->localBounds(), (Rect{0, 0, 71, 26}));
    EXPECT_NEAR(label("MMMM", {.size = 20.5})->textWidth(), 4 * 20.5 * 0.833, 0.1);
    EXPECT_GT(label("MMMM  ", {.size = 20})->width(), field->width() + 10);
    EXPECT_NE(label("MMMM", {.font = "FreeSet", .size = 20})->width(), field->width());
    // Letters taken from other fonts must not make the line taller.
    EXPECT_EQ(label("😀 שלום", {.size = 20})->height(), field->height());

    field->setText("one two\r\nthree\rseventeenth\n");
    // "\r\n", "\r" and "\n" each end one line, and a break at the end opens an empty last line.
    EXPECT_THAT(linesOf(*field), testing::ElementsAre("one two", "three", "seventeenth", ""));
    field->setWordWrap(true);
    field->setWidth(70);
    // Between the gutters 66 remain. A line breaks after a space, which stays on it, and a word
    // too long for a line is cut inside.
    EXPECT_THAT(linesOf(*field), testing::ElementsAre("one ", "two", "three", "sevent", "eenth", ""));
    EXPECT_EQ(field->localBounds(), (Rect{0, 0, 70, 6 * 22 + 4}));
    EXPECT_EQ(field->scaleX(), 1);
}

TEST(TextMeasures, AutomaticSizeKeepsItsSide) {
    const auto field = make<PlainTextField>();
    field->setAutoSize(AutoSize::RIGHT);
    for (const char* text : {"a", "a much longer text than before"}) {
        field->setText(text);
        // A new field is 100 wide, so its right edge has to stay at 100 while the left one moves.
        EXPECT_EQ(field->x() + field->width(), 100);
    }
}

TEST(TextMeasures, AppendingEqualsSettingTheWhole) {
    const auto grown = label("");
    grown->setWordWrap(true);
    // The first two pieces split a "\r\n" between them; joined, it must count as one break, not
    // two.
    for (const char* piece : {"first\r", "\nsecond line that wraps", " on\n\n", "", "last"})
        grown->appendText(piece);
    const auto whole = label(grown->text());
    whole->setWordWrap(true);
    EXPECT_EQ(linesOf(*grown), linesOf(*whole));
    EXPECT_EQ(grown->textWidth(), whole->textWidth());
}

TEST(TextPainting, ColoursRangesWhereTheyAreMeasured) {
    for (const double size : {20.0, 20.5}) {
        const auto field = label("äö\tHH x", {.size = size, .color = 0x0000FF});
        // Bytes 5 to 7 are "HH": the two umlauts take two bytes each and the tab one.
        field->setTextFormat({.color = 0xFF0000, .bold = true}, 5, 7);
        const Rect ink = inkOf(*field, 0xFF0000);
        EXPECT_TRUE(field->getRangeBounds(5, 7).contains(ink));
        EXPECT_NEAR(ink.width, field->getRangeBounds(5, 7).width, 4);
        // H has no descender, so its ink ends on the baseline.
        EXPECT_NEAR(ink.bottom(), PlainTextField::GUTTER + field->getLineMetrics(0).ascent, 1);

        // Only the underline is given; the range must keep its red and bold, or the ink below
        // would not be found.
        field->setTextFormat({.underline = true}, 5, 7);
        EXPECT_NEAR(inkOf(*field, 0xFF0000).bottom(), ink.bottom() + 2, 0.5);
        EXPECT_NEAR(inkOf(*field, 0xFF0000).x, ink.x, 2);
    }
}

TEST(TextPainting, AlignsAndScrollsByLine) {
    const auto field = make<PlainTextField>(TextFormat{.size = 20, .color = 0x0000FF, .align = TextAlign::CENTER});
    field->setHeight(50);
    field->setHtmlText("1\n2\n3\n<font color='#ff0000'>H</font>");
    // A height of 50 leaves 46 between the gutters, room for two whole lines of 22.
    EXPECT_EQ(field->bottomScrollV(), 2);
    EXPECT_TRUE(inkOf(*field, 0xFF0000).isEmpty());
    field->setScrollV(99);
    EXPECT_EQ(field->scrollV(), 3);
    EXPECT_NEAR(inkOf(*field, 0xFF0000).center().x, 50, 1.5);
    // The H is now in the second visible row, whose middle is 2 + 22 + 11 = 35.
    EXPECT_NEAR(inkOf(*field, 0xFF0000).center().y, 35, 2);
}

struct TextEditing : testing::Test {
    TextEditing() {
        field->setType(TextFieldType::INPUT);
        field->on(Event::CHANGE, field.get(), [this] { ++changes; });
        Stage::instance().setFocus(field);
    }
    // The stage is shared by the whole process, so focus and children must not reach the next
    // test.
    ~TextEditing() override { Stage::reset(); }

    void type(std::string_view text) {
        // One key press for each character, not each byte, so that an emoji arrives whole.
        for (std::size_t index = 0; index < characterCount(text); ++index)
            input.keyDown(0, characters(text, index, 1));
    }
    void press(int key, Modifiers modifiers = {}) { input.keyDown(key, {}, modifiers); }
    Point middleOf(int begin, int end) { return field->getRangeBounds(begin, end).center(); }
    void click(Point point) {
        input.mouseDown(point);
        input.mouseUp(point);
    }
    std::string selected() {
        return field->text().substr(field->selectionBeginIndex(),
                                    field->selectionEndIndex() - field->selectionBeginIndex());
    }

    StageInput& input = Stage::instance().input();
    Ref<PlainTextField> field = Stage::instance().add<PlainTextField>();
    int changes = 0;
};

TEST_F(TextEditing, MovesAndErasesByWholeCharactersAndUndoesByWords) {
    type("one twö😀");
    press(Keyboard::BACKSPACE);
    press(Keyboard::LEFT, WITH_SHIFT);
    EXPECT_EQ(selected(), "ö");
    type("o");
    EXPECT_EQ(field->text(), "one two");
    // Eight typed characters, one erasure and one replacement; moving the selection is no change.
    EXPECT_EQ(changes, 10);

    // The replacement and the erasure are undone one by one, the typing a word at a time. Undoing
    // with nothing left does nothing.
    for (const char* earlier : {"one twö", "one twö😀", "one", "", ""}) {
        press('Z', WITH_CTRL);
        EXPECT_EQ(field->text(), earlier);
    }
    press('Y', WITH_CTRL);
    EXPECT_EQ(field->text(), "one");

    // Text set by the program clears the history, so undo cannot bring back what stood there
    // before.
    field->setText("sent");
    press('Z', WITH_CTRL);
    EXPECT_EQ(field->text(), "sent");
}

TEST_F(TextEditing, LimitsBindTypingAndPasting) {
    const struct {
        const char* restrict;
        int maxChars;
        const char* pasted;
        const char* kept;
    } cases[] = {
        {"", 0, "a\r\nb\x01\n", "a b"}, {"", 3, "äö😀x", "äö😀"},     {"0-9", 2, "a1b2c3", "12"},
        {"a-c\\-@", 0, "a-d@", "a-@"},  {"a-z^m", 0, "lmnO", "ln"}, {"^ ", 0, "a b", "ab"},
        {"._-", 0, "a-._", "-._"},
    };
    // A limit of 0 means none. Characters are filtered before they are counted: "a1b2c3" with
    // digits only and a limit of 2 gives "12". A hyphen makes a range unless it is escaped or
    // last, and "^" excludes what follows it.
    for (const auto& limits : cases) {
        field->setText("");
        field->setRestrict(limits.restrict);
        field->setMaxChars(limits.maxChars);
        Clipboard::setText(limits.pasted);
        press('V', WITH_CTRL);
        EXPECT_EQ(field->text(), limits.kept);
    }
    // The three characters left by the last case exceed the new limit: they stay, but nothing more
    // goes in, although "." is permitted.
    field->setMaxChars(1);
    type(".");
    EXPECT_EQ(field->text(), "-._");
    field->setType(TextFieldType::DYNAMIC);
    press(Keyboard::BACKSPACE);
    EXPECT_EQ(field->text(), "-._");
}

TEST_F(TextEditing, EnterBreaksOnlyAMultilineFieldAndCanBePrevented) {
    type("long");
    press(Keyboard::ENTER);
    field->setMultiline(true);
    field->setHeight(20);
    for (const char* line : {"a", "last"}) {
        press(Keyboard::ENTER);
        type(line);
    }
    // The field is lower than one line, so the view has to follow the caret line by line.
    EXPECT_EQ(field->scrollV(), 3);
    press(Keyboard::UP);
    press(Keyboard::UP);
    EXPECT_EQ(field->scrollV(), 1);
    // The caret aims for the horizontal place it had at the end of "last", not for the one that
    // the short "a" forced on it.
    EXPECT_EQ(field->caretIndex(), 3);
    field->on(KeyboardEvent::KEY_DOWN, field.get(), [](KeyboardEvent& key) { key.preventDefault(); });
    press(Keyboard::ENTER);
    EXPECT_EQ(field->text(), "long\ra\rlast");
}

TEST_F(TextEditing, ThePointerSelects) {
    field->setText("one two six");
    const Point two = middleOf(4, 7);
    click(two);
    click(two);
    EXPECT_EQ(selected(), "two");
    input.mouseDown(field->getRangeBounds(8, 9).topLeft());
    // The pointer ends far outside the field; the selection then runs to the end of the text.
    input.mouseMove({500, 500});
    EXPECT_EQ(selected(), "six");
}

TEST_F(TextEditing, APasswordIsNeitherShownNorCopied) {
    field->setDisplayAsPassword(true);
    Clipboard::setText("before");
    type("i😀");
    // With everything selected, copy and cut would have something to take; both must leave the
    // clipboard alone, and cut the text too.
    press('A', WITH_CTRL);
    press('C', WITH_CTRL);
    press('X', WITH_CTRL);
    EXPECT_EQ(Clipboard::text(), "before");
    EXPECT_EQ(field->text(), "i😀");
    EXPECT_EQ(field->shownText(), "••");
    EXPECT_EQ(field->textWidth(), label("••")->textWidth());
}

TEST_F(TextEditing, AnInputMethodComposesInPlace) {
    type("a");
    input.composeText("ni");
    input.composeText("nih");
    EXPECT_EQ(field->text(), "anih");
    input.commitText("你");
    // Each composition replaces the one before it, and one still open when the focus goes is
    // discarded. Only the typed "a" and the committed character count as changes.
    input.composeText("h");
    Stage::instance().setFocus(nullptr);
    EXPECT_EQ(field->text(), "a你");
    EXPECT_FALSE(field->getTextFormat(1).underline);
    EXPECT_EQ(changes, 2);
}

TEST_F(TextEditing, AClickOnALinkOpensItOutside) {
    test::FakeAddressOpener browser;
    field->setType(TextFieldType::DYNAMIC);
    field->setHtmlText("see <a href='https://a.org'>this</a>\n<a href='file:///bin/sh'>that</a>");
    // In turn: plain text, the link, the empty space to the right of it on the same line, and a
    // link whose scheme openAddress refuses.
    for (const Point point : {middleOf(0, 3), middleOf(4, 8), middleOf(4, 8) + Point{40, 0}, middleOf(9, 13)})
        click(point);
    EXPECT_THAT(browser.opened, testing::ElementsAre("https://a.org"));
}

} // namespace
} // namespace qb
