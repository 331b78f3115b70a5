/*
 * Drives downloads, the picture cache, PDF exports and the folder window against a real file
 * server and a temporary profile, with the system's dialogs replaced by fakes. A test asks for a
 * transfer, answers the dialog through dialogs.choose(), and then turns the event loop until the
 * transfer is over. Results are read from three places: the notes that the items' callbacks leave
 * in heard, the files in folder, and the texts on the stage. The clock is moved by hand inside the
 * waits, so a wait has to go through runUntil() or finishDownloads().
 */
#include "features/transfers/cache/file_cacher_manager.h"
#include "features/transfers/cache/file_to_loader.h"
#include "features/transfers/files_load_manager.h"
#include "features/transfers/images_cacher.h"
#include "features/transfers/pickers/file_browser_window.h"
#include "features/transfers/save_target_to_pdf.h"
#include "features/transfers/transfers.h"
#include "platform/display/bitmap.h"
#include "platform/display/bitmap_data.h"
#include "platform/media/loader.h"
#include "platform/media/sound.h"
#include "platform/system/folders.h"
#include "platform/system/platform.h"
#include "support/fake_system.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/core/canvas.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Downloads, the image cache, exports and the folder window: what reads and writes the user's own files.
class LocalFiles : public test::UiFixture {
protected:
    LocalFiles() { folder.createDirectory(); }

    void TearDown() override {
        // Transfers end while the fixture they report to still stands, so the base teardown comes
        // last.
        endTransfers();
        UiFixture::TearDown();
    }

