// Browsing the files of a project: renaming, copying, moving and deleting them, and uploading new ones, while another
// member looks at the same project.
#include "base/json.h"
#include "features/files/page/media_upload_view.h"
#include "journeys/files_journey.h"
#include "journeys/gated_bucket.h"
#include "journeys/held_conversions.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/port_gate.h"
#include "support/sample_media.h"

#include <vector>

namespace qb::test {
namespace {

/// Two pictures beside the document, and a second project.
struct Pictures {
    // Both pictures go into the team's project beside brief.pdf, while the second project gets no
    // files. Whatever a test later finds in Other was therefore copied or moved there by its own
    // steps.
    Pictures(ServiceProcess& service, const Team& team, const TemporaryFolder& folder)
        : other(service.addProject(team.company, "Other")),
          dawn(service.addFile(team.project, team.a, makeImage(folder / "dawn.png", 640, 480, 0x3070C0))),
          dusk(service.addFile(team.project, team.a, makeImage(folder / "dusk.jpg", 640, 480, 0xC07030))) {}

    Id other;
    TestFile dawn;
    TestFile dusk;
};

/// Both open the project; with the bucket holding every transfer, Ann picks the files and presses "Upload".
void uploadWhileHeld(Client& ann, Client& bob, GatedBucket& bucket, const std::vector<std::string>& files) {
    // Bob must be on the project page before the transfers begin, so that he sees them arrive.
    // Ann's client has to be started with the bucket's path as its deployment, as the callers do.
    FilesJourney::openProject(ann, "Launch");
    FilesJourney::openProject(bob, "Launch");
    bucket.uploadHeld(ann, files);
}

TEST_F(FilesJourney, ARenamedFileIsCopiedIntoAnotherProject) {
    const Pictures pictures(service, team, folder);
    Client& ann = signIn(team.a);
    openProject(ann, "Launch");
    ann.sees("dusk.jpg");
    // The thumbnail is held rather than clicked, since holding is what brings up the input for the
    // new name.
    ann.hold(exactly("dusk.jpg").in("ThumbButton"), 400);
    ann.fill(input(), "Evening.jpg");
    ann.click("Ok");
    // The steps below find the file by its new name, so the rename has to show before the
    // selection starts.
    ann.sees(exactly("Evening.jpg").in("ThumbButton"));
    ann.screenshot("files-renamed");

    // The tool with the tip "Copy" comes first: after it, clicks on thumbnails pick files instead
    // of opening them. The "Copy" clicked further down is the button that ends the selection.
    ann.click(tip("Copy"));
    ann.click(exactly("Evening.jpg").in("ThumbButton"));
    ann.click(exactly("dawn.png").in("ThumbButton"));
    // The count shows that both clicks were taken as picks before the selection is confirmed.
    ann.sees("2 items\nselected");
    ann.click("Copy");
    ann.sees("Do you want copy 2 items?");
    ann.click("OK");
    ann.sees("Navigate\n to project");

    // Paste acts on the project that is open, so Ann goes to Other first.
    ann.click(exactly("Other").in("DataMenu"));
    ann.click("Paste");
    ann.sees(exactly("Evening.jpg").in("ThumbButton"));
    ann.sees(exactly("dawn.png").in("ThumbButton"));
    // Launch holds pictures of the same two names, so seeing them is no proof of where Ann is.
    // brief.pdf lies in Launch alone and was not picked; its absence tells that this is Other's
    // page.
    ann.seesNo(exactly("brief.pdf").in("ThumbButton"));
    ann.screenshot("files-pasted");
    // One document, two pictures and their two copies make 1 + 2 + 2 = 5. Had the files been moved
    // instead, 3 would remain.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM tasks"), 5u);
}

// A double click on a folder's thumbnail opens that folder; its second click opens nothing on the folder's page.
TEST_F(FilesJourney, ADoubleClickedFolderShowsWhatItHoldsAndOpensNothingMore) {
    Client& ann = signIn(team.a);
    ann.click(tip("Open Navigation").nth(1));
    ann.click("Ann's account");
    ann.doubleClick(exactly("Studio").in("ThumbButton"));
    ann.sees(exactly("Launch").in("ThumbButton"));
    ann.sees(tip("Back to Workspace"));
    // The first click already brings up the project's page, where brief.pdf has a thumbnail of its
    // own. If the second click counted there, it could open that file.
    ann.doubleClick(exactly("Launch").in("ThumbButton"));
    ann.sees(exactly("brief.pdf").in("ThumbButton"));
    ann.sees(tip("Back to Project"));
    // Checked only after the project's page is known to show, as the file page would be absent
    // before that too.
    ann.seesNo(named("filePage"));
    ann.screenshot("files-double-clicked-project");
}

TEST_F(FilesJourney, MovedFilesAreDeletedFromTheListWhileAnotherMemberWatches) {
    const Pictures pictures(service, team, folder);
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(ann, "Launch");
    openProject(bob, "Launch");
    // Bob has to see the picture first; otherwise its absence later could mean that his page had
    // not filled yet.
    bob.sees(exactly("dawn.png").in("ThumbButton"));

    ann.click(tip("Copy"));
    ann.click(exactly("dawn.png").in("ThumbButton"));
    ann.click(exactly("dusk.jpg").in("ThumbButton"));
    ann.click("Copy");
    ann.click("OK");
    ann.click(exactly("Other").in("DataMenu"));
    // The selection is made just as for a copy. Only the button pressed in the target project
    // decides: "Paste" leaves the originals, "Move" takes them away.
    ann.click("Move");
    ann.sees(exactly("dusk.jpg").in("ThumbButton"));
    bob.seesNo(exactly("dawn.png").in("ThumbButton"));
    bob.seesNo(exactly("dusk.jpg").in("ThumbButton"));
    // The document still shows, so the pictures left the list one by one and Bob's page was not
    // simply emptied.
    bob.sees(exactly("brief.pdf").in("ThumbButton"));
    bob.click(exactly("Other").in("DataMenu"));
    bob.sees(exactly("dawn.png").in("ThumbButton"));

    // In the list view the names stand in FileListRenderer and no longer in ThumbButton, so Ann's
    // targets change from here on. Bob keeps his thumbnails.
    ann.click(tip("List view"));
    ann.sees(exactly("dawn.png").in("FileListRenderer"));
    ann.click(tip("Trash"));
    ann.click(exactly("dawn.png").in("FileListRenderer"));
    ann.click(exactly("dusk.jpg").in("FileListRenderer"));
    ann.sees("2 items\nselected");
    ann.click("Delete");
    ann.sees("Do you want remove 2 items?");
    ann.click("OK");
    ann.seesNo(exactly("dawn.png").in("FileListRenderer"));
    bob.seesNo(exactly("dawn.png").in("ThumbButton"));
    bob.seesNo(exactly("dusk.jpg").in("ThumbButton"));
    // Moving adds no task, so there were still 3 before the deletion, and 3 - 2 leaves the
    // document.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM tasks"), 1u);
}

TEST_F(FilesJourney, UploadsReachAnotherMemberThroughEncodingAndADeletedOneGoes) {
    const std::string video = makeClip(folder / "film.mp4");
    const std::string sound = makeSound(folder / "theme.wav", 3);
    // The poster is made from this one colour, so finding it beside the file's name shows that the
    // thumbnail holds the picture itself.
    constexpr Color POSTER_COLOR = 0x30C070;
    const std::string poster = makeImage(folder / "poster.png", 1024, 768, POSTER_COLOR);
    // Conversions are held before anything is uploaded. Without that, "Encoding" could come and go
    // before Bob's client looked for it.
    const HeldConversions conversions(service, folder);
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openProject(ann, "Launch");
    openProject(bob, "Launch");

    uploadFiles(ann, {video, sound, poster}, "film.mp4");
    bob.seesFiltered(exactly("film.mp4").in("DataMenu"));
    bob.sees(exactly("film.mp4").in("ThumbButton"));
    bob.sees(exactly("Encoding"));
    bob.screenshot("files-encoding");
    // From here the film may finish, and the label has to go on Bob's page and on Ann's.
    conversions.release();
    bob.seesNo(exactly("Encoding"));
    bob.sees(exactly("theme.wav").in("ThumbButton"));
    bob.sees(exactly("poster.png").in("ThumbButton"));
    bob.seesColor(ofClass("ThumbButton").near("poster.png"), POSTER_COLOR, 40);
    ann.sees(exactly("film.mp4").in("ThumbButton"));
    ann.seesNo(exactly("Encoding"));

    ann.click(tip("Trash"));
    ann.click(exactly("film.mp4").in("ThumbButton"));
    ann.click("Delete");
    ann.click("OK");
    ann.seesNo(exactly("film.mp4").in("ThumbButton"));
    bob.seesNo(exactly("film.mp4").in("ThumbButton"));
    bob.sees(exactly("poster.png").in("ThumbButton"));
}

TEST_F(FilesJourney, AnUploadThatLosesTheStoreIsReportedAndGoesForBoth) {
    const std::string poster = makeImage(folder / "lost.png", 1600, 1200, 0xC03070);
    GatedBucket bucket(service, folder);
    // Only Ann's client gets the bucket's deployment, as she alone uploads. The bucket must exist
    // before she signs in, because its path is one of her start arguments.
    Client& ann = signIn(team.a, {.arguments = {"--deployment", bucket.path}});
    Client& bob = signIn(team.b);
    openProject(ann, "Launch");
    openProject(bob, "Launch");

    // Choosing the files and pressing "Upload" are separate steps here, so that the gate can be
    // closed between them and the transfer meets a closed store.
    chooseFiles(ann, {poster}, "lost.png");
    bucket.gate.close();
    ann.click("Upload");
    ann.sees("Connection lost, please reload file.");
    ann.click("OK");
    ann.seesNo(exactly("lost.png").in("ThumbButton"));
    bob.seesNo(exactly("lost.png").in("ThumbButton"));
    bob.sees(exactly("brief.pdf").in("ThumbButton"));
    // Only brief.pdf is left: the failed upload must not leave a task behind in the database.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM tasks"), 1u);
}

// While the store takes nothing in, two uploads run and the third waits, for the other member too. Once it lets them
// through, the two films are converted one after the other, so the other member sees one of them wait "In queue"
// while the other is "Encoding", and then every file reach its preview.
TEST_F(FilesJourney, ThreeUploadsShowTheirProgressAndTheWaitingOneItsQueue) {
    const std::string first = makeClip(folder / "first.mp4");
    const std::string second = makeClip(folder / "second.mp4");
    const std::string third = makeImage(folder / "third.png", 1600, 1200, 0x30C070);
    // Two stages are held separately: the bucket stops the transfers, and this stops the
    // conversions that follow them. Each state then lasts until the test has looked at it.
    const HeldConversions conversions(service, folder);
    GatedBucket bucket(service, folder);
    Client& ann = signIn(team.a, {.arguments = {"--deployment", bucket.path}});
    Client& bob = signIn(team.b);
    uploadWhileHeld(ann, bob, bucket, {first, second, third});
    ann.sees(exactly("third.png").in("ThumbButton"));
    ann.sees(part("%").in("ThumbButton"));
    ann.screenshot("files-uploading");
    // Opening the waiting file shows its own upload view, with the notice and the button to
    // cancel.
    ann.click(exactly("third.png").in("ThumbButton"));
    ann.sees(exactly(MediaUploadView::WAITING));
    ann.sees(exactly("Cancel"));
    ann.screenshot("files-upload-queue");
    // Of three files, two show a percentage and the third shows the queue icon instead.
    bob.seesCount(part("%").in("ThumbButton"), 2);
    bob.sees(icon("UPLOAD_QUEUE_TASK_ICON").in("ThumbButton"));

    // Only the transfers are let go here. The conversions stay held, so one film remains
    // "Encoding" and the other "In queue" while Bob looks at both.
    bucket.gate.release();
    bob.sees(exactly("In queue").in("ThumbButton"));
    bob.sees(exactly("Encoding").in("ThumbButton"));
    bob.screenshot("files-conversion-queue");
    conversions.release();
    ann.seesNo(exactly(MediaUploadView::WAITING));
    for (const char* name : {"first.mp4", "second.mp4", "third.png"})
        bob.sees(exactly(name).in("ThumbButton"));
    bob.seesNo(part("%").in("ThumbButton"));
    bob.seesNo(exactly("In queue"));
    bob.seesNo(exactly("Encoding"));
    ann.sees(exactly("third.png").in("DataMenu"));
    // The document and the three uploads: 1 + 3 = 4.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM tasks"), 4u);
}

// An upload given up while it waits leaves its file without media, and neither member sees it wait any longer.
TEST_F(FilesJourney, ACancelledUploadStopsWaitingForBoth) {
    const std::string dawn = makeImage(folder / "dawn.png", 1600, 1200, 0x30C070);
    const std::string still = makeImage(folder / "still.png", 1600, 1200, 0x3070C0);
    const std::string spare = makeImage(folder / "spare.png", 1600, 1200, 0xC07030);
    GatedBucket bucket(service, folder);
    Client& ann = signIn(team.a, {.arguments = {"--deployment", bucket.path}});
    Client& bob = signIn(team.b);
    uploadWhileHeld(ann, bob, bucket, {dawn, still, spare});
    // Once the other member has it, it is no longer a placeholder that waits to be created.
    bob.sees(exactly("spare.png").in("ThumbButton"));
    // The first two uploads must still be running when the third is cancelled, or it would have
    // left the queue by itself.
    bob.seesCount(part("%").in("ThumbButton"), 2);
    bob.sees(icon("UPLOAD_QUEUE_TASK_ICON").in("ThumbButton"));
    ann.click(exactly("spare.png").in("ThumbButton"));
    ann.sees(exactly(MediaUploadView::WAITING));
    ann.click(exactly("Cancel"));
    ann.seesNo(exactly(MediaUploadView::WAITING));
    bob.seesNo(icon("UPLOAD_QUEUE_TASK_ICON").in("ThumbButton"));
    // Cancelling ends the wait but keeps the file, so its thumbnail stays while the queue icon
    // goes.
    bob.sees(exactly("spare.png").in("ThumbButton"));
    bob.screenshot("files-upload-cancelled");

    // The gate opens only after the cancel, which lets the other two finish and gives the
    // cancelled one its chance to start wrongly.
    bucket.gate.release();
    bob.sees(exactly("still.png").in("ThumbButton"));
    bob.seesNo(part("%").in("ThumbButton"));
    bob.seesNo(exactly("Encoding"));
    // A row matches only if its upload_status is set, so null or 0 counts as no upload. That the
    // file itself still exists was seen on Bob's page above.
    EXPECT_FALSE(service.db().exists(
        "SELECT 1 FROM items JOIN tasks USING (id) WHERE items.name = 'spare.png' AND tasks.upload_status"));
}

} // namespace
} // namespace qb::test
