/*
 * Runs the import forms for Dropbox and Box against a real service process whose stores are plain
 * folders on disk. The fixture writes those folders, links both stores to the user and signs in;
 * the tests then fetch a listing, hand it to a form and work its rows by events or clicks. Answers
 * arrive through the event loop, so a test calls settle before it reads what a remote call brings.
 * Results are read from the form, from the client's DataBase or straight from the service's
 * tables.
 */
#include "base/event_loop.h"
#include "base/lists.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/navigator/cloud/box_add_form.h"
#include "features/navigator/cloud/box_list_renderer.h"
#include "features/navigator/cloud/dropbox_add_form.h"
#include "features/navigator/cloud/dropbox_get_size_util.h"
#include "features/navigator/cloud/dropbox_list_renderer.h"
#include "features/navigator/place_add_windows.h"
#include "features/transfers/quotas_controller.h"
#include "model/cloud/box_object.h"
#include "model/cloud/dropbox_object.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "service/store/database.h"
#include "support/fake_system.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/lists/list.h"
#include "ui/core/text_field.h"
#include "ui/windows/window_manager.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Dropbox holds "Dailies" with a file and a subfolder, "Stills" with one file, and a loose file; Box the same.
std::vector<std::string> cloudArguments(const test::TemporaryFolder& folder) {
    namespace fs = std::filesystem;
    // The lengths of these texts are the sizes that the tests add up: take.txt 5, more.txt 7,
    // frame.txt 3 and notes.txt 2 bytes, 17 in all. A changed text changes the expected sums and
    // the over-quota message.
    for (const char* store : {"dropbox", "box"}) {
        const std::string root = folder / store;
        fs::create_directories(root + "/Dailies/Extra");
        fs::create_directories(root + "/Stills");
        test::writeFile(root + "/Dailies/take.txt", "12345");
        test::writeFile(root + "/Dailies/Extra/more.txt", "1234567");
        test::writeFile(root + "/Stills/frame.txt", "123");
        test::writeFile(root + "/notes.txt", "12");
    }
    return {"--dropbox", folder / "dropbox", "--box", folder / "box"};
}

/// Ann, signed in to the real service, with both stores granted.
class CloudImport : public test::UiFixture {
protected:
    // The links are in the service's table before the sign-in, so what the client loads then can
    // already reflect them. settle has to run before getCompany, because the workspace reaches the
    // DataBase with the service's answers.
    CloudImport() {
        for (const char* store : {"dropbox", "box"})
            service.db().run("INSERT INTO cloud_links (user_id, store) VALUES (?, ?)", team.a.id, store);
        test::signInHere(service, team.a);
        settle();
        studio = DataBase::getCompany(team.company);
    }

