/*
 * Checks how pages of a viewer are photographed into a PDF and how tablets store and offer files.
 * A run asks the viewer for a page, watches tick by tick for the picture to change, takes it, and
 * ends with a box whose Save button starts the transfer. The Screenshots fixture moves the clock
 * by hand and gathers the box's messages, while external PDF tools read the saved document back.
 * DeviceSavers calls the iPad and Android savers directly and records in saved which files were
 * handed over. In both fixtures the transfers end before the stage is torn down.
 */
#include "base/lists.h"
#include "features/transfers/android_saver.h"
#include "features/transfers/files_load_manager.h"
#include "features/transfers/i_screen_shot_frames.h"
#include "features/transfers/ios_saver.h"
#include "features/transfers/save_target_to_pdf.h"
#include "features/transfers/screenshot_maker.h"
#include "features/transfers/transfers.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/system/platform.h"
#include "support/fake_system.h"
#include "support/file_server.h"
#include "support/ui_fixture.h"
#include "ui/controls/screenshot_maker_locker.h"

#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The "-" makes the program write to its standard output, which is returned. If the program cannot
// be started the result is an empty string, so a check that some text is absent would pass as
// well.
std::string outputOf(const QString& program, const LocalFile& file) {
    QProcess process;
    process.start(program, {QString::fromStdString(file.path()), "-"});
    process.waitForFinished();
    return process.readAllStandardOutput().toStdString();
}

// Indexed by the page number from 0 to 5. No two are alike, so going from one page to another
// always changes the picture.
constexpr Color PAGE_COLORS[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};

/// A viewer of six pages of one colour each, 120 by 80, with a mark drawn over the picture. A page shows
/// `loadTurns` turns of the loop after it was asked for.
class Pages : public Sprite, public IScreenShotFrames {
public:
    // Paints before it returns, and keeps the order of the requests in asked for the tests to
    // compare.
    void toFrame(int frame) override {
        asked.push_back(frame);
        shown = frame;
        paint();
    }
    int currentFrame() const override { return shown; }
    double picturesPerFrame() const override { return perFrame; }

    // Clears before drawing, so that the shapes of earlier pages do not pile up. shown must be a
    // valid index of PAGE_COLORS.
    void paint() {
        picture->graphics().clear().beginFill(PAGE_COLORS[shown]).drawRect(0, 0, 120, 80);
        mark->graphics().clear().beginFill(0x000000).drawRect(10, 10, 5, 5);
    }

    // Added before mark, which therefore lies on top of it.
    Ref<Sprite> picture = add<Sprite>();
    Ref<Sprite> mark = add<Sprite>();
    int shown = 0;
    // Video frames per page: at 10, page 3 is named frame 30.
    double perFrame = 1;
    std::vector<int> asked;

protected:
    void build() override {
        Sprite::build();
        paint();
    }
};

class Screenshots : public test::UiFixture {
protected:
    void TearDown() override {
        // The run is stopped first, so that none of its timers asks for another page or starts a
        // transfer during the teardown.
        maker->cancel();
        endTransfers();
        UiFixture::TearDown();
    }

    /// Lets the run's timers ring, and notes each message that its box shows.
    void runUntil(const std::function<bool()>& done) {
        // At most 400 turns of 100 ms, which is 40 seconds on the test's clock. A message that
        // stays up for several turns is noted once, because it is compared with the last one
        // noted.
        for (int i = 0; i < 400 && !done(); ++i) {
            advance(100);
            finishTweens();
            for (const std::string& text : shownTexts())
                if ((text == "Completed" || text.ends_with('%')) && (messages.empty() || messages.back() != text))
                    messages.push_back(text);
        }
        ASSERT_TRUE(done());
    }

    void runToTheEnd() {
        runUntil([&] { return !messages.empty() && messages.back() == "Completed"; });
    }

    // Needs the box of a finished run on the stage. It returns when the transfer is over, so the
    // file can be read right away.
    void saveAs(const LocalFile& file) {
        clickOn("Save");
        dialogs.choose({file});
        ASSERT_TRUE(EventLoop::runUntil([&] {
            advance(1);
            return !FilesLoadManager::isHasActiveDownload();
        }));
    }

    test::TemporaryProfile profile;
    test::FakeFileDialogs dialogs;
    Ref<Pages> pages = add<Pages>();
    Ref<ScreenshotMaker> maker = make<ScreenshotMaker>();
    std::vector<std::string> messages;
    std::vector<std::string> heard;
};

