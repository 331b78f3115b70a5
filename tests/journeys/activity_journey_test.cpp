// The ACTIVITY tab between two users: a new file that shows when it is ready, and downloads from a row.
#include "base/text.h"
#include "journeys/settings_journey.h"
#include "service/store/database.h"
#include "support/sample_media.h"

namespace qb::test {
namespace {

constexpr int WINDOW_WIDTH = 1200;
constexpr int WINDOW_HEIGHT = 760;

TEST_F(SettingsJourney, AnUploadShowsInTheOthersActivityOnceConverted) {
    const Team team = service.addTeam();
    const std::string clip = makeClip(folder / "cut.mov");
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(ann, "Launch");
    openProject(bob, "Launch");
    bob.click("ACTIVITY");
    bob.sees("Studio / Launch");

    ann.click(tip("Add File"));
    ann.willChoose({clip});
    ann.click("Select files...");
    ann.sees("cut.mov");
    ann.click("Upload");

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

TEST_F(SettingsJourney, ADownloadFromARowIsSavedUnderTheNameChosen) {
    const Team team = service.addTeam();
    const std::string original = makePdf(folder / "brief.pdf", 2);
    service.addFile(team.project, team.b, original);
    Client& ann = signIn(team.a);
    ann.resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    openProject(ann, "Launch");
    ann.click("ACTIVITY");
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

} // namespace
} // namespace qb::test
