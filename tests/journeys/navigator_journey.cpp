/*
 * Builds the small cloud folders that the service is started with, and gives the tests their
 * common steps: reaching the workspace and linking a user to a store.
 */
#include "journeys/navigator_journey.h"

#include "journeys/navigation_steps.h"
#include "service/store/database.h"

#include <filesystem>

namespace qb::test {

// Dropbox holds two folders and a loose file; Box a folder with a file of its own, beside a loose one.
CloudFolders::CloudFolders() {
    namespace fs = std::filesystem;
    fs::create_directories(clouds / "dropbox/Dailies");
    fs::create_directories(clouds / "dropbox/Stills");
    writeFile(clouds / "dropbox/Dailies/take one.txt", "take one");
    writeFile(clouds / "dropbox/Stills/frame.txt", "frame");
    writeFile(clouds / "dropbox/call sheet.txt", "call sheet");
    fs::create_directories(clouds / "box/Reels");
    writeFile(clouds / "box/Reels/reel.txt", "reel");
    writeFile(clouds / "box/budget.txt", "budget");
}

// Runs while the Journey base is being constructed, so it may use only what CloudFolders has
// already set up.
std::vector<std::string> CloudFolders::serviceArguments() const {
    return {"--dropbox", clouds / "dropbox", "--box", clouds / "box"};
}

// Waiting for the project makes sure that the list has arrived before a test goes on.
void NavigatorJourney::openStudio(Client& client) {
    NavigationSteps::toStudio(client);
    client.sees(exactly("Launch"));
}

// Writes the row directly, without any grant; an expiry of 1 marks the link as lapsed.
void NavigatorJourney::linkCloud(const TestUser& user, const std::string& store, bool lapsed) {
    service.db().run("INSERT INTO cloud_links (user_id, store, expires) VALUES (?, ?, ?)", user.id, store,
                     lapsed ? 1 : 0);
}

} // namespace qb::test
