/*
 * Drives uploads, downloads, copies and quota figures through the client's own managers against a
 * service running as a separate process. The fixture signs a user in through two port gates, so a
 * test can cut the road to the bucket or the road of the remote calls alone. An upload goes from
 * the form or TaskCreateManager, which has the item made, to UploadManager, which sends the file
 * to the bucket. Results are read back from the project, the shown texts and the service's tables.
 * Remote work advances only while the event loop turns, so tests start something, wait for it and
 * then look.
 */
#include "base/lists.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "features/transfers/copy_manager.h"
#include "features/transfers/files_load_manager.h"
#include "features/transfers/ios_upload_manager.h"
#include "features/transfers/multi_task_add_form.h"
#include "features/transfers/project_files.h"
#include "features/transfers/quotas_controller.h"
#include "features/transfers/task_create_manager.h"
#include "features/transfers/task_uploads_controller.h"
#include "features/transfers/transfers.h"
#include "features/transfers/upload/s3_post_data.h"
#include "features/transfers/upload_manager.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/places/subtask.h"
#include "platform/system/deployment.h"
#include "platform/system/device/photo_library.h"
#include "platform/system/platform.h"
#include "service/media/bucket.h"
#include "service/site.h"
#include "service/store/database.h"
#include "service/system/time.h"
#include "support/environment.h"
#include "support/fake_system.h"
#include "support/port_gate.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/windows/window_manager.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace qb {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

// Keeps the callbacks it is handed instead of opening a picker, so a test plays the user by
// calling pickImage or pickAssets. The second callback of each request is dropped, which leaves
// success as the one outcome a test can play.
struct FakePhotoLibrary : PhotoLibrary {
    bool canBrowseForImage() const override { return true; }
    void browseForImage(Callback<const Bytes&> onSelect, Callback<>) override { pickImage = onSelect; }
    void returnToFullScreen() override {}
    bool hasAccess() const override { return true; }
    void requestAccess() override {}
    void browseForAssets(Callback<const std::vector<CameraRollAsset>&> onSelect, Callback<>) override {
        pickAssets = onSelect;
    }
    // An asset's id doubles as its path, so a test has to give the path of a real file as the id.
    LocalFile fileOf(const CameraRollAsset& asset) override { return LocalFile(asset.id); }
    void requestFile(const CameraRollAsset& asset, Callback<const LocalFile&> onReady, Callback<>) override {
        onReady(fileOf(asset));
    }

    Callback<const Bytes&> pickImage;
    Callback<const std::vector<CameraRollAsset>&> pickAssets;
    // Declared last, so it is made after the callbacks and goes before them.
    Scope scope{*this};
};

/// Ann, signed in to the real service, whose bucket lies behind a gate.
class Uploads : public test::UiFixture {
protected:
    // The members below are already built when this body runs, so the service is up and both gates
    // have their ports. The addresses must be changed before signing in, or the client would go
    // past the gates.
    Uploads() {
        Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        deployment.uploadUrl = concat("https://127.0.0.1:", bucket.port(), "/bucket/");
        deployment.domain = concat("127.0.0.1:", gateway.port());
        test::signInHere(deployment, team.a);
        settle();
        // Looked up after settle(), because the project comes with the data that signing in asks
        // for.
        project = DataBase::getProject(team.project);
    }

