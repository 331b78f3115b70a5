/*
 * Checks that removing a linked store through the service deletes only the caller's row for that
 * one store, leaving his other link and his teammate's links alone.
 */
#include "service/store/database.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

TEST(CloudUnlinks, EachUserRemovesOnlyHisOwnLink) {
    ServiceProcess service;
    const Team team = service.addTeam();
    for (const TestUser& user : {team.a, team.b})
        for (const char* store : {"dropbox", "box"})
            service.db().run("INSERT INTO cloud_links (user_id, store) VALUES (?, ?)", user.id, store);
    const auto links = [&](const TestUser& user) {
        return service.db().id("SELECT count(*) FROM cloud_links WHERE user_id = ?", user.id);
    };

    ServiceClient ann(service, team.a);
    EXPECT_EQ(ann.status("Service_Dropbox.removeDropboxAccount", {}), 200);
    EXPECT_EQ(service.db().id("SELECT count(*) FROM cloud_links WHERE user_id = ? AND store = 'box'", team.a.id), 1);
    EXPECT_EQ(ann.status("Service_Box.removeBoxAccount", {}), 200);
    EXPECT_EQ(links(team.a), 0);
    EXPECT_EQ(links(team.b), 2);
    // A client made without a user is refused with 401, and the count after it shows that the
    // refusal deleted nothing of Bob's either.
    EXPECT_EQ(ServiceClient(service).status("Service_Box.removeBoxAccount", {}), 401);
    EXPECT_EQ(links(team.b), 2);
}

} // namespace
} // namespace qb::test
