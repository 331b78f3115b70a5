// The ACTIVITY tab between two users: a new file that shows when it is ready, drawings on files, and downloads from a
// row.
#include "base/text.h"
#include "journeys/gated_bucket.h"
#include "journeys/held_conversions.h"
#include "journeys/settings_journey.h"
#include "model/places/company_entity.h"
#include "service/store/database.h"
#include "support/sample_media.h"

#include <filesystem>
#include <map>

namespace qb::test {
namespace {

constexpr int WINDOW_WIDTH = 1200;
constexpr int WINDOW_HEIGHT = 760;

/// Shows the activity of the project that the client shows over the week, which a midnight passed meanwhile leaves
/// the same.
void watchTheWeek(Client& client) {
    client.click("ACTIVITY");
    client.sees("Studio / Launch");
    client.click(tip("Last 7 days"));
}

TEST_F(SettingsJourney, AnUploadShowsInTheOthersActivityOnceConverted) {
    const Team team = service.addTeam();
    const std::string clip = makeClip(folder / "cut.mov");
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(ann, "Launch");
    openProject(bob, "Launch");
    watchTheWeek(bob);
    uploadFiles(ann, {clip}, "cut.mov");

    const std::string entry = "New file: cut.mov (Project: Launch)";
    bob.sees(exactly(entry));
    bob.sees(exactly("Added by:").near(entry));
    const Target author = part("Ann").near(entry).in("ActivityListRendererItem");
    bob.sees(author);
    const Color annColor = Color(service.db().id("SELECT color FROM users WHERE id = ?", team.a.id));
    bob.waitUntil([&] { return writesIn(bob, author, annColor); }, "Ann's name in her colour");

    bob.click(ofClass("ActivityListRenedererImage").near(entry));
    bob.sees(named("filePage"));
    bob.sees(exactly("cut.mov").in("TaskTitle"));
}

// A picture and a film uploaded together: the picture joins the other's feed first, and keeps its preview when the
// film joins after its encoding and the rows are built again.
TEST_F(SettingsJourney, AFileInTheOthersFeedKeepsItsPreviewWhenALaterUploadJoins) {
    constexpr Color POSTER_COLOR = 0xC03020;
    const Team team = service.addTeam();
    const std::string clip = makeClip(folder / "cut.mov");
    const std::string poster = makeImage(folder / "poster.png", 400, 300, POSTER_COLOR);
    const HeldConversions conversions(service, folder);
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(ann, "Launch");
    openProject(bob, "Launch");
    watchTheWeek(bob);
    uploadFiles(ann, {clip, poster}, "poster.png");
    const Target posterPicture = ofClass("ActivityListRenedererImage").near("New file: poster.png (Project: Launch)");
    bob.seesColor(posterPicture, POSTER_COLOR, 40);

    conversions.release();
    const std::string film = "New file: cut.mov (Project: Launch)";
    bob.sees(exactly(film));
    bob.seesNo(icon("BLANK_TASK_ICON").in("ActivityContentShower"));
    bob.seesColor(posterPicture, POSTER_COLOR, 40);
}

// Whoever draws on a file finds the drawing in his own feed, as the other user does in his.
TEST_F(SettingsJourney, ADrawingOnAFileShowsInTheDrawersOwnActivityAsInTheOthers) {
    const Team team = service.addTeam();
    service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", 2));
    Client& ann = signIn(team.a);
    openProject(ann, "Launch");
    ann.click(exactly("brief.pdf"));
    ann.sees(named("board"));
    ann.click(tip("Pen"));
    ann.drag(named("board").at(0.2, 0.5), named("board").at(0.6, 0.5));
    ann.advanceClock(2000);

    const std::string entry = "New comment: brief.pdf (Project: Launch)";
    // The other user reads the drawing as the service stored it.
    Client& bob = signIn(team.b);
    openProject(bob, "Launch");
    for (Client* client : {&ann, &bob}) {
        client->click("ACTIVITY");
        client->click(tip("Last 7 days"));
        client->sees(exactly("New file: brief.pdf (Project: Launch)"));
        client->sees(exactly(entry));
        client->sees(part("Ann").near(entry).in("ActivityListRendererItem"));
    }
    ann.screenshot("own-drawing-in-activity");
}

// Another user's drawing marks the file for those who look elsewhere, each time, and is in their feed once they have
// opened the file again.
TEST_F(SettingsJourney, EachDrawingMarksTheFileForTheOthersAndJoinsTheirFeedOnceTheyOpenIt) {
    const Team team = service.addTeam();
    service.addFile(team.project, team.b, makePdf(folder / "brief.pdf", 2));
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(bob, "Launch");
    bob.click("ACTIVITY");
    bob.click(tip("Last 7 days"));
    bob.sees(exactly("New file: brief.pdf (Project: Launch)"));
    const Target fileMark = ofClass("CircleShape").near("brief.pdf").in("DataMenu");
    const auto draw = [&](double y) {
        ann.drag(named("board").at(0.2, y), named("board").at(0.6, y));
        ann.advanceClock(2000);
    };
    openProject(ann, "Launch");
    ann.click(exactly("brief.pdf"));
    ann.sees(named("board"));
    ann.click(tip("Pen"));
    draw(0.4);
    for (const char* place : {"brief.pdf", "Launch", "Studio"})
        bob.seesColor(ofClass("CircleShape").near(place).in("DataMenu"), CompanyEntity::CHANGE_COLOR, 40);

    bob.click(exactly("brief.pdf").in("DataMenu"));
    bob.sees(named("filePage"));
    bob.seesNo(fileMark);
    bob.click("ACTIVITY");
    const std::string entry = "New comment: brief.pdf (Project: Launch)";
    bob.sees(exactly(entry));
    bob.sees(part("Ann").near(entry).in("ActivityListRendererItem"));
    bob.screenshot("others-drawing-in-activity");

    // Ann takes part already, so only the stroke itself can tell.
    bob.click(exactly("Launch").in("DataMenu"));
    bob.sees("Studio / Launch");
    draw(0.6);
    bob.seesColor(fileMark, CompanyEntity::CHANGE_COLOR, 40);
}

// A note placed on a document's second page, on a picture and on a film's third picture is one entry in the feed of
// whoever placed it, who had seen her feed before, and in that of another user, who watched the file meanwhile.
TEST_F(SettingsJourney, ANotePlacedOnAFileIsOneEntryInEachFeed) {
    const Team team = service.addTeam();
    const std::map<std::string, std::vector<std::string>> files{
        {makePdf(folder / "brief.pdf", 2), {"Next page"}},
        {makeImage(folder / "still.png"), {}},
        {makeClip(folder / "cut.mp4", {.seconds = 4}), {"Step forward", "Step forward"}}};
    for (const auto& [path, steps] : files)
        service.addFile(team.project, team.b, path);
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(ann, "Launch");
    openProject(bob, "Launch");
    ann.click("ACTIVITY");
    ann.click(tip("Last 7 days"));
    ann.click("FILES");
    for (const auto& [path, steps] : files) {
        const std::string name = std::filesystem::path(path).filename();
        bob.click(exactly(name).in("DataMenu"));
        bob.sees(named("board"));
        ann.click(exactly(name).in("DataMenu"));
        ann.sees(named("board"));
        for (const std::string& step : steps)
            ann.click(tip(step));
        ann.advanceClock(1000);
        ann.click(tip("Text"));
        ann.drag(named("board").at(0.3, 0.2), named("board").at(0.4, 0.3));
        ann.type("Look here");
        ann.click(named("board").at(0.7, 0.8));
        ann.advanceClock(2000);
    }
    for (Client* client : {&ann, &bob}) {
        client->click("ACTIVITY");
        client->click(exactly("Launch").in("DataMenu"));
        client->click(tip("Last 7 days"));
        for (const auto& [path, steps] : files) {
            const std::string entry =
                concat("New comment: ", std::filesystem::path(path).filename().string(), " (Project: Launch)");
            client->sees(exactly(entry));
            client->seesCount(exactly(entry), 1);
        }
    }
    ann.screenshot("notes-in-activity");
    EXPECT_EQ(service.db().id("SELECT count(*) FROM notes"), files.size());
}

TEST_F(SettingsJourney, ADownloadFromARowIsSavedUnderTheNameChosen) {
    const Team team = service.addTeam();
    const std::string original = makePdf(folder / "brief.pdf", 2);
    service.addFile(team.project, team.b, original);
    Client& ann = signIn(team.a);
    ann.resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    openProject(ann, "Launch");
    ann.click("ACTIVITY");
    ann.click(tip("Last 7 days"));
    const std::string entry = "New file: brief.pdf (Project: Launch)";
    ann.sees(exactly(entry));

    const std::string saved = folder / "renamed.pdf";
    ann.willChoose({saved});
    ann.click(tip("Download").near(entry));
    const Target notice = exactly("Downloaded file: renamed.pdf");
    ann.sees(notice);
    // The balloon stands in the bottom left corner of the window.
    const Rect balloon = ann.boundsOf(ofClass("Baloon"));
    EXPECT_EQ(balloon.x, 0);
    EXPECT_NEAR(balloon.y + balloon.height, WINDOW_HEIGHT, 2);
    EXPECT_EQ(readFile(saved), readFile(original));
}

TEST_F(SettingsJourney, OnlyTheUploaderStopsAnUploadAndItGoesForBoth) {
    const Team team = service.addTeam();
    const std::string clip = makeClip(folder / "cut.mov", {.seconds = 8});
    GatedBucket bucket(service, folder);
    Client& ann = signIn(team.a, {.arguments = {"--deployment", bucket.path}});
    Client& bob = signIn(team.b);
    openProject(ann, "Launch");
    openProject(bob, "Launch");
    bob.click("ACTIVITY");
    bob.click(tip("Uploads and downloads"));

    bucket.uploadHeld(ann, {clip});
    ann.click("ACTIVITY");
    ann.click(tip("Uploads and downloads"));
    const std::string entry = "cut.mov (Project: Launch)";
    ann.sees(exactly(entry));
    ann.sees(exactly("Uploading:"));
    ann.sees(part("%").in("ActivityListRenedererImage"));
    bob.sees(exactly("New file: " + entry));
    bob.sees(exactly("Uploading:"));
    EXPECT_FALSE(bob.shows(exactly("Cancel")));

    ann.click(exactly("Cancel"));
    ann.click(exactly("OK").near("Do you want to stop uploading item?"));
    ann.seesNo(exactly(entry));
    bob.seesNo(exactly("New file: " + entry));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM tasks WHERE id IN (SELECT id FROM items WHERE name = 'cut.mov')"),
              0u);
    bucket.gate.release();
}

TEST_F(SettingsJourney, SigningOutStopsAnUploadAndTheNextUserSeesNothingOfIt) {
    const Team team = service.addTeam();
    const std::string clip = makeClip(folder / "cut.mov", {.seconds = 8});
    GatedBucket bucket(service, folder);
    Client& ann = signIn(team.a, {.arguments = {"--deployment", bucket.path}});
    openProject(ann, "Launch");

    bucket.uploadHeld(ann, {clip});
    ann.click("ACTIVITY");
    ann.click(tip("Uploads and downloads"));
    const std::string entry = "cut.mov (Project: Launch)";
    ann.sees(exactly(entry));
    ann.hover(named("userName"));
    ann.click("Sign out");
    ann.click("OK");
    ann.sees("Sign in with email");
    bucket.gate.release();

    signIn(ann, team.b);
    openProject(ann, "Launch");
    ann.click("ACTIVITY");
    ann.click(tip("Uploads and downloads"));
    ann.sees("Studio / Launch");
    ann.seesNo(exactly(entry));
    ann.seesNo(exactly("Uploading:"));
    EXPECT_EQ(ann.census()["Upload"], 0);
}

} // namespace
} // namespace qb::test