TEST_F(Screenshots, AnImageRunShootsEachPageOnceItShowsAndCaptionsIt) {
    maker->on(Event::COMPLETE, &scene(), [this] { heard.push_back("complete"); });
    // The viewer is passed twice, as the object to photograph and as the source of its pages.
    // Pages count from 0 here and from 1 in the captions, so 1 and 3 become "Page 2" and "Page 4".
    maker->createAndSaveDocument(pages, *pages, {1, 3}, std::nullopt, "storyboard.pdf");
    EXPECT_TRUE(maker->running());
    runToTheEnd();
    // Two pages make steps of one half: 0 of 2, 1 of 2, 2 of 2.
    EXPECT_THAT(messages, ElementsAre("0%", "50%", "100%", "Completed"));
    EXPECT_THAT(pages->asked, ElementsAre(1, 3));
    screenshot("screenshots-completed");

    const LocalFile saved = LocalFile(profile / "saved.pdf");
    saveAs(saved);
    // Only a video extension is taken off the proposed name, so ".pdf" is added to
    // "storyboard.pdf" as it stands.
    EXPECT_EQ(dialogs.question.start.name(), "storyboard.pdf.pdf");
    // One more tick is let pass before the event and the end of the run are checked.
    advance(ScreenshotMaker::TICK_MS);
    EXPECT_THAT(heard, ElementsAre("complete"));
    EXPECT_FALSE(maker->running());
    const std::string text = outputOf("pdftotext", saved);
    EXPECT_THAT(text, HasSubstr("Page 2"));
    EXPECT_THAT(text, HasSubstr("Page 4"));
    // The picture is 80 high and the caption adds 10.
    EXPECT_THAT(*saved.readText(), HasSubstr("MediaBox [0 0 120.000000 90.000000]"));
}

TEST_F(Screenshots, ASinglePageTakesThePicturesOwnSizeWithoutCaption) {
    maker->createAndSaveDocument(pages, *pages, {2});
    runToTheEnd();
    const LocalFile saved = LocalFile(profile / "shot.pdf");
    saveAs(saved);
    EXPECT_THAT(outputOf("pdftotext", saved), Not(HasSubstr("Page")));
    // With no caption the page is exactly as high as the picture.
    EXPECT_THAT(*saved.readText(), HasSubstr("MediaBox [0 0 120.000000 80.000000]"));
}

// At a pixel ratio of 2 a page keeps its size in points and holds every pixel that the screen shows of it, also where
// the window draws the stage smaller than the screen's pixels would.
TEST_F(Screenshots, AtPixelRatioTwoAPageKeepsItsSizeAndIsAsSharpAsTheScreen) {
    // The stage is shared by the whole process. The guard resets the ratio even when an ASSERT
    // leaves the test early.
    const auto restore = qScopeGuard([] { Stage::instance().setPixelRatio(1); });
    for (const double shown : {1.0, 0.75}) {
        SCOPED_TRACE(testing::Message() << "shown at " << shown);
        Stage::instance().setPixelRatio(2, shown);
        maker->createAndSaveDocument(pages, *pages, {2});
        runToTheEnd();
        const LocalFile saved = LocalFile(profile / "sharp.pdf");
        saveAs(saved);
        // 120 points at a ratio of 2 make 240 pixels, whatever the second argument of
        // setPixelRatio() is.
        EXPECT_EQ(SaveTargetToPDF::getScreenshot(pages)->image().width(), 240) << "an export of a view alike";
        EXPECT_THAT(*saved.readText(), HasSubstr("MediaBox [0 0 120.000000 80.000000]"));
        QProcess images;
        images.start("pdfimages", {"-list", QString::fromStdString(saved.path())});
        images.waitForFinished();
        // The list gives the type, width and height of an image side by side, so this looks for
        // 240 by 160 pixels on a page that measures 120 by 80 points.
        EXPECT_THAT(images.readAllStandardOutput().toStdString(), ContainsRegex("image +240 +160 "));
    }
}

