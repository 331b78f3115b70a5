/*
 * Checks the chat's board, the time shown with a message, and the form that sends what is typed.
 * Messages go onto a board as plain text, and the tests read back its text, its markup, its count
 * of bands and single pixels of the rendered stage. The form is driven by clicks, keys and a clock
 * moved by hand, and a listener collects what it sends. On iOS the text arrives through a fake of
 * the device's own entry instead, where a line break takes the part of the Enter key.
 */
#include "features/messenger/chat/lm_chat_form.h"
#include "features/messenger/chat/message_block.h"
#include "features/messenger/chat/messages_board_list.h"
#include "features/messenger/chat/text_messages.h"
#include "model/messenger/message.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "platform/input/keyboard.h"
#include "support/fake_native_text.h"
#include "support/stage_fixture.h"
#include "ui/controls/inputs/customized_dg_text_input.h"
#include "ui/core/native_text.h"
#include "ui/core/text_field.h"

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Gives the tests messages of one author with a known colour, so that a pixel of a bar can be
// compared with it.
class ChatTranscript : public StageFixture {
protected:
    Ref<Message> message(const std::string& text, Date date = Date(DateUtils::utcTime())) {
        return make<Message>(author, text, date);
    }

    Ref<User> author = User::bare(7, 0xC04020);
};

TEST_F(ChatTranscript, AMessageShowsAsTypedWithItsLinksAndOneBand) {
    const auto board = add<MessagesBoardList>();
    EXPECT_EQ(board->bandCount(), 0);
    // The text mixes tags, quotes, an address with an ampersand and bytes beyond ASCII: what could
    // be lost or read as markup must come out as typed.
    board->addItem(message("<b>bold</b> & \"quoted\" <https://example.com/a?b=1&c=2> "
                           "\xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x98\x80"));
    EXPECT_EQ(board->bandCount(), 1);
    const std::string shown = board->text()->text();
    EXPECT_THAT(shown, HasSubstr("<b>bold</b> & \"quoted\" <https://example.com/a?b=1&c=2>"));
    EXPECT_THAT(shown, HasSubstr("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x98\x80"));
    // In the markup the ampersand of the address is escaped, while the text shown above keeps it
    // bare.
    EXPECT_THAT(board->text()->htmlText().markup(), HasSubstr("href=\"https://example.com/a?b=1&amp;c=2\""));
    EXPECT_GT(board->height(), 0);

    // Nobody sizes the board: its text still wraps at the board's own width, as on a board that was sized.
    const auto sized = add<MessagesBoardList>();
    sized->setSize(MessagesBoardList::WIDTH, 0);
    sized->addItem(message("<b>bold</b> & \"quoted\" <https://example.com/a?b=1&c=2> "
                           "\xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x98\x80"));
    // Both boards hold the same text, so a board that wrapped at another width would differ in its
    // number of lines.
    EXPECT_EQ(board->text()->numLines(), sized->text()->numLines());

    // History adds to what is there: one message and two more make three bands.
    board->addHistory({message("two"), message("three")});
    EXPECT_EQ(board->bandCount(), 3);
    board->clear();
    EXPECT_EQ(board->bandCount(), 0);
    EXPECT_EQ(board->height(), 0);
}

// Each block begins on the empty line that ends the text before it, so each author's bar starts beside his name.
TEST_F(ChatTranscript, EachBarStandsBesideItsAuthorsNameFromTheFirstMessageOn) {
    const auto board = add<MessagesBoardList>();
    board->setSize(MessagesBoardList::WIDTH, 0);
    const Ref<User> other = User::bare(8, 0x20A040);
    board->addItem(message("a first message long enough to wrap over more than one line of the board"));
    board->addItem(make<Message>(other, "second", Date(DateUtils::utcTime())));
    board->addItem(message("third"));
    const auto& text = board->text();
    const std::string shown = text->text();
    for (const auto& [body, color] :
         {std::pair{"a first", author->color()}, {"second", other->color()}, {"third", author->color()}}) {
        // A message's body stands one line under its header, so the line before the body's is the
        // one with the author's name. The range of its first character gives the height at which
        // to look for the bar.
        const int header = text->getLineOffset(text->getLineIndexOfChar(static_cast<int>(shown.find(body))) - 1);
        const Rect bounds = text->getRangeBounds(header, header + 1);
        const Point middle = text->localToGlobal({0, bounds.y + bounds.height / 2});
        // One pixel inside the board's left edge lies on the bar; the mask drops the alpha byte,
        // so that the colours compare as plain RGB.
        EXPECT_EQ(pixel({board->localToGlobal({1, 0}).x, middle.y}) & 0xFFFFFF, color) << body;
    }
}