    // Puts a file of 200,000 bytes on the server and returns an item that points at it. Its
    // callbacks add one line to heard, made of the name at that time, the outcome and whether
    // progress reached 1, such as "whole saved true".
    Ref<FileLoaderItemVO> request(const std::string& name) {
        EXPECT_TRUE(LocalFile(server.path(name)).write(std::string(200'000, 'x')));
        const auto note = [this](const char* word) {
            // The copy of word is only a pointer, which is enough because it points at a string
            // literal.
            return [=, this](const Ref<FileLoaderItemVO>& item) {
                heard.push_back(concat(item->name, word, item->progress == 1));
            };
        };
        return make<FileLoaderItemVO>(
            server.url(name), name,
            FileLoaderItemVO::Options{.onComplete = note(" saved "), .onError = note(" failed ")});
    }

    // Moves the clock by one step per turn, so that timers run on while real input and output is
    // awaited. A failed ASSERT leaves just this helper; the test that called it goes on with the
    // failure recorded.
    static void runUntil(const std::function<bool()>& condition) {
        ASSERT_TRUE(EventLoop::runUntil([&] {
            advance(1);
            return condition();
        }));
    }

    static void finishDownloads() {
        runUntil([] { return !FilesLoadManager::isHasActiveDownload(); });
    }
    std::vector<std::string> saved() const { return mapped(folder.list(), &LocalFile::name); }

    // Declared before folder, whose path is built from it.
    test::TemporaryProfile profile;
    test::FakeFileDialogs dialogs;
    test::FileServer server;
    LocalFile folder{profile / "saved"};
    std::vector<std::string> heard;
};

TEST_F(LocalFiles, DownloadsRunInOrderAndOnlyWholeFilesStay) {
    const FilesLoadManager::Requests requests{request("killed"), request("broken"), request("skipped"),
                                              request("whole")};
    // Holds as soon as one file in the folder has bytes, whichever download wrote them.
    const auto isWriting = [&] { return std::ranges::count_if(folder.list(), &LocalFile::size) > 0; };
    // With half of a file sent and the rest held back, the first download stays under way while
    // the queue behind it is examined and changed.
    server.sendOnly(0.5);
    FilesLoadManager::browseDirectoryAndDownload(requests);
    dialogs.choose({folder});
    runUntil(isWriting);
    EXPECT_FALSE(requests[1]->activated);
    // The waiting item is killed before the running one. The other way round, the queue could move
    // on before "skipped" was taken out of it.
    FilesLoadManager::kill(requests[2]);
    FilesLoadManager::kill(requests[0]);
    // The bytes of "killed" must be gone from the folder for this wait to mean that "broken" has
    // begun to write.
    runUntil(isWriting);
    // The last item now carries its data itself, so it can finish after the server has broken off.
    requests[3]->urlOrData = Bytes{1, 2, 3};
    server.breakOff();
    finishDownloads();
    // Killed items call neither callback, so just two of the four requests leave a note.
    EXPECT_THAT(heard, ElementsAre("broken failed false", "whole saved true"));
    EXPECT_THAT(saved(), ElementsAre("whole"));
}

TEST_F(LocalFiles, SaveAsMayCancelTheEarlierDownloadsAndReportsAFolderThatCannotBeWritten) {
    FilesLoadManager::browseSaveAsFile(request("earlier"));
    dialogs.choose({folder.child("earlier")});
    // The callback kills what is already under way, which is why "earlier" leaves no note at all.
    // The item takes the name chosen in the dialog: "installer" is reported as "renamed".
    FilesLoadManager::browseSaveAsFile(request("installer"), [] { FilesLoadManager::kill(); });
    dialogs.choose({folder.child("renamed")});
    finishDownloads();
    FilesLoadManager::browseSaveAsFile(request("nowhere"));
    // Linux lets no one create a file in /proc, so the write fails whatever rights the test runs
    // with.
    dialogs.choose({LocalFile("/proc/nowhere")});
    finishDownloads();
    EXPECT_THAT(heard, ElementsAre("renamed saved true", "nowhere failed false"));

    // A name from elsewhere, such as another user's calendar title, is proposed as one component.
    FilesLoadManager::browseSaveAsFile(make<FileLoaderItemVO>(server.url("earlier"), "../../Team/plan.pdf"));
    EXPECT_EQ(dialogs.question.title, "Save file as");
    EXPECT_EQ(dialogs.question.start, Folders::documents().child("plan.pdf"));
    dialogs.dismiss();
    EXPECT_FALSE(FilesLoadManager::isHasActiveDownload());
}

TEST_F(LocalFiles, TheCacheKeepsWholePicturesAndDropsDamagedOnes) {
    test::makeImage(server.path("a.png"), 80, 60);
    const std::string url = server.url("a.png");
    // Without a picture the cache has only the address to go by and fetches the file itself. Until
    // that is done there is no copy to hand out, as the next line checks.
    ImagesCacher::addImage({}, url);
    EXPECT_FALSE(ImagesCacher::getCopyImageByTag(url));
    runUntil([&] { return FileCacherManager::fileAvailable(url); });
    endTransfers();
    const auto copy = ImagesCacher::getCopyImageByTag(url).as<Loader>();
    // A Loader decodes over time, so the width of 80 appears some turns after the copy is handed
    // out.
    runUntil([&] { return copy->width() == 80; });

    // The damage shows only on decoding: a copy is still handed out, and the cache file is dropped
    // some turns later.
    ASSERT_TRUE(FileCacherManager::fileFor(url).write("damaged"));
    EXPECT_TRUE(ImagesCacher::getCopyImageByTag(url));
    runUntil([&] { return !FileCacherManager::fileAvailable(url); });
    // 300 characters exceed the usual limit of 255 bytes for a file name. Simply cutting the
    // address would give both the same cache file, as they differ only near the end.
    const std::string longPath(300, 'p');
    EXPECT_NE(FileCacherManager::fileFor(longPath + "1.png"), FileCacherManager::fileFor(longPath + "2.png"));

    const Platform::Scope page("WIN", Platform::Host::WEB_PAGE);
    const auto pixels = make<BitmapData>(4, 4);
    // A bitmap without pixels must not take the place of the real one added next for the same
    // address.
    ImagesCacher::addImage(make<Bitmap>(), url);
    ImagesCacher::addImage(make<Bitmap>(pixels), url);
    EXPECT_EQ(ImagesCacher::getCopyImageByTag(url).as<Bitmap>()->bitmapData(), pixels);
}

TEST_F(LocalFiles, AStoredSoundIsReadBack) {
    const auto read = FileToLoader::load(LocalFile(test::makeSound(profile / "tone.mp3", 1)), {});
    runUntil([&] { return static_cast<bool>(read->sound()); });
    // The length is in milliseconds. MP3 is made of whole frames with padding, so one second does
    // not come out exact.
    EXPECT_NEAR(read->sound()->length(), 1000, 100);
}

TEST_F(LocalFiles, ASnapshotIsSavedInTheWayOfEachPlatform) {
    const auto chart = add<Canvas>(300.7, 200);
    // Opens the export window and presses Save once the window has stopped moving. No reference to
    // the window is kept, so windows that stay open are ended through killAll().
    const auto exportChart = [&] {
        make<SaveTargetToPDF>(chart, "chart", "March");
        finishTweens();
        clickOn("Save");
    };
    exportChart();
    screenshot("pdf-export");
    EXPECT_EQ(dialogs.question.start.name(), "chart.pdf");
    dialogs.choose({folder.child("chart.pdf")});
    finishDownloads();
    finishTweens();
    EXPECT_THAT(shownTexts(), Not(Contains("Complete")));
    // The canvas of 300.7 by 200 becomes a page of 300 by 210: the fraction of the width is
    // dropped and ten points are added to the height.
    EXPECT_THAT(*folder.child("chart.pdf").readText(), testing::HasSubstr("MediaBox [0 0 300.000000 210.000000]"));

    exportChart();
    dialogs.choose({LocalFile("/proc/chart.pdf")});
    finishDownloads();
    finishTweens();
    EXPECT_THAT(shownTexts(), ElementsAre("Failed to download file: chart.pdf"));

    test::FakeFileOpener opener;
    // Stays in force to the end of the test, apart from the inner block that poses as a web page.
    // Here no dialog is asked: the file goes to a fixed folder under a fixed name and is offered
    // to the opener.
    const Platform::Scope ios("IOS");
    exportChart();
    EXPECT_THAT(opener.opened, ElementsAre(Folders::documents().child("Quillbrook").child("shots.pdf")));
    EXPECT_THAT(shownTexts(), Contains("Complete"));

    // Clears the "Complete" of the last export, which would otherwise satisfy the check of the
    // next one.
    SaveTargetToPDF::killAll();
    finishTweens();
    {
        test::FakePageBridge host;
        const Platform::Scope page("WIN", Platform::Host::WEB_PAGE);
        exportChart();
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].function, "createPDF.php");
        EXPECT_THAT(host.calls[0].arguments[0].bytes(), Not(testing::IsEmpty()));
        EXPECT_EQ(host.calls[0].arguments[1].text(), "chart.pdf");
        EXPECT_EQ(host.calls[0].arguments[2].text(), "attachment");
        EXPECT_THAT(shownTexts(), Contains("Complete")) << "the window stays open";
    }

    SaveTargetToPDF::killAll();
    finishTweens();
    ASSERT_TRUE(Folders::documents().child("Quillbrook").remove());
    // A plain file under the folder's name keeps the folder from being made again, so the export
    // cannot be written.
    ASSERT_TRUE(Folders::documents().child("Quillbrook").write("a file in the folder's way"));
    exportChart();
    finishTweens();
    EXPECT_THAT(shownTexts(), Contains("Failed to download file: shots.pdf"));
    EXPECT_THAT(shownTexts(), Not(Contains("Complete")));
}

TEST_F(LocalFiles, TheFolderWindowHandsBackTheTickedFiles) {
    const LocalFile inner = folder.child("inner");
    // The folder inner is not created beforehand; writing c.txt into it does that.
    for (const LocalFile& file :
         {folder.child("a.txt"), folder.child("b.txt"), folder.child(".hidden"), inner.child("c.txt")})
        ASSERT_TRUE(file.write("12345"));
    std::vector<LocalFile> chosen;
    const auto window = make<FileBrowserWindow>(inner);
    window->on(FileBrowserWindow::SELECT_FILES, &scene(), [&](const std::vector<LocalFile>& files) { chosen = files; });
    WindowManager::showWindow(window);
    // This tick is made in inner and left behind by going up, so c.txt is not among the files
    // handed back.
    clickOn("c.txt");
    clickOn("..");
    EXPECT_THAT(shownTexts(), Not(Contains(".hidden")));
    click(findAll<Checkbox>().front());
    click(findAll<Checkbox>().at(1));
    screenshot("folder-window");
    // The click on a folder between the tick and Select does not lose b.txt.
    clickOn("inner");
    clickOn("Select");
    EXPECT_THAT(chosen, ElementsAre(folder.child("b.txt")));
    EXPECT_THAT(WindowManager::windows(), IsEmpty());
}

// A double click on a folder opens it once: the rest of it ticks nothing of the listing that takes its place.
TEST_F(LocalFiles, ADoubleClickOnAFolderOfTheFolderWindowOpensItAndTicksNothing) {
    const LocalFile inner = folder.child("inner");
    for (const LocalFile& file :
         {folder.child("a.txt"), inner.child("c.txt"), inner.child("d.txt"), inner.child("e.txt")})
        ASSERT_TRUE(file.write("12345"));
    const auto window = make<FileBrowserWindow>(folder);
    WindowManager::showWindow(window);
    const Ref<DisplayObject> row = find("inner");
    ASSERT_TRUE(row);
    // Measured before the double click, because the row is gone once the folder has opened. The
    // same spot then lies over a file of inner.
    const Point spot = row->getBounds(nullptr).center();
    doubleClick(spot);
    ASSERT_THAT(shownTexts(), Contains("c.txt"));
    EXPECT_FALSE(find("Select")->closest<Button>()->enabled()) << "nothing is ticked";
    // Lets enough time pass for the next click to count as a new one and not as part of the double
    // click.
    advance(1000);
    click(spot);
    EXPECT_TRUE(find("Select")->closest<Button>()->enabled()) << "a later click ticks the file there";
}

} // namespace

} // namespace qb