TEST_F(Screenshots, AVideoRunWaitsForEachPictureAndNamesItsFirstVideoFrame) {
    pages->perFrame = 10;
    maker->createAndSaveForVideo(pages, *pages, {0, 3}, std::nullopt, "clip.mp4");
    // Two ticks bring the run as far as the settling time, with no page taken yet. The first page
    // is added only after VIDEO_SETTLE_MS more.
    advance(ScreenshotMaker::TICK_MS);
    advance(ScreenshotMaker::TICK_MS);
    EXPECT_EQ(maker->pageCount(), 0) << "the picture settles first";
    advance(ScreenshotMaker::VIDEO_SETTLE_MS);
    EXPECT_EQ(maker->pageCount(), 1);
    runToTheEnd();
    const LocalFile saved = LocalFile(profile / "clip.pdf");
    saveAs(saved);
    // "clip.mp4" loses its video extension before ".pdf" is added.
    EXPECT_EQ(dialogs.question.start.name(), "clip.pdf");
    const std::string text = outputOf("pdftotext", saved);
    EXPECT_THAT(text, HasSubstr("Frame 0"));
    // The second page is number 3 at 10 video frames a page, so it starts at frame 30.
    EXPECT_THAT(text, HasSubstr("Frame 30"));
}

TEST_F(Screenshots, ACancelWhileAVideoPictureSettlesEndsTheRun) {
    maker->on(Event::CANCEL, &scene(), [this] { heard.push_back("cancel"); });
    maker->createAndSaveForVideo(pages, *pages, {1, 2});
    advance(ScreenshotMaker::TICK_MS);
    advance(ScreenshotMaker::TICK_MS);
    // The box has to be at rest before its Cancel button can be clicked.
    finishTweens();
    clickOn("Cancel");
    // Twice the settling time: a timer that outlived the cancel would ring within it and add a
    // page.
    advance(2 * ScreenshotMaker::VIDEO_SETTLE_MS);
    EXPECT_EQ(maker->pageCount(), 0);
    EXPECT_FALSE(maker->running());
    EXPECT_THAT(heard, ElementsAre("cancel"));
}

TEST_F(Screenshots, APictureThatNeverChangesIsTakenAfterTheLastProbe) {
    // The viewer already shows page 4, so asking for page 4 paints the same picture again and no
    // change can be seen.
    pages->shown = 4;
    pages->paint();
    pages->mark->setVisible(false);
    maker->createAndSaveDocument(pages, *pages, {4});
    advance(ScreenshotMaker::TICK_MS);
    // Counts from 0 up to and including MAX_PROBES, which is MAX_PROBES + 1 ticks after the first
    // one. The page is still missing then and is taken on the very next tick.
    for (int probe = 0; probe <= ScreenshotMaker::MAX_PROBES; ++probe)
        advance(ScreenshotMaker::TICK_MS);
    EXPECT_EQ(maker->pageCount(), 0);
    advance(ScreenshotMaker::TICK_MS);
    EXPECT_EQ(maker->pageCount(), 1);
}

TEST_F(Screenshots, OnlyAChangeThatIsNotBlankWhiteCountsAsANewPicture) {
    const auto white = make<BitmapData>(4, 4, BitmapData::WHITE);
    const auto red = make<BitmapData>(4, 4, 0xFFFF0000);
    // The newer picture comes first. Red turning into blank white is no new picture, while white
    // turning into red, two lines below, is one.
    EXPECT_FALSE(ScreenshotMaker::changed(*white, *red));
    EXPECT_FALSE(ScreenshotMaker::changed(*red, *red->clone()));
    EXPECT_TRUE(ScreenshotMaker::changed(*red, *white));
    const auto dot = red->clone();
    // One pixel of sixteen keeps its red and changes only its alpha from FF to 80, and that is
    // enough.
    dot->fillRect({3, 3, 1, 1}, 0x80FF0000);
    EXPECT_TRUE(ScreenshotMaker::changed(*dot, *red)) << "alpha counts";
}

// What follows the first point must be exactly mp4, avi or mov in small letters. "clip.final.mp4"
// has "final.mp4" there and stays whole. Folders are cut off before that, with either kind of
// slash, or the points of "../.." would come first.
TEST(ScreenshotNames, OnlyAVideoExtensionRightAfterTheFirstPointGoes) {
    const std::pair<const char*, const char*> cases[] = {
        {"clip.mp4", "clip"},
        {"clip.final.mp4", "clip.final.mp4"},
        {"CLIP.MOV", "CLIP.MOV"},
        {"photo.jpg", "photo.jpg"},
        {"mp4", "mp4"},
        {"take.avi", "take"},
        {"take.mov", "take"},
        {"../../etc/clip.mp4", "clip"},
        {"a/b\\photo.jpg", "photo.jpg"},
    };
    for (const auto& [name, saved] : cases)
        EXPECT_EQ(ScreenshotMaker::savedName(name), saved) << name;
}

