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
