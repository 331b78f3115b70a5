/*
 * Checks the text that composeMessage makes of a recipient, a subject and a body, without sending
 * anything. The tests cut the headers off at the first blank line, put a folded subject together
 * again and compare it with the one given. Line ends are plain newlines at this stage; withCrLf
 * turns them into the form for the wire, and isEnvelopeAddress decides what may stand as an
 * address there.
 */
#include "base/digest.h"
#include "base/text.h"
#include "service/mail.h"
#include "service/mail/message.h"

#include <gmock/gmock.h>

namespace qb::service {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(MailMessage, NoCallersTextAddsAHeaderAndOtherThanAsciiIsEncoded) {
    const std::string message =
        composeMessage({"ivy@example.com", "Zoë invites you\r\nBcc: all@example.com", "Hello\nBcc: body@example.com\n"},
                       "review@studio.test", 0);
    // Keeps the newline of the last header, so each header can be matched with its line end, and
    // the body starts one character further on.
    const std::string headers = message.substr(0, message.find("\n\n") + 1);
    EXPECT_THAT(headers, Not(HasSubstr("\nBcc:")));
    EXPECT_THAT(headers, HasSubstr("Subject: =?UTF-8?B?"));
    EXPECT_THAT(headers, HasSubstr("From: Quillbrook <review@studio.test>\n"));
    EXPECT_THAT(headers, HasSubstr("Date: Thu, 01 Jan 1970 00:00:00 +0000\n"));
    // The same words are harmless in the body, since the blank line has already ended the headers,
    // and must stay as written.
    EXPECT_EQ(message.substr(headers.size() + 1), "Hello\nBcc: body@example.com\n");
    // A lone newline, a full pair and a lone carriage return each become one pair; the full pair
    // is not doubled.
    EXPECT_EQ(withCrLf("a\nb\r\nc\r"), "a\r\nb\r\nc\r\n");
}

// Lines of more than 998 characters are refused by relays, encoded words of more than 75 by readers.
TEST(MailMessage, ALongSubjectIsFoldedIntoShortWordsThatGiveItBack) {
    std::string subject;
    // Letters of two and three bytes: 342 × 2 + 58 × 3 = 858 bytes, or 1144 characters of base64,
    // which needs many encoded words.
    for (int letter = 0; letter < 400; ++letter)
        subject += letter % 7 ? "ë" : "日";
    const std::string message = composeMessage({"ivy@example.com", subject, "Hello\n"}, "review@studio.test", 0);
    const std::string headers = message.substr(0, message.find("\n\n"));
    std::string decoded;
    bool inSubject = false;
    for (const std::string& line : split(headers, "\n")) {
        // One space of folding and a word of 75 characters make 76.
        EXPECT_LE(line.size(), 76U) << line;
        // A line that starts with a space continues the header above it, so the flag lasts until
        // another header begins.
        inSubject = line.starts_with("Subject: ") || (inSubject && line.starts_with(" "));
        if (!inSubject)
            continue;
        // The first space stands right before the word both after "Subject:" and on a continued
        // line.
        const std::string word = trimmed(line.substr(line.find(' ') + 1));
        ASSERT_TRUE(word.starts_with("=?UTF-8?B?") && word.ends_with("?=")) << word;
        // The opening mark has 10 characters and the closing one 2. Each word is decoded alone, so
        // each must hold complete base64.
        decoded += fromBase64(word.substr(10, word.size() - 12));
    }
    EXPECT_EQ(decoded, subject);
}

// Text of ASCII alone is folded between its words, and a word too long for any line goes as encoded words.
TEST(MailMessage, ALongAsciiSubjectIsFoldedWithinTheLineLimits) {
    std::string words;
    for (int word = 0; word < 300; ++word)
        words += concat(word ? " " : "", "word", word);
    const std::string oneWord(1500, 'x');
    // Over 2,000 characters with places to fold, 1,500 with none, and a short text whose runs of
    // spaces must survive.
    for (const std::string& subject : {words, oneWord, "Review  of   the cut " + std::string(80, 'y')}) {
        const std::string message = composeMessage({"ivy@example.com", subject, "Hello\n"}, "review@studio.test", 0);
        const std::string headers = message.substr(0, message.find("\n\n"));
        std::string unfolded;
        bool inSubject = false;
        for (const std::string& line : split(headers, "\n")) {
            EXPECT_LE(line.size(), 998U) << line;
            // A fold inside a run of spaces could leave a line of spaces alone.
            EXPECT_FALSE(isBlank(line)) << subject;
            inSubject = line.starts_with("Subject: ") || (inSubject && line.starts_with(" "));
            // Only the line break is dropped: the space that starts a continued line belongs to
            // the subject.
            if (inSubject)
                unfolded += line.starts_with("Subject: ") ? line.substr(9) : line;
        }
        if (subject == oneWord) {
            EXPECT_THAT(unfolded, testing::StartsWith("=?UTF-8?B?"));
        } else {
            EXPECT_EQ(unfolded, subject);
            EXPECT_THAT(headers, HasSubstr("\n "));
        }
    }
}

TEST(MailMessage, OnlyAnAddressGoesIntoTheEnvelope) {
    // A space, an angle bracket or a line break could end the address early and let the rest be
    // read as more of the SMTP command, or as another one.
    const std::pair<const char*, bool> cases[] = {
        {"ivy@example.com", true},
        {"ivy.moss+review@studio.test", true},
        {"ivy", false},
        {"@example.com", false},
        {"ivy@", false},
        {"ivy@a@b", false},
        {"ivy@example.com> x", false},
        {"ivy@example.com\r\nRCPT", false},
        {"i vy@example.com", false},
        // Such addresses need a relay that takes international mail; an encoded word is no address.
        {"zoë@example.com", false},
        {"ivy@exämple.com", false},
    };
    for (const auto& [address, fit] : cases)
        EXPECT_EQ(isEnvelopeAddress(address), fit) << address;
}

} // namespace
} // namespace qb::service