    // Transfers end first, while the connection and the model they work on still exist; the base
    // class takes the stage down last.
    void TearDown() override {
        endTransfers();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    // Waits until no remote call is open and the upload list is empty, waiting uploads included. A
    // timeout fails the test but, as with any fatal assertion in a helper, returns only from here,
    // and the caller goes on.
    static void settle() {
        ASSERT_TRUE(EventLoop::runUntil([] { return amfService().idle() && UploadManager::uploads().empty(); }));
    }

    LocalFile fileWith(const std::string& name, const std::string& content) {
        const LocalFile file(profile / name);
        EXPECT_TRUE(file.write(content));
        return file;
    }

    // Sets the length without writing any content, so a file of gigabytes is made at once and,
    // where the file system allows holes, takes hardly any disk space.
    LocalFile sparseFile(const std::string& name, std::uintmax_t size) {
        const LocalFile file = fileWith(name, "");
        std::filesystem::resize_file(file.path(), size);
        return file;
    }

    void openForm() {
        MultiTaskAddForm::open(project);
        settle();
    }

    // The click has to come first: it opens the dialog that choose() then answers.
    void pick(const FileDialogs::Files& files) {
        clickOn("Select files...");
        dialogs.choose(files);
    }

    // Goes round the form and straight to the creation queue. It returns before anything is sent,
    // so the caller must wait with settle() or a condition of its own.
    void upload(const LocalFile& file, const std::string& name) {
        TaskCreateManager::getInstance()->addTasks({make<StubTask>(name, project, file)});
        TaskCreateManager::getInstance()->resume();
    }

    // Asks the service for the item again instead of trusting the local one, so it tells what was
    // really stored. The callback writes to a local variable, hence settle() before the return.
    // The result is null when the item has no media.
    Ref<File> mediaOf(const Ref<Task>& task) {
        Ref<File> media;
        amfService().addRequest(
            AMFServiceMethod::GET_TASK, [&](const AMFResult& answer) { media = answer.data.as<Task>()->media; }, {},
            task->id);
        settle();
        return media;
    }

    /// The bucket's form for Ann's account, signed for this session.
    UploadSigning signing() {
        UploadSigning signing;
        amfService().addRequest(
            "Service_Blog.getUploadForm", [&](const AMFResult& answer) { signing = UploadSigning::of(answer.data); },
            {}, team.a.account);
        settle();
        return signing;
    }

    /// The same, signed by the service with an expiry of the test's choosing.
    UploadSigning signingThatLapsesAt(std::int64_t expiresMs) {
        // The grant is made in this process, with the key that the running service keeps in its
        // state folder, so the bucket accepts the signature as the service's own.
        service::Site site{service::StateFolder(service.stateFolder())};
        site.bucketKey = test::readFile(site.folder.key("bucket"));
        // The highest id is the user's newest session, the one the fixture has just opened.
        const Id session = service.db().id("SELECT max(id) FROM sessions WHERE user_id = ?", team.a.id);
        const service::UploadGrant grant =
            service::signUpload(service.db(), site, session,
                                service::UploadPolicy(expiresMs, service::keyPrefixOf(team.a.account), 1 << 20));
        return {grant.accessKeyId, grant.policy, grant.signature};
    }

    // The label is a text inside the button, so the search climbs from it to the enclosing Button.
    static bool isEnabled(const std::string& label) { return find(label)->closest<Button>()->enabled(); }
    static std::vector<std::string> namesIn(const Ref<Project>& folder) { return mapped(folder->tasks, &Task::name); }
    // The argument is pasted in after FROM, so it may carry a condition: "tasks WHERE
    // upload_status" counts the rows whose status is neither zero nor null.
    Id count(const char* table) { return service.db().id(concat("SELECT count(*) FROM ", table)); }

    test::TemporaryProfile profile;
    test::FakeFileDialogs dialogs;
    // Must stay above the team, the other project and the gates, whose initialisers all use it.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    Id otherProject = service.addProject(team.company, "Other");
    // Both gates lead to the same service port. Two are needed so that closing this one stops file
    // bodies while remote calls still get through.
    test::PortGate bucket{service.port("domain")};
    test::PortGate gateway{service.port("domain")};
    Ref<Project> project;
};

TEST_F(Uploads, TwoRunWhileTheThirdWaitsAndCancellingOneStartsIt) {
    openForm();
    // The two large files keep both places busy long enough for the small one to be seen waiting.
    pick({sparseFile("a.bin", 2'000'000'000), sparseFile("b.bin", 2'000'000'000), fileWith("c.txt", "text")});
    clickOn("Upload");
    EXPECT_THAT(WindowManager::windows(), IsEmpty());
    EXPECT_THAT(namesIn(project), ElementsAre("a.bin", "b.bin", "c.txt"));
    ASSERT_TRUE(EventLoop::runUntil([] { return UploadManager::uploads().size() == 3; }));
    EXPECT_EQ(UploadManager::activeUploads().size(), 2u);
    EXPECT_EQ(project->tasks.at(2)->realUploadStatus(), RealUploadStatus::WAITING);
    EXPECT_TRUE(project->company->hasActiveUpload());

    advance(6000);
    // Waits until the service has the uploads marked too. Otherwise the count of zero at the end
    // could pass because no mark was ever set.
    ASSERT_TRUE(
        EventLoop::runUntil([&] { return service.db().exists("SELECT 1 FROM tasks WHERE upload_status = 2"); }));
    // Removing the first entry moves the next to the front, so the two calls cancel both large
    // uploads and free the way for c.txt.
    UploadManager::removeUpload(UploadManager::uploads().front());
    UploadManager::removeUpload(UploadManager::uploads().front());
    settle();
    EXPECT_EQ(project->tasks.at(0)->realUploadStatus(), RealUploadStatus::NONE);
    // The one media row belongs to c.txt; neither cancelled file left one.
    EXPECT_EQ(count("media"), 1u);
    EXPECT_EQ(count("tasks WHERE upload_status"), 0u);
    EXPECT_FALSE(project->company->hasUpload());
}

TEST_F(Uploads, OddFilesComeBackAsTheyWentUp) {
    // The names try quoting, markup, percent signs, characters beyond ASCII, path steps and
    // length: 251 letters and ".txt" make 255, the usual limit for a file name. The binary content
    // holds a line break and two hyphens, which is how a multipart boundary begins, and needs its
    // length of 6 spelled out because it starts with a zero byte.
    const std::vector<std::pair<std::string, std::string>> files{{"empty.png", ""},
                                                                 {"not a video.mp4", "just text"},
                                                                 {"a \"quoted\" <b>name; it's 100%.txt", "quotes"},
                                                                 {"🎬 take #1?.txt", std::string("\0\r\n--\xff", 6)},
                                                                 {std::string(251, 'n') + ".txt", "long"},
                                                                 {"../../escape.txt", "dots"}};
    const LocalFile downloads(profile / "downloads");
    downloads.createDirectory();
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        // Only the file on disk gets a cleaned name. The item is uploaded under the odd one.
        upload(fileWith(safeFileName(name), content), name);
        settle();
        EXPECT_THAT(WindowManager::windows(), IsEmpty());
        // Found by name, since the project still holds the items of the earlier rounds.
        const Ref<Task> task = findFirst(project->tasks, [&](const Ref<Task>& one) { return one->name() == name; });
        const auto request = make<FileLoaderItemVO>(mediaOf(task)->sourceUrl, name);
        FilesLoadManager::browseDirectoryAndDownload({request});
        dialogs.choose({downloads});
        advance(1);
        ASSERT_TRUE(EventLoop::runUntil([] { return !FilesLoadManager::isHasActiveDownload(); }));
        EXPECT_EQ(request->file().readText(), content);
    }
    // Six files in the folder mean that no name led out of it and no two names were cleaned to the
    // same one.
    EXPECT_EQ(downloads.list().size(), files.size());
}

