#include "base/json.h"
#include "features/transfers/files_load_manager.h"
#include "features/viewers/save/media_download.h"
#include "model/converter.h"
#include "model/data_base.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "platform/system/folders.h"
#include "platform/system/platform.h"
#include "support/fake_system.h"
#include "support/file_server.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::ElementsAre;

// This must match the id of the task in START_UP, because the fixture looks the task up by it.
constexpr Id TASK = 40;

/// A file item of the store, whose download every indicator follows.
constexpr const char* START_UP = R"({
    "userInfo": {"itemType": "user", "id": 1, "name": "Me"},
    "accounts": [{"itemType": "account", "id": 10, "name": "Studio", "role": "owner", "timezone": "Etc/GMT",
        "companies": [{"itemType": "company", "id": 20, "name": "Spot", "projects": [
            {"itemType": "project", "id": 30, "name": "Cuts", "tasks": [
                {"itemType": "task", "id": 40, "name": "clip.mov"}]}]}]}]})";

class MediaDownloadTest : public UiFixture {
protected:
    MediaDownloadTest() {
        folder.createDirectory();
        EXPECT_TRUE(DataBase::setData(Converter::convert(parseJson(START_UP))));
        task = DataBase::getTask(TASK);
    }

    // The load manager goes before the store. The test framework runs this even after a failed
    // ASSERT, so a download that was cut short does not reach the next test.
    void TearDown() override {
        FilesLoadManager::kill();
        DataBase::clear();
        UiFixture::TearDown();
    }

    /// The source of the version behind the viewer, under a name that another user gave it.
    Ref<File> source(const std::string& stored, const std::string& name = "../../Team/clip.mov") const {
        return make<File>(Value::record({{"id", 7}, {"name", name}, {"source_url", server.url(stored)}}));
    }

    // Moves the test clock on by 1 at every check while the event loop serves the real transfer.
    // The ASSERT leaves this helper alone, so after a timeout the calling test goes on to its own
    // checks.
    static void runUntil(const std::function<bool()>& condition) {
        ASSERT_TRUE(EventLoop::runUntil([&] {
            advance(1);
            return condition();
        }));
    }

    // The profile has to be declared before the folder, whose path is built from it. Members are
    // also destroyed in reverse order, so the folder object goes first.
    TemporaryProfile profile;
    FakeFileDialogs dialogs;
    FakeFileOpener opener;
    FileServer server;
    LocalFile folder{profile / "saved"};
    Ref<Task> task;
};

// A file of no length never reports its progress as whole; it is done when it is complete all the same.
TEST_F(MediaDownloadTest, ADesktopDownloadEndsItsStateOnTheFileItemWhenItCompletesOrFails) {
    ASSERT_TRUE(task);
    ASSERT_TRUE(LocalFile(server.path("empty.mov")).write(""));
    struct Case {
        const char* stored;
        const char* balloon;
        double progress;
    };
    // The second file is never written to the server, so its download fails and the progress goes
    // back to 0. The empty one ends at 1.
    for (const Case& c : {Case{"empty.mov", "Downloaded file: empty.mov", 1},
                          Case{"missing.mov", "Failed to download file: missing.mov", 0}}) {
        MediaDownload::start(task, source(c.stored));
        EXPECT_EQ(dialogs.question.start, Folders::documents().child("clip.mov")) << "one component of the name";
        dialogs.choose({folder.child(c.stored)});
        // The download starts once the dialog is answered, and the task shows it as active right
        // away, with progress 0.
        EXPECT_TRUE(task->hasActiveDownload()) << c.stored;
        EXPECT_EQ(task->activeDownloadProgress(), 0);
        runUntil([] { return !FilesLoadManager::isHasActiveDownload(); });
        EXPECT_FALSE(task->hasActiveDownload()) << c.stored;
        EXPECT_EQ(task->activeDownloadProgress(), c.progress) << c.stored;
        EXPECT_TRUE(find(c.balloon)) << c.balloon;
    }
}

TEST_F(MediaDownloadTest, ATabletSavesTheFileToOpenItAndAPageHandsTheAddressOn) {
    ASSERT_TRUE(LocalFile(server.path("clip.mov")).write("moov"));
    {
        const Platform::Scope ipad("IOS");
        MediaDownload::start(task, source("clip.mov"), true);
        runUntil([&] { return !opener.opened.empty(); });
        // No dialog is answered in this case: the file goes straight into a folder under the
        // documents and is then opened.
        EXPECT_THAT(opener.opened, ElementsAre(Folders::documents().child("Quillbrook").child("clip.mov")));
        EXPECT_TRUE(find(MediaDownload::TABLET_NOTICE));
    }
    {
        const Platform::Scope android("AND");
        MediaDownload::start(task, source("clip.mov"));
        dialogs.choose({folder.child("clip.mov")});
        // The opener keeps its list across both blocks, so the second entry is the one from this
        // platform.
        runUntil([&] { return opener.opened.size() == 2; });
        EXPECT_EQ(opener.opened.back(), folder.child("clip.mov"));
        EXPECT_FALSE(task->hasActiveDownload()) << "a tablet's download is no download of the file item";
    }
    FakePageBridge page;
    const Platform::Scope browser("WIN", Platform::Host::WEB_PAGE);
    MediaDownload::start(task, source("clip.mov"));
    // In a page the download is left to one call of "dl" with the file's address, and no dialog is
    // answered.
    ASSERT_EQ(page.calls.size(), 1u);
    EXPECT_EQ(page.calls[0].function, "dl");
    EXPECT_THAT(page.calls[0].arguments, ElementsAre(Value(server.url("clip.mov"))));
}

} // namespace
} // namespace qb::test