    // These are static and outlive the fixture, so each is reset here, or the next test in the
    // process would start with this one's measurements, quotas, connection and places. The base
    // class comes last, after the parts built on top of it.
    void TearDown() override {
        DropboxGetSizeUtil::killAll();
        QuotasController::reset();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() { test::finishRemoteCalls(); }

    // Asks the service for a folder and waits for the answer. The callback writes into a local by
    // reference, so settle must finish the call before the return; without it the result would be
    // empty and the late answer would write to a variable that is gone.
    static Value listing(const char* method, const std::string& path) {
        Value data;
        amfService().addRequest(
            method, [&](const AMFResult& answer) { data = answer.data; }, {}, path);
        settle();
        return data;
    }

    // Works for both stores, since either row type holds its entry in dropboxObj. The entry that
    // leads to the parent folder is written as "..", whatever its own name is.
    template <class Row> static std::vector<std::string> namesIn(const CloudImportForm& form) {
        return mapped(form.fileList()->items(), [](const List::Row& row) {
            const auto& entry = row.as<Row>()->dropboxObj;
            return entry->is_upLevel_item ? std::string("..") : entry->name;
        });
    }

    // Compares the entry's own name, not the ".." of namesIn, so the row to the parent is not to
    // be looked up that way. A missing name throws, which ends the test with the name in the
    // message instead of a null reference.
    template <class Row> static Ref<Row> rowNamed(const CloudImportForm& form, const std::string& name) {
        for (const List::Row& row : form.fileList()->items())
            if (row.as<Row>()->dropboxObj->name == name)
                return row.as<Row>();
        throw std::runtime_error("no row " + name);
    }

    // The order of these members matters. The service takes its arguments from clouds and team is
    // made through service, so each must be built after the one it uses; in the reverse order of
    // destruction the service is gone before its folders are removed.
    test::TemporaryFolder clouds;
    test::TemporaryProfile profile;
    test::ServiceProcess service{cloudArguments(clouds)};
    test::Team team = service.addTeam();
    Ref<Company> studio;
};

TEST_F(CloudImport, DropboxFoldersAreWalkedDownAndBackAlongTheirParents) {
    const auto form = add<DropboxAddForm>();
    form->setCompany(studio);
    // The Dropbox form takes the "folderContents" part of the answer, while the Box form further
    // down takes the whole answer.
    form->setFolderContents(make<DropboxObject>(listing(AMFServiceMethod::GET_DROPBOX, "/")["folderContents"]));
    EXPECT_THAT(namesIn<DropboxListRenderer>(*form), ElementsAre("Dailies", "Stills", "notes.txt"));

    const Ref<DropboxListRenderer> dailies = rowNamed<DropboxListRenderer>(*form, "Dailies");
    // The event is sent from the row with its entry, and the form answers by asking for that
    // folder; the new rows are there after settle.
    dailies->dispatchEvent(EventType::GET_DROPBOX_FOLDER, dailies->dropboxObj);
    settle();
    EXPECT_THAT(namesIn<DropboxListRenderer>(*form), ElementsAre("..", "Extra", "take.txt"));
    const Ref<DropboxListRenderer> extra = rowNamed<DropboxListRenderer>(*form, "Extra");
    extra->dispatchEvent(EventType::GET_DROPBOX_FOLDER, extra->dropboxObj);
    settle();
    EXPECT_THAT(namesIn<DropboxListRenderer>(*form), ElementsAre("..", "more.txt"));

    // Two steps up from Extra: first back to Dailies, then to the top, where no ".." row is left.
    // No settle follows a step, so the parent's listing must be there at once and not wait for the
    // service.
    for (const auto& expected : {std::vector<std::string>{"..", "Extra", "take.txt"},
                                 std::vector<std::string>{"Dailies", "Stills", "notes.txt"}}) {
        const auto up = form->fileList()->items().front().as<DropboxListRenderer>();
        up->dispatchEvent(EventType::GET_DROPBOX_PARENT_FOLDER, up->dropboxObj);
        EXPECT_EQ(namesIn<DropboxListRenderer>(*form), expected);
    }
}

// A double click on a folder opens it once, and on ".." goes up once, however soon the new listing comes: the rest of
// it opens, leaves or ticks nothing of what takes the place of the row.
TEST_F(CloudImport, ADoubleClickOnAFolderRowStepsOneLevel) {
    const auto form = add<DropboxAddForm>();
    form->setSize(CloudImportForm::DEFAULT_WIDTH, CloudImportForm::DEFAULT_HEIGHT);
    form->setCompany(studio);
    form->setFolderContents(make<DropboxObject>(listing(AMFServiceMethod::GET_DROPBOX, "/")["folderContents"]));
    frames();
    // Dailies is the first row, and once it is opened ".." takes its place under the same spot.
    // That makes the spot a test of both directions.
    const Point spot = rowNamed<DropboxListRenderer>(*form, "Dailies")->getBounds(nullptr).center();
    click(spot);
    settle();
    frames();
    ASSERT_THAT(namesIn<DropboxListRenderer>(*form), ElementsAre("..", "Extra", "take.txt"));
    // This click comes too soon after the first to count as a new one, so it must not act on the
    // ".." that now lies under it.
    click(spot);
    settle();
    EXPECT_THAT(namesIn<DropboxListRenderer>(*form), ElementsAre("..", "Extra", "take.txt")) << "\"..\" lies there";

    // Lets enough time pass for the next press to begin a double click of its own. Its first half
    // goes up to the top folder, and its second half falls where Dailies lies again, which must
    // stay closed.
    advance(1000);
    doubleClick(spot);
    settle();
    EXPECT_THAT(namesIn<DropboxListRenderer>(*form), ElementsAre("Dailies", "Stills", "notes.txt"));
}

TEST_F(CloudImport, TheDropboxSelectionIsMeasuredAndHeldAgainstTheFreeStorage) {
    service.db().run("UPDATE accounts SET quota = 10 WHERE id = ?", team.a.account);
    const auto form = add<DropboxAddForm>();
    form->setCompany(studio);
    form->setFolderContents(make<DropboxObject>(listing(AMFServiceMethod::GET_DROPBOX, "/")["folderContents"]));
    settle();
    EXPECT_TRUE(find("Upload")->closest<Button>()->enabled());

    // Flips the row's selection and sends the event that reports it to the form, then waits, since
    // the size of a folder is known only after its remote calls are done.
    const auto tick = [&](const std::string& name) {
        const auto row = rowNamed<DropboxListRenderer>(*form, name);
        row->setSelected(!row->selected());
        row->dispatchEvent(EventType::DROPBOX_FOLDER_SELECTED, row->dropboxObj);
        settle();
    };
    // Without subfolders Dailies counts just take.txt, 5 bytes; notes.txt makes it 7, still within
    // the quota of 10.
    tick("Dailies");
    EXPECT_EQ(form->selectedItemsSize(), 5);
    tick("notes.txt");
    EXPECT_EQ(form->selectedItemsSize(), 7);
    EXPECT_TRUE(find("Upload")->closest<Button>()->enabled());

    // Read straight after the click, with no settle between, the size is still 7. By the end of
    // the next tick more.txt counts as well: 5 + 7 + 2 + 3 = 17, which is 7 over the quota and
    // gives the "over 7 bytes" of the message.
    clickOn("Add files in subfolders");
    EXPECT_EQ(form->selectedItemsSize(), 7);
    tick("Stills");
    EXPECT_EQ(form->selectedItemsSize(), 17);
    EXPECT_FALSE(find("Upload")->closest<Button>()->enabled());
    EXPECT_THAT(shownTexts(),
                testing::Contains(HasSubstr("Your account run out of available storage (over 7 bytes )")));
}

// The longest amounts no longer run under "Select all": the text takes a second line in the room left of it.
TEST_F(CloudImport, ALongOverQuotaTextStaysClearOfSelectAll) {
    // With frame.txt the folder holds 999,003 bytes. Less the quota of 10 that is 998,993, and
    // divided by 1024 it gives the 975.58 kb looked for below.
    test::writeFile(clouds / "dropbox/Stills/reel.bin", std::string(999'000, 'x'));
    service.db().run("UPDATE accounts SET quota = 10 WHERE id = ?", team.a.account);
    const auto form = add<DropboxAddForm>();
    form->setCompany(studio);
    form->setFolderContents(make<DropboxObject>(listing(AMFServiceMethod::GET_DROPBOX, "/")["folderContents"]));
    settle();
    const auto stills = rowNamed<DropboxListRenderer>(*form, "Stills");
    stills->setSelected(true);
    stills->dispatchEvent(EventType::DROPBOX_FOLDER_SELECTED, stills->dropboxObj);
    settle();

    const Ref<DisplayObject> text = find("Your account run out of available storage (over 975.58 kb )");
    const Rect shown = text->getBounds(nullptr);
    // Compared with the parent of the caption, so that the whole control is kept clear and not
    // just its words.
    EXPECT_FALSE(shown.intersects(find("Select all")->parent()->getBounds(nullptr)));
    EXPECT_GT(shown.height, find("Select all")->getBounds(nullptr).height) << "on two lines";
    EXPECT_LE(shown.bottom(), form->fileList()->getBounds(nullptr).y);
}

TEST_F(CloudImport, BoxRowsKeepTheAnswersOrderAndUploadNeedsATick) {
    const auto form = add<BoxAddForm>();
    form->setCompany(studio);
    form->setFolderContents(make<BoxObject>(listing(AMFServiceMethod::GET_BOX, "/")));
    EXPECT_THAT(namesIn<BoxListRenderer>(*form), ElementsAre("Dailies", "Stills", "notes.txt"));
    // With nothing ticked the Box form refuses the upload, whereas the Dropbox form above has its
    // button enabled before the first tick.
    EXPECT_FALSE(find("Upload")->closest<Button>()->enabled());

    clickOn("Select all");
    EXPECT_TRUE(find("Upload")->closest<Button>()->enabled());

    const auto stills = rowNamed<BoxListRenderer>(*form, "Stills");
    stills->dispatchEvent(EventType::GET_BOX_FOLDER, stills->dropboxObj);
    // Checked before settle, while the answer is still on its way; the text belongs to the waiting
    // time.
    EXPECT_THAT(shownTexts(), testing::Contains("Connecting to your BOX account..."));
    settle();
    EXPECT_THAT(namesIn<BoxListRenderer>(*form), ElementsAre("..", "frame.txt"));
    // Entering a folder drops what was ticked in the one above, so the button is off again until
    // something here is chosen.
    EXPECT_FALSE(find("Upload")->closest<Button>()->enabled());
    clickOn("Select all");
    EXPECT_TRUE(find("Upload")->closest<Button>()->enabled());
}

// The importer made the project himself: it comes into his workspace without the mark of another member's news.
TEST_F(CloudImport, AProjectImportedFromEitherStoreIsNoNewsToTheImporter) {
    const auto dropbox = add<DropboxAddForm>();
    dropbox->setCompany(studio);
    dropbox->setFolderContents(make<DropboxObject>(listing(AMFServiceMethod::GET_DROPBOX, "/")["folderContents"]));
    settle();
    const auto stills = rowNamed<DropboxListRenderer>(*dropbox, "Stills");
    stills->setSelected(true);
    stills->dispatchEvent(EventType::DROPBOX_FOLDER_SELECTED, stills->dropboxObj);
    settle();
    clickOn("Upload");
    settle();
    // Clears away whatever windows the first upload opened, so that they do not lie over the Box
    // form.
    WindowManager::removeAllWindows();

    const auto box = add<BoxAddForm>();
    box->setCompany(studio);
    box->setFolderContents(make<BoxObject>(listing(AMFServiceMethod::GET_BOX, "/")));
    const auto dailies = rowNamed<BoxListRenderer>(*box, "Dailies");
    dailies->setSelected(true);
    dailies->dispatchEvent(EventType::BOX_FOLDER_SELECTED, dailies->dropboxObj);
    clickOn("Upload");
    settle();

    // Each store delivers a different folder, Stills from Dropbox and Dailies from Box, so the
    // project's name in a failure tells which import went wrong.
    for (const char* name : {"Stills", "Dailies"}) {
        const auto imported = std::ranges::find_if(
            studio->projects, [&](const Ref<Project>& project) { return project->name() == name; });
        ASSERT_NE(imported, studio->projects.end()) << name;
        EXPECT_FALSE((*imported)->isNew()) << name;
        // A project without files would pass the checks for news, so this makes sure that the
        // import brought something.
        EXPECT_FALSE((*imported)->tasks.empty()) << name;
    }
    EXPECT_FALSE(studio->isNew());
}

// Without "Add files in subfolders" a ticked folder gives only its own files; no project is made.
TEST_F(CloudImport, ABoxUploadInAddFilesModeFillsTheGivenProject) {
    const Ref<Project> launch = DataBase::getProject(team.project);
    const auto form = add<BoxAddForm>();
    form->setCompany(studio);
    form->setProject(launch);
    form->setIsAddFiles(true);
    form->setFolderContents(make<BoxObject>(listing(AMFServiceMethod::GET_BOX, "/")));
    clickOn("Select all");
    clickOn("Upload");
    settle();
    std::vector<std::string> names = mapped(launch->tasks, [](const Ref<Task>& task) { return task->name(); });
    // The order in which the files are created is no part of the test, so the names are sorted
    // before they are compared. more.txt is absent because it lies in a subfolder of Dailies.
    std::ranges::sort(names);
    EXPECT_THAT(names, ElementsAre("frame.txt", "notes.txt", "take.txt"));
    // The one project is the team's own, which existed before the upload.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM items WHERE kind = 'project'"), 1);
}

// Adding files to a project kept in a store lists the store's top folder first, and its upload ends the window.
TEST_F(CloudImport, AddingFilesToAStoredProjectOpensItsImportOnTheTopFolder) {
    for (const FolderType type : {FolderType::DROPBOX, FolderType::BOX}) {
        const Ref<Project> launch = DataBase::getProject(team.project);
        // getProject hands out the client's shared object, so the type set here is what
        // addCloudFiles sees, and each pass overwrites that of the pass before.
        launch->folder_type = type;
        bool added = false;
        const Ref<DataContainer> form = PlaceAddWindows::addCloudFiles(launch, [&added] { added = true; });
        ASSERT_TRUE(form);
        settle();
        ASSERT_EQ(WindowManager::windows().size(), 1u);
        EXPECT_THAT(shownTexts(), testing::Contains("Dailies"));
        // Cancel closes the window without the callback, so added stays false.
        clickOn("Cancel");
        EXPECT_TRUE(WindowManager::windows().empty());
        EXPECT_FALSE(added);
    }
    const Ref<Project> plain = DataBase::getProject(team.project);
    // A project that is kept in neither store has nothing to import from: no form is made, and the
    // empty callback is never needed.
    plain->folder_type = FolderType::QUILLBROOK;
    EXPECT_FALSE(PlaceAddWindows::addCloudFiles(plain, {}));
}

} // namespace
} // namespace qb
