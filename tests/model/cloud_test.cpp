#include "records.h"

#include "model/cloud/box_object.h"
#include "model/cloud/dropbox_object.h"
#include "model/cloud/grant_page.h"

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

TEST(GrantPage, OnlyTheServiceGetsTheSessionId) {
    const auto address = [](const char* url) { return grantPageAddress(url, "https://host:8443/gateway", "S"); };
    EXPECT_EQ(address("/box/grant"), "https://host:8443/box/grant?ZEZURO_DI=S");
    EXPECT_EQ(address("https://HOST:8443/grant?a=1"), "https://HOST:8443/grant?a=1&ZEZURO_DI=S");
    for (const char* foreign :
         {"https://other/grant", "http://host:8443/grant", "https://host:8443@other/", "https://host:84430/", ""})
        EXPECT_EQ(address(foreign), foreign);
}

} // namespace qb::test
