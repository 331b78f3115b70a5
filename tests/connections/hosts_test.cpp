/*
 * Checks the addresses and the session cookie that Hosts derives from a configured deployment and
 * a session id.
 */
#include "connections/hosts.h"

#include "platform/system/deployment.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(Hosts, AddressesFollowTheDeploymentAndTheLastSessionId) {
    Hosts::config({.domain = "qb.example:8443",
                   .pictureHost = "https://pics.example/",
                   .uploadUrl = "https://store.example/bucket"});
    Hosts::setSessionId("a&b");
    Hosts::setSessionId("");

    EXPECT_EQ(Hosts::amf(), "https://qb.example:8443");
    // The same address comes in two forms: upload() leaves the scheme out, uploadUrl() keeps it.
    EXPECT_EQ(Hosts::upload(), "store.example/bucket");
    EXPECT_EQ(Hosts::uploadUrl(false), "https://store.example/bucket");
    EXPECT_EQ(Hosts::smallUserpicUrl("7.png"), "https://pics.example/s/7.png");
    // The id goes into the cookie as it stands, its & unescaped.
    EXPECT_EQ(Hosts::sessionCookie(), "ZEZURO_DI=a&b");
    EXPECT_EQ(Hosts::userpicUploadUrl(), "https://qb.example:8443/upload/userpic/");
    EXPECT_EQ(Hosts::accountLogoUploadUrl(3), "https://qb.example:8443/upload/accountLogo//?accountId=3");
}

} // namespace
} // namespace qb
