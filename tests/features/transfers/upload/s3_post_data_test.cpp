/*
 * Checks that a storage key is the account's number, padded to three digits, then a random name of
 * 32 hex digits.
 */
#include "features/transfers/upload/s3_post_data.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::MatchesRegex;

TEST(StorageKeys, StandInTheAccountsFolderUnderANameOfTheirOwn) {
    const std::vector<std::pair<Id, std::string>> cases{{5, "005/"}, {42, "042/"}, {12345, "12345/"}};
    for (const auto& [account, folder] : cases) {
        const StorageObjectKey key(account, "clip.mp4");
        EXPECT_EQ(key.text, folder + key.sourceName);
        EXPECT_THAT(key.sourceName, MatchesRegex("[0-9a-f]{32}"));
    }
    // The same arguments twice, so the names differ by chance alone.
    EXPECT_NE(StorageObjectKey(5, "clip.mp4").sourceName, StorageObjectKey(5, "clip.mp4").sourceName);
}

} // namespace
} // namespace qb