// The expanded messenger window lends the board a wider column and gives it back: the text wraps anew each time, and
// every band follows its block across the whole width.
TEST_F(ChatTranscript, AWiderOrNarrowerBoardMovesEveryBandToItsBlock) {
    const auto board = add<MessagesBoardList>();
    board->setSize(MessagesBoardList::WIDTH, 0);
    const Ref<User> other = User::bare(8, 0x20A040);
    board->addItem(message("a first message long enough to wrap over two or three lines of the narrow board"));
    board->addItem(make<Message>(other, "a second message that wraps as well, over more than one line of it",
                                 Date(DateUtils::utcTime())));
    board->addItem(message("third"));
    const auto& text = board->text();
    // The second width is the one the board began with, so the loop covers both the growing and
    // the shrinking.
    for (const double width : {MessagesBoardList::WIDTH + 160, MessagesBoardList::WIDTH}) {
        board->setWidth(width);
        const std::string shown = text->text();
        for (const auto& [body, color] :
             {std::pair{"a first", author->color()}, {"a second", other->color()}, {"third", author->color()}}) {
            const int line = text->getLineIndexOfChar(static_cast<int>(shown.find(body)));
            for (const int shownLine : {line - 1, line}) {
                const int offset = text->getLineOffset(shownLine);
                const Rect bounds = text->getRangeBounds(offset, offset + 1);
                const Point middle = text->localToGlobal({0, bounds.y + bounds.height / 2});
                EXPECT_EQ(pixel({board->localToGlobal({1, 0}).x, middle.y}) & 0xFFFFFF, color) << body << " " << width;
                // Two pixels inside the right edge must show the band's ground; a band left at the
                // narrow width would miss this point on the wide board.
                EXPECT_EQ(pixel({board->localToGlobal({width - 2, 0}).x, middle.y}) & 0xFFFFFF, 0x36393Eu)
                    << body << " " << width;
            }
        }
    }
}

// The expected texts come from the same date helpers, so the test settles which form is chosen;
// the year is looked for literally as well.
TEST_F(ChatTranscript, TodayShowsTheTimeAloneAndAnEarlierDayItsDateToo) {
    const Date earlier = Date::local(2024, 2, 9, 14, 7);
    EXPECT_EQ(MessageBlock::timeText(earlier), DateUtils::toDateString(earlier, true, ".", " - ", true));
    EXPECT_THAT(MessageBlock::timeText(earlier), HasSubstr("2024"));
    const Date now = Date::now();
    EXPECT_EQ(MessageBlock::timeText(now), DateUtils::toTimeString(now));
}

// Sending waits for a delay after Enter, so the test looks before and after moving the clock. A
// line break made with Shift+Enter reaches the listener as "\r".
TEST_F(ChatTranscript, EnterSendsLaterShiftEnterBreaksTheLineAndADraftOutlivesDisabling) {
    const auto form = add<LMChatForm>();
    std::vector<std::string> sent;
    form->on(LMChatForm::SEND_MESSAGE, form.get(), [&](const std::string& text) { sent.push_back(text); });
    form->enableSend(true);
    click(form->input());
    type("first");
    key(Keyboard::ENTER, WITH_SHIFT);
    type("second");
    key(Keyboard::ENTER);
    EXPECT_TRUE(sent.empty());
    advance(LMChatForm::SEND_DELAY_MS);
    EXPECT_THAT(sent, ElementsAre("first\rsecond"));

    // Line breaks alone are no message: after Enter and the delay the count of sent texts is still
    // one, and the input has been emptied.
    form->clearInput();
    type("\r\r");
    key(Keyboard::ENTER, WITH_SHIFT);
    key(Keyboard::ENTER);
    advance(LMChatForm::SEND_DELAY_MS);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(form->input()->text(), "");

    // Switching sending off and on again, as when the chat is for a while unavailable, must not
    // cost the user his unsent text.
    type("draft");
    form->enableSend(false);
    form->enableSend(true);
    EXPECT_EQ(form->input()->text(), "draft");
}

// The return key of the device's own entry on iOS writes a line break, which sends at once; other changes do not.
TEST_F(ChatTranscript, OnIosTheReturnKeysLineBreakSendsAtOnce) {
    // Stands before the form is made, since the form's input must come up as a native one for the
    // cast below to find it.
    const FakeNativeText device;
    const auto form = add<LMChatForm>();
    std::vector<std::string> sent;
    form->on(LMChatForm::SEND_MESSAGE, form.get(), [&](const std::string& text) { sent.push_back(text); });
    form->enableSend(true);
    const auto overlay = form->input()->input().as<NativeText>()->inputObject();
    // Each round sets the whole text, as the device reports it. The first two send nothing; the
    // third ends in a break, which is cut off, so "hello" goes out without the clock being moved.
    for (const char* typed : {"hel", "hello", "hello\n"}) {
        overlay->setText(typed);
        overlay->dispatchEvent(Event::CHANGE);
    }
    EXPECT_THAT(sent, ElementsAre("hello"));
}

} // namespace
} // namespace qb::test
