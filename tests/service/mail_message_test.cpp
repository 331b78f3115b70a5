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
    const std::string headers = message.substr(0, message.find("\n\n") + 1);
    EXPECT_THAT(headers, Not(HasSubstr("\nBcc:")));
    EXPECT_THAT(headers, HasSubstr("Subject: =?UTF-8?B?"));
    EXPECT_THAT(headers, HasSubstr("From: Quillbrook <review@studio.test>\n"));
    EXPECT_THAT(headers, HasSubstr("Date: Thu, 01 Jan 1970 00:00:00 +0000\n"));
    EXPECT_EQ(message.substr(headers.size() + 1), "Hello\nBcc: body@example.com\n");
    EXPECT_EQ(withCrLf("a\nb\r\nc\r"), "a\r\nb\r\nc\r\n");
}

// Lines of more than 998 characters are refused by relays, encoded words of more than 75 by readers.
TEST(MailMessage, ALongSubjectIsFoldedIntoShortWordsThatGiveItBack) {
    std::string subject;
    for (int letter = 0; letter < 400; ++letter)
        subject += letter % 7 ? "ë" : "日";
    const std::string message = composeMessage({"ivy@example.com", subject, "Hello\n"}, "review@studio.test", 0);
    const std::string headers = message.substr(0, message.find("\n\n"));
    std::string decoded;
    bool inSubject = false;
    for (const std::string& line : split(headers, "\n")) {
        EXPECT_LE(line.size(), 76U) << line;
        inSubject = line.starts_with("Subject: ") || (inSubject && line.starts_with(" "));
        if (!inSubject)
            continue;
        const std::string word = trimmed(line.substr(line.find(' ') + 1));
        ASSERT_TRUE(word.starts_with("=?UTF-8?B?") && word.ends_with("?=")) << word;
        decoded += fromBase64(word.substr(10, word.size() - 12));
    }
    EXPECT_EQ(decoded, subject);
}

TEST(MailMessage, OnlyAnAddressGoesIntoTheEnvelope) {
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
    };
    for (const auto& [address, fit] : cases)
        EXPECT_EQ(isEnvelopeAddress(address), fit) << address;
}

} // namespace
} // namespace qb::service