TEST_F(Screenshots, OnAnIPadTheDocumentGoesToTheAppsFolderAndIsOfferedUnlessItCannotBeWritten) {
    test::FakeFileOpener opener;
    const Platform::Scope ios("IOS");
    maker->createAndSaveDocument(pages, *pages, {1});
    runToTheEnd();
    clickOn("Save");
    const LocalFile saved = Folders::documents().child("Quillbrook").child("shot.pdf");
    // The file is offered as soon as Save is clicked, while the writing may still be going on,
    // hence the wait below.
    EXPECT_THAT(opener.opened, ElementsAre(saved));
    ASSERT_TRUE(EventLoop::runUntil([&] { return saved.exists(); }));

    // A plain file now stands where the folder was, so the second document cannot be written.
    ASSERT_TRUE(saved.parent().remove());
    ASSERT_TRUE(saved.parent().write("a file in the folder's way"));
    // The last message is still "Completed" from the first run. Without this, runToTheEnd() would
    // return at once instead of following the second run.
    messages.clear();
    maker->createAndSaveDocument(pages, *pages, {1});
    runToTheEnd();
    clickOn("Save");
    finishTweens();
    EXPECT_THAT(shownTexts(), testing::Contains("Failed to download file: shot.pdf"));
    // The one entry is that of the first run.
    EXPECT_EQ(opener.opened.size(), 1u) << "nothing to offer";
}

/// The savers of tablets, with their progress box.
class DeviceSavers : public test::UiFixture {
protected:
    void TearDown() override {
        endTransfers();
        UiFixture::TearDown();
    }

    void runUntil(const std::function<bool()>& condition) {
        ASSERT_TRUE(EventLoop::runUntil([&] {
            advance(1);
            return condition();
        }));
    }

    // Files reach saved only through this callback, so an empty saved proves that no one was
    // called. The scene is passed along as the listener's owner.
    DeviceSave::Done noteSaved() {
        return {&scene(), [this](const LocalFile& file) { saved.push_back(file); }};
    }

    test::TemporaryProfile profile;
    test::FakeFileDialogs dialogs;
    test::FileServer server;
    std::vector<LocalFile> saved;
};

TEST_F(DeviceSavers, AnIPadReplacesAFileOfTheSameNameAndCutsTheNameToOneComponent) {
    const LocalFile first = IOSSaver::saveDataToOpen(Bytes{1, 2}, "shots.pdf");
    runUntil([&] { return first.exists(); });
    // The "../" is cut off, so this names the same file as the first save.
    const LocalFile second = IOSSaver::saveDataToOpen(Bytes{3, 4, 5}, "../shots.pdf");
    EXPECT_EQ(second, Folders::documents().child("Quillbrook").child("shots.pdf"));
    // The first save left two bytes, so a size of 3 means that the new data has replaced them.
    runUntil([&] { return second.size() == 3; });
    EXPECT_THAT(mapped(second.parent().list(), &LocalFile::name), ElementsAre("shots.pdf"));
}