TEST_F(Uploads, ACutConnectionIsReportedAndTakesTheFileAway) {
    upload(sparseFile("long.bin", 2'000'000'000), "long.bin");
    // The cut must fall in the middle of the transfer, so some progress has to be seen first.
    ASSERT_TRUE(EventLoop::runUntil([&] { return project->tasks.at(0)->progress() > 0; }));
    // The gateway stays open, so the client can still have the service delete the item.
    bucket.close();
    settle();
    EXPECT_THAT(shownTexts(), Contains("Connection lost, please reload file."));
    EXPECT_THAT(project->tasks, IsEmpty());
    EXPECT_EQ(count("tasks"), 0u);
    EXPECT_FALSE(project->hasUpload());
}

// The uploader announces completion only once the store has taken the file; a form that it turns down is an error.
TEST_F(Uploads, TheUploaderCompletesOnlyWhenTheStoreTakesTheFile) {
    for (const bool signed_ : {true, false}) {
        SCOPED_TRACE(signed_ ? "signed" : "wrongly signed");
        // Both rounds use a valid form, and the second then replaces the value of its signature
        // alone, so nothing else can be the cause of the refusal.
        HttpFields fields = S3PostData(StorageObjectKey(team.a.account, "note.txt"), signing()).fields;
        if (!signed_)
            std::ranges::find(fields, "signature", &std::pair<std::string, std::string>::first)->second = "forged";
        const auto uploader = make<Uploader>(fileWith("note.txt", "text"));
        // One list for all three events, so the comparison checks their order and also that
        // nothing else was heard: "complete" before "data", or "error" alone.
        std::vector<std::string> heard;
        uploader->on(Event::COMPLETE, &scene(), [&] { heard.push_back("complete"); });
        uploader->on(UploaderEvent::DATA, &scene(), [&] { heard.push_back("data"); });
        uploader->on(EventType::ERROR, &scene(), [&] { heard.push_back("error"); });
        uploader->upload(Hosts::uploadUrl(true), fields, false);
        // This uploader was never given to UploadManager, so settle() would not wait for it.
        ASSERT_TRUE(EventLoop::runUntil([&] { return !uploader->uploading(); }));
        const std::vector<std::string> expected =
            signed_ ? std::vector<std::string>{"complete", "data"} : std::vector<std::string>{"error"};
        EXPECT_EQ(heard, expected);
    }
}

// Items are made one after another and wait in the queue, so an upload may begin after its form has lapsed.
TEST_F(Uploads, AnUploadWhoseFormLapsesBeforeItBeginsTakesAFreshOne) {
    // Milliseconds from now: the first form lapsed a minute ago, the second has a minute left.
    for (const std::int64_t lapsesIn : {std::int64_t{-60'000}, std::int64_t{60'000}}) {
        SCOPED_TRACE(lapsesIn);
        Ref<Task> task;
        // The item is made by a direct call, not through the queue, so that the test can build the
        // Upload itself and hand it the form it holds.
        amfService().addRequest(
            AMFServiceMethod::ADD_TASK, [&](const AMFResult& answer) { task = answer.data.as<Task>(); }, {},
            project->id, "late.txt", "");
        settle();
        addToProject(task, project);
        // The same key names the object in the form and in the Upload; a second key would get
        // another random name.
        const StorageObjectKey key(team.a.account, "late.txt");
        const UploadSigning held = signingThatLapsesAt(service::nowMs() + lapsesIn);
        const auto late =
            make<Upload>(make<Uploader>(fileWith("late.txt", "late")), Upload::idFor(task->versions.at(0)->id),
                         key.sourceName, task, Hosts::uploadUrl(true), S3PostData(key, held).fields);
        UploadManager::addUpload(late);
        settle();
        EXPECT_THAT(shownTexts(), Not(Contains("Connection lost, please reload file.")));
        ASSERT_TRUE(mediaOf(task));
        EXPECT_EQ(mediaOf(task)->name, "late.txt");
    }
}

TEST_F(Uploads, TheFormGuardsSizeAndQuotaAndForgetsWhenItsWindowCloses) {
    // One gigabyte, 1 << 30 bytes, which the form's figures are measured against below.
    service.db().run("UPDATE accounts SET quota = ?", std::int64_t{1} << 30);
    const LocalFile small =
        fileWith("A name that is much too long to fit into its row, whatever is done to it.txt", "text");
    openForm();
    EXPECT_FALSE(isEnabled("Upload"));
    // The same file twice must give one row. The sizes lie on either side of the limit:
    // 3'221'225'472 is exactly 3 * 1024³ and is refused, one byte less is taken.
    pick({small, small, sparseFile("huge.mov", 3'221'225'472), sparseFile("large.mov", 3'221'225'471)});
    EXPECT_THAT(shownTexts(), Contains("Quillbrook can not upload single files larger than 3GB"));
    clickOn("OK");
    EXPECT_THAT(shownTexts(), Contains("4 bytes").Times(1));
    // The accepted files come to 3'221'225'471 + 4 bytes. Less the quota of 1'073'741'824 that is
    // 2'147'483'651 too many, shown as 2.00 GB.
    EXPECT_THAT(shownTexts(), Contains("Your account run out of available storage (over 2.00 GB )"));
    EXPECT_FALSE(isEnabled("Upload"));
    screenshot("add-files");

    // Without large.mov just the 4 bytes remain, which fit, so the button comes back.
    clickOn("remove");
    EXPECT_THAT(shownTexts(), Not(Contains("large.mov")));
    EXPECT_TRUE(isEnabled("Upload"));
    clickOn("close");
    // The controller is shared by all who ask for this account, so an estimate left behind by a
    // closed form would count against the next one.
    EXPECT_EQ(QuotasController::getInstanceByAccount(team.a.account)->estimateUsedSpace(), 0);
}

TEST_F(Uploads, QuotasComeInBytesAndAnAccountWithoutALimitNeverRunsOut) {
    constexpr double GIGABYTE = 1024.0 * 1024 * 1024;
    const auto quotas = QuotasController::getInstanceByAccount(team.a.account);
    // Three gigabytes are announced before any quota has been fetched; an unknown limit must not
    // read as an exceeded one.
    quotas->addEstimate(std::int64_t{3} << 30);
    EXPECT_FALSE(quotas->estimateFreeSpace() < 0) << "no figures yet";

    service.db().run("UPDATE accounts SET quota = ?", std::int64_t{2} << 30);
    // The row was changed directly in the database, so the controller has to ask again.
    quotas->refresh();
    settle();
    EXPECT_EQ(quotas->totalQuotas(), 2 * GIGABYTE);
    // In gigabytes: a quota of 2 less an estimate of 3 gives -1, and the space already used comes
    // off as well. Taking 1 off the estimate below leaves 2 - 2 = 0 less the used space.
    EXPECT_EQ(quotas->estimateFreeSpace(), -GIGABYTE - quotas->usedSpace());
    quotas->removeEstimate(std::int64_t{1} << 30);
    EXPECT_EQ(quotas->estimateFreeSpace(), -quotas->usedSpace());

    // A quota of 0 stands for no limit, so the free space stays positive despite the 2 gigabytes
    // still announced.
    service.db().run("UPDATE accounts SET quota = 0");
    quotas->refresh();
    settle();
    EXPECT_GT(quotas->estimateFreeSpace(), 0);
    EXPECT_EQ(QuotasController::getInstanceByAccount(team.a.account), quotas);
}

TEST_F(Uploads, RefusalsOfTheServiceAreShownAndLeaveNothingWaiting) {
    // Three bytes, one fewer than the file that follows.
    service.db().run("UPDATE accounts SET quota = 3");
    upload(fileWith("over.txt", "four"), "over.txt");
    settle();
    // The bucket turns down a file that the quota has no room for, and says why; the item stays, without its file.
    EXPECT_THAT(shownTexts(), Contains("The account does not have enough free space for this file."));
    EXPECT_THAT(shownTexts(), Not(Contains("Connection lost, please reload file.")));
    EXPECT_THAT(namesIn(project), ElementsAre("over.txt"));
    EXPECT_EQ(project->tasks.at(0)->realUploadStatus(), RealUploadStatus::NONE);
    EXPECT_EQ(count("tasks WHERE upload_status"), 0u);
    // Puts the notice away before the second half of the test.
    clickOn("OK");

    const LocalFile file = fileWith("fits.txt", "a");
    const auto withdrawn = make<StubTask>("withdrawn", project, file);
    const auto creator = TaskCreateManager::getInstance();
    // One item to be withdrawn, one with a blank name and one good one. Only the last may remain,
    // and the first two must not hold it up.
    creator->addTasks({withdrawn, make<StubTask>(" ", project, file), make<StubTask>("fits.txt", project, file)});
    creator->resume();
    // Comes after resume(), so the queue is already at work when the item is withdrawn. The two
    // rows counted at the end show that the service keeps nothing of it either.
    creator->removeTasks({withdrawn});
    removeFirst(project->tasks, withdrawn);
    settle();
    EXPECT_THAT(namesIn(project), UnorderedElementsAre("over.txt", "fits.txt"));
    EXPECT_EQ(count("tasks"), 2u);
}

TEST_F(Uploads, ACreationThatGetsNoAnswerTakesItsFileAwayAndTheQueueGoesOn) {
    const LocalFile file = fileWith("a.txt", "a");
    const auto creator = TaskCreateManager::getInstance();
    creator->addTasks({make<StubTask>("lost.txt", project, file), make<StubTask>("also lost.txt", project, file)});
    // Closed after the items are queued but before the queue starts, so their creation finds no
    // service.
    gateway.close();
    creator->resume();
    test::finishRemoteCalls();
    EXPECT_THAT(shownTexts(), Contains("Internet connection temporarily lost"));
    EXPECT_THAT(project->tasks, IsEmpty());
    // Both items are gone, not just the one whose call failed first.
    EXPECT_THAT(creator->queue(), IsEmpty());

    gateway.open();
    upload(file, "after.txt");
    settle();
    EXPECT_THAT(namesIn(project), ElementsAre("after.txt"));
    // Only after.txt is stored: the lost items were not tried again once the gateway was open.
    EXPECT_EQ(count("tasks"), 1u);
}

TEST_F(Uploads, ARefusedCopyStopsTheRunAndTheRestCanStillBeMoved) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        upload(fileWith(name, name), name);
    settle();
    const Ref<Project> other = DataBase::getProject(otherProject);
    const auto copier = CopyManager::getInstance();
    int completions = 0;
    copier->on(CopyManager::ACTION_COMPLETE, &scene(), [&] { ++completions; });
    copier->addTasks(project->tasks);
    // Each file holds its own name, 5 bytes, so 15 are used. One copy brings that to 20 and fits;
    // the copy of b.txt would need 25 and is refused, which ends the run before c.txt and without
    // a completion.
    service.db().run("UPDATE accounts SET quota = 20");
    copier->startPaste(otherProject);
    settle();
    EXPECT_THAT(namesIn(other), ElementsAre("a.txt"));
    EXPECT_EQ(completions, 0);

    // Takes up what is still queued. The refused b.txt is no longer in it and stays where it was,
    // while c.txt can go, since a move takes no further space.
    copier->startMove(otherProject);
    settle();
    EXPECT_THAT(namesIn(other), ElementsAre("a.txt", "c.txt"));
    EXPECT_THAT(namesIn(project), ElementsAre("a.txt", "b.txt"));
    EXPECT_EQ(completions, 1);
}

TEST_F(Uploads, MarksFollowWhoIsUploading) {
    // Has no local file: the marks tell of uploads by other members, not of one made here.
    const auto task = make<StubTask>("shared", project, LocalFile());
    project->tasks.push_back(task);
    TaskUploadsController::addUpload(task, team.b.id);
    // The flag turns b's mark into an active one. The mark of c stays without it, so once b is
    // gone the company has an upload but no active one.
    TaskUploadsController::addUpload(task, team.b.id, true);
    TaskUploadsController::addUpload(task, team.c.id);
    TaskUploadsController::addUnknownUpload(999, team.b.id);
    EXPECT_TRUE(project->company->hasActiveUpload());
    // Also drops b's mark for item 999, which was noted by id alone because no such task is at
    // hand.
    TaskUploadsController::removeAllUploadsFrom(team.b.id);
    EXPECT_FALSE(project->company->hasActiveUpload());
    EXPECT_TRUE(project->company->hasUpload());
    EXPECT_FALSE(TaskUploadsController::getUnknownUpload(999));
    TaskUploadsController::removeUploadFrom(task, team.c.id);
    EXPECT_FALSE(project->company->hasUpload());
}

TEST_F(Uploads, OnMacStartsWaitBehindALockerAndStillOnlyTwoRun) {
    const Platform::Scope mac("MAC");
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        upload(fileWith(name, name), name);
    ASSERT_TRUE(EventLoop::runUntil([] { return UploadManager::uploads().size() == 3; }));
    // All three are listed, yet none may start until the clock is moved on; then two start and the
    // third waits as elsewhere.
    EXPECT_THAT(UploadManager::activeUploads(), IsEmpty());
    advance(500);
    EXPECT_EQ(UploadManager::activeUploads().size(), 2u);
}

TEST_F(Uploads, OnIOSPhotosAndTheFirstAssetComeFromTheLibrary) {
    const Platform::Scope ios("IOS");
    FakePhotoLibrary library;
    openForm();
    clickOn("Select files...");
    clickOn("Images");
    // The library hands over bare bytes without a name, so the item gets a generated one, matched
    // at the end by its five digits.
    library.pickImage({1, 2, 3});
    clickOn("Upload");

    // The manager's only reference here ends with this turn, before the assets are picked, so the
    // pick must work without the caller holding it.
    EventLoop::turn([&] {
        const auto manager = make<IOSUploadManager>();
        manager->setProject(project);
        manager->pickFile();
    });
    const std::string path = fileWith("asset", "film").path();
    // Two assets are picked but just the first is taken, which together with the photo makes two
    // media rows.
    library.pickAssets({{path, "Holiday.mov", 4}, {path, "Ignored.mov", 4}});
    settle();
    EXPECT_THAT(namesIn(project), ElementsAre("Holiday.mov", testing::MatchesRegex("iPad_image[0-9]{5}\\.jpg")));
    EXPECT_EQ(count("media"), 2u);
}

} // namespace

} // namespace qb
