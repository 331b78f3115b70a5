#include "records.h"

#include "base/clock.h"
#include "base/digest.h"
#include "base/text.h"
#include "model/cloud/box_object.h"
#include "model/cloud/dropbox_object.h"
#include "model/cloud/grant_page.h"
#include "wire/grant_ticket.h"

namespace qb::test {

TEST(CloudEntries, DropboxNamesComeFromThePath) {
    EXPECT_EQ(built<DropboxObject>(R"({"path": "/Photos/a.jpg"})")->name, "a.jpg");
    EXPECT_EQ(built<DropboxObject>(R"({"path": "/"})")->name, "");
}

TEST(CloudEntries, ABoxListingIsAFolderAndLargeSizesGoBackWhole) {
    const auto folder = built<BoxObject>(R"({"folderContents": [{"name": "a.mov", "size": 5000000000}]})");
    EXPECT_TRUE(folder->is_dir);
    EXPECT_EQ(make<BoxObject>(folder->contents.at(0))->toObject(),
              parseJson(R"({"name": "a.mov", "path": null, "id": null, "size": 5000000000})"));
}

// The address ends up on a command line and in the browser's history, so it carries a one-time ticket of the session.
TEST(GrantPage, OnlyTheServiceGetsATicketAndNobodyTheSessionId) {
    const std::string session = "secret-session";
    const auto address = [&](const char* url) {
        return grantPageAddress(url, "https://host:8443/gateway", 7, session);
    };
    const auto ticketIn = [](const std::string& page, std::string_view prefix) {
        EXPECT_TRUE(page.starts_with(prefix)) << page;
        return GrantTicket::parse(percentDecoded(page.substr(prefix.size())));
    };

    const double before = Clock::now();
    const std::string page = address("/box/grant");
    const std::optional<GrantTicket> ticket = ticketIn(page, "https://host:8443/box/grant?ZEZURO_DI=");
    ASSERT_TRUE(ticket);
    EXPECT_FALSE(containsText(page, session));
    EXPECT_EQ(ticket->user, 7U);
    EXPECT_GE(ticket->expiry, static_cast<std::int64_t>(before) + GrantTicket::LIFETIME_MS);
    EXPECT_LE(ticket->expiry, static_cast<std::int64_t>(Clock::now()) + GrantTicket::LIFETIME_MS);
    EXPECT_TRUE(ticket->isSignedBy(sha256Hex(session), "/box/grant"));
    EXPECT_FALSE(ticket->isSignedBy(sha256Hex(session), "/dropbox/grant"));
    EXPECT_FALSE(ticket->isSignedBy(sha256Hex("another-session"), "/box/grant"));
    EXPECT_NE(ticketIn(address("/box/grant"), "https://host:8443/box/grant?ZEZURO_DI=")->nonce, ticket->nonce);

    const auto withQuery = ticketIn(address("https://HOST:8443/grant?a=1"), "https://HOST:8443/grant?a=1&ZEZURO_DI=");
    ASSERT_TRUE(withQuery);
    EXPECT_TRUE(withQuery->isSignedBy(sha256Hex(session), "/grant"));

    for (const char* foreign :
         {"https://other/grant", "http://host:8443/grant", "https://host:8443@other/", "https://host:84430/", ""})
        EXPECT_EQ(address(foreign), foreign);
}

TEST(GrantPage, ATicketReadsBackOnlyWhole) {
    const GrantTicket ticket = GrantTicket::signedFor(12, "s", "/box/grant", 1'700'000'000'000);
    const std::optional<GrantTicket> read = GrantTicket::parse(ticket.text());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(), ticket.text());
    EXPECT_TRUE(read->isSignedBy(sha256Hex("s"), "/box/grant"));

    const std::string mac = ticket.mac;
    const std::string nonce = ticket.nonce;
    for (const std::string& broken :
         {std::string(), std::string("secret-session"), concat("12.", nonce, ".1700000000000"),
          concat("12.", nonce, ".1700000000000.", mac, ".1"), concat("x.", nonce, ".1700000000000.", mac),
          concat("12.", nonce, ".-5.", mac), concat("12.", nonce.substr(1), ".1700000000000.", mac),
          concat("12.", nonce, ".1700000000000.", mac.substr(1)), concat("99999999999.", nonce, ".1.", mac)})
        EXPECT_FALSE(GrantTicket::parse(broken)) << broken;
}

} // namespace qb::test