TEST_F(DeviceSavers, AnIPadDownloadShowsItsProgressAndHandsOverTheFile) {
    ASSERT_TRUE(LocalFile(server.path("clip.mov")).write(std::string(500'000, 'x')));
    std::vector<double> shares;
    // The second listener is told the share done so far; the first is called with the finished
    // file.
    IOSSaver::saveFileToOpen(server.url("clip.mov"), "clip.mov", noteSaved(),
                             {&scene(), [&](double share) { shares.push_back(share); }});
    finishTweens();
    EXPECT_THAT(shownTexts(), testing::Contains("0%"));
    runUntil([&] { return !saved.empty(); });
    EXPECT_THAT(saved, ElementsAre(IOSSaver::target("clip.mov")));
    EXPECT_EQ(saved[0].size(), 500'000);
    EXPECT_FALSE(shares.empty());
    finishTweens();
    EXPECT_THAT(shownTexts(), Not(testing::Contains("Cancel")));
}

TEST_F(DeviceSavers, ACancelledDownloadClosesTheBoxAndCallsNoOne) {
    ASSERT_TRUE(LocalFile(server.path("big.mov")).write(std::string(2'000'000, 'x')));
    // Half of the file is held back, so the download cannot finish before Cancel is clicked.
    server.sendOnly(0.5);
    IOSSaver::saveFileToOpen(server.url("big.mov"), "big.mov", noteSaved());
    finishTweens();
    clickOn("Cancel");
    finishTweens();
    EXPECT_THAT(shownTexts(), Not(testing::Contains("Cancel")));
    EXPECT_THAT(saved, IsEmpty());
}

// The iPad's names are cut to one component: a file beside its folder stays.
TEST_F(DeviceSavers, AFailedDownloadOrWriteSaysSoClosesTheBoxAndCallsNoOne) {
    ASSERT_TRUE(LocalFile(server.path("clip.mov")).write(std::string(1000, 'x')));
    const LocalFile beside = Folders::documents().child("missing.mov");
    // This is the file that "../missing.mov" would reach if the name were not cut. A failed
    // download must leave it as it was.
    ASSERT_TRUE(beside.write("kept"));
    const LocalFile blocker = Folders::documents().child(IOSSaver::FOLDER);
    // Three ways to fail: the server does not have the file, the target folder cannot be made, and
    // the chosen place refuses the write. Their order matters, because the second leaves a plain
    // file in the folder's place, and the last check of this test relies on it.
    const std::pair<std::string, std::function<void()>> failures[] = {
        {"missing.mov", [&] { IOSSaver::saveFileToOpen(server.url("missing.mov"), "../missing.mov", noteSaved()); }},
        {"clip.mov",
         [&] {
             ASSERT_TRUE(blocker.remove() && blocker.write("a file in the folder's way"));
             IOSSaver::saveFileToOpen(server.url("clip.mov"), "clip.mov", noteSaved());
         }},
        {"shots.pdf",
         [&] {
             // Holds until this lambda returns, so the dialog is answered inside it.
             const Platform::Scope android("AND");
             AndroidSaver::saveFileToOpen(Bytes{1, 2}, "shots.pdf", noteSaved());
             dialogs.choose({LocalFile("/proc/shots.pdf")});
         }},
    };
    for (const auto& [name, save] : failures) {
        save();
        // No save is current any more once the failed one has ended.
        runUntil([] { return !DeviceSave::current(); });
        finishTweens();
        EXPECT_THAT(shownTexts(), testing::Contains("Failed to download file: " + name));
        EXPECT_THAT(shownTexts(), Not(testing::Contains("Cancel"))) << name;
    }
    EXPECT_EQ(beside.readText(), "kept");
    EXPECT_THAT(saved, IsEmpty());

    // The folder is still blocked by the second case above. The caller learns of the failure from
    // the empty result.
    EXPECT_FALSE(IOSSaver::saveDataToOpen(Bytes{1}, "data.pdf")) << "written at once, or not at all";
    finishTweens();
    EXPECT_THAT(shownTexts(), testing::Contains("Failed to download file: data.pdf"));
}

TEST_F(DeviceSavers, AnAndroidSaveGoesWhereTheUserChoosesAndACancelAfterNoChoiceOnlyClosesTheBox) {
    const Platform::Scope android("AND");
    AndroidSaver::saveFileToOpen(Bytes{7, 8, 9}, "shots.pdf", noteSaved());
    EXPECT_EQ(dialogs.question.title, "Save file as");
    dialogs.choose({LocalFile(profile / "kept.pdf")});
    runUntil([&] { return !saved.empty(); });
    EXPECT_EQ(saved[0], LocalFile(profile / "kept.pdf"));
    EXPECT_EQ(saved[0].size(), 3);

    AndroidSaver::saveFileToOpen(Bytes{1}, "other.pdf", noteSaved());
    // Dismissing the dialog leaves the progress box open, so the user still has to press Cancel.
    dialogs.dismiss();
    finishTweens();
    clickOn("Cancel");
    finishTweens();
    EXPECT_THAT(shownTexts(), Not(testing::Contains("Cancel")));
    // The one entry is kept.pdf from the first half.
    EXPECT_EQ(saved.size(), 1u);
}

} // namespace
} // namespace qb
