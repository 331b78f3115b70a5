/*
 * Checks the rows of the activity feed without the page around them: their heights, pictures,
 * texts, download button, progress bar and Cancel. Entries are made by hand and go either straight
 * into one row or into an ActivityContentShower, which sorts them by date and groups those about
 * the same target. Pictures follow the status of the task they show, while presses and finished
 * downloads come out as events on the shower. The last test runs a real download against a local
 * service process, from the press of the button to the saved file. The signed-in user is static
 * and is taken back after each test.
 */
#include "features/activity/ui/activity_content_shower.h"
#include "features/activity/ui/activity_list_renderer.h"
#include "features/activity/ui/activity_list_renderer_event.h"
#include "features/activity/ui/activity_list_renderer_item.h"
#include "features/activity/ui/activity_list_renederer_image.h"
#include "features/transfers/files_load_manager.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/icon_image.h"
#include "platform/system/platform.h"
#include "support/fake_system.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/stage_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/core/rectangle_shape.h"
#include "ui/windows/overlay_layers.h"

namespace qb {
namespace {

// The signed-in user's id and the default creator of a file; a test passes another id, such as 8,
// for a file made by somebody else.
constexpr Id SELF = 7;

class Rows : public test::StageFixture {
protected:
    void SetUp() override { UserInfo::setUser(make<User>(Value::record({{"id", SELF}, {"name", "ada"}}))); }
    void TearDown() override {
        UserInfo::setUser(nullptr);
        StageFixture::TearDown();
    }

    // Files made here share the id 4, so their entries count as being about one target unless
    // targetId is changed afterwards.
    static Ref<Task> file(std::string_view role = "owner", Id creator = SELF) {
        return make<Task>(Value::record({{"id", 4}, {"name", "cut.mov"}, {"role", role}, {"creator_id", creator}}));
    }

    // Dated 14:05 on 28 December 2026, months counting from zero. Type, target and date are equal
    // for the same task, which lets the shower put such entries into one row.
    static Ref<ActivityItem> entry(const Ref<Task>& task, std::string_view type = ActivityItem::TASK,
                                   std::string_view dateType = ActivityItem::TIME) {
        const auto item = make<ActivityItem>();
        item->type = type;
        item->task = task;
        item->targetType = DataType::TASK;
        item->targetId = task ? task->id : 0;
        item->title = "New file: cut.mov (Project: Spot)";
        item->created = Date::local(2026, 11, 28, 14, 5).time();
        item->dateType = dateType;
        return item;
    }

    // The height comes from the row itself, worked out from its group when it is built; setSize
    // hands it back unchanged and only gives the width.
    static Ref<ActivityListRenderer>
    row(ActivityItems group, ActivityListRenderer::Filling filling = ActivityListRenderer::Filling::AT_ONCE) {
        const auto shown = add<ActivityListRenderer>(std::move(group), filling);
        shown->setSize(600, shown->height());
        return shown;
    }

    // Works only while the picture is an icon; a row that shows a loaded preview holds a different
    // kind of image.
    static const Icon& iconOf(const Ref<ActivityListRenedererImage>& picture) {
        return picture->image().as<IconImage>()->icon();
    }
};

// An entry takes 50, the download button another 50 where it is shown, and a row is at least 100
// high. Three entries on LNX give 150 + 50 = 200; on IOS the button is hidden, so three give 150,
// and one is raised from 50 to 100.
TEST_F(Rows, HeightsAndTheDownloadButtonFollowTheGroupAndTheDevice) {
    const Ref<Task> task = file();
    // Repeats one and the same entry, since the height depends on the number of entries.
    const auto group = [&](std::size_t size) { return ActivityItems(size, entry(task)); };
    struct Case {
        std::string_view system;
        std::size_t entries;
        double height;
        bool button;
    };
    for (const Case& c : {Case{"LNX", 1, 100, true}, Case{"LNX", 2, 150, true}, Case{"LNX", 3, 200, true},
                          Case{"IOS", 1, 100, false}, Case{"IOS", 2, 100, false}, Case{"IOS", 3, 150, false}}) {
        const Platform::Scope system{std::string(c.system)};
        const Ref<ActivityListRenderer> shown = row(group(c.entries));
        EXPECT_EQ(shown->height(), c.height) << c.system << " " << c.entries;
        // A row that waits to be filled is as tall already.
        const Ref<ActivityListRenderer> waiting = row(group(c.entries), ActivityListRenderer::Filling::WHEN_SHOWN);
        EXPECT_FALSE(waiting->filled());
        EXPECT_EQ(waiting->height(), c.height) << c.system << " " << c.entries;
        // On IOS the button exists but is hidden, so the pointer is checked apart from the
        // visibility.
        ASSERT_TRUE(shown->downloadButton());
        EXPECT_EQ(shown->downloadButton()->visible(), c.button);
        if (c.entries == 1) {
            // Just under the single block, which ends at 50.
            EXPECT_EQ(shown->downloadButton()->y(), 51);
        }
    }

    // The button depends on the first entry being a file rather than a comment, and on a role
    // above viewer.
    EXPECT_FALSE(row({entry(task, ActivityItem::COMMENT), entry(task)})->downloadButton());
    EXPECT_FALSE(row({entry(file("viewer"))})->downloadButton());
    const Ref<Task> downloading = file();
    // Set before the row is built, so the row starts with the bar and makes no button. A download
    // that starts later hides an existing button instead.
    downloading->setHasActiveDownload(true);
    const Ref<ActivityListRenderer> busy = row({entry(downloading)});
    EXPECT_FALSE(busy->downloadButton());
    EXPECT_TRUE(busy->blocks().front()->downloadBar());
    // The first block holds the bar in the button's room: as high as the row in which the download started.
    const ActivityItems three(3, entry(downloading));
    EXPECT_EQ(row(three, ActivityListRenderer::Filling::WHEN_SHOWN)->height(), 200);
    EXPECT_EQ(row(three)->height(), 200);
}

// Rows out of view are placed but not filled, so their heights must be known in advance: if
// filling changed a height, the rows below would jump while scrolling.
TEST_F(Rows, ALongFeedFillsTheRowsAsTheyComeIntoView) {
    constexpr int FILES = 40;
    ActivityItems entries;
    for (int index = 0; index < FILES; ++index) {
        // Different ids give each file a row of its own, and the viewer role leaves out the
        // download button, so the rows all have the minimum height.
        const auto item = entry(make<Task>(Value::record({{"id", 100 + index}, {"role", "viewer"}})));
        item->title = "New file: take " + std::to_string(index) + ".mov";
        // Falls from 40 to 1, so that sorting by newest first keeps the order of the index: take 0
        // at the top, take 39 at the bottom.
        item->created = double(FILES - index);
        entries.push_back(item);
    }
    const auto list = add<ActivityContentShower>();
    list->setSize(600, 400);
    list->addItems(entries);
    const std::vector<Ref<ActivityListRenderer>> rows = list->rows();
    ASSERT_EQ(rows.size(), std::size_t(FILES));
    EXPECT_TRUE(rows.front()->filled());
    EXPECT_FALSE(rows.back()->filled());
    // Rows are stacked one unit apart, so the last of 40 lies 39 steps below the first although it
    // is still empty.
    EXPECT_EQ(rows.back()->y(), rows.front()->y() + (FILES - 1) * (ActivityListRenderer::MIN_HEIGHT + 1));
    const auto shown = [](const std::string& text) { return testing::Contains(text); };
    EXPECT_THAT(shownTexts(), shown("New file: take 0.mov"));
    EXPECT_THAT(shownTexts(), testing::Not(shown("New file: take 39.mov")));

    // A notch of the wheel moves the list by one step, whatever its size.
    for (int notch = 0; notch < FILES * 10; ++notch)
        wheel({300, 200}, -1);
    // Lets some frames pass so that the rows now in view can be filled.
    frames(10);
    ASSERT_TRUE(rows.back()->filled());
    EXPECT_THAT(shownTexts(), shown("New file: take 39.mov"));
    // Being filled is not enough, the last row must really have been scrolled into the list. Both
    // bounds are taken against the stage, which makes them comparable.
    EXPECT_TRUE(list->getBounds(nullptr).contains(rows.back()->getBounds(nullptr).center()));
}

TEST_F(Rows, TheFilesPictureFollowsItsUploadAndConversion) {
    const Ref<Task> task = file();
    task->setRealUploadStatus(RealUploadStatus::WAITING);
    const Ref<ActivityListRenderer> shown = row({entry(task)});
    // Refers to the row's own member, so it stays valid for as long as shown holds the row.
    const Ref<ActivityListRenedererImage>& picture = shown->image();
    EXPECT_EQ(iconOf(picture).name, IconAssets::UPLOAD_QUEUE_TASK_ICON.name);
    EXPECT_EQ(picture->progressText(), "");

    task->setRealUploadStatus(RealUploadStatus::UPLOADING);
    // The percentage belongs to the upload: a waiting file had an empty text above, and 37 gives
    // 37% here.
    task->setProgress(37);
    EXPECT_EQ(iconOf(picture).name, IconAssets::UPLOAD_TASK_ICON.name);
    EXPECT_EQ(picture->progressText(), "37%");
    task->setRealUploadStatus(RealUploadStatus::AWAITING_CONVERSION);
    // Waiting for conversion is also a queue, but it is told by its own sign over the blank icon,
    // not by the icon of the upload queue.
    EXPECT_TRUE(picture->showsInQueue());
    EXPECT_EQ(iconOf(picture).name, IconAssets::BLANK_TASK_ICON.name);
    task->setRealUploadStatus(RealUploadStatus::CONVERTING);
    EXPECT_TRUE(picture->showsEncoding());

    // A comment's picture was taken when it was built.
    const Ref<ActivityListRenderer> comment = row({entry(task, ActivityItem::COMMENT)});
    task->setRealUploadStatus(RealUploadStatus::NONE);
    // Built while the file was converting, the comment's picture still says so after the status
    // went back to NONE, whereas the file's own row has moved on.
    EXPECT_TRUE(comment->image()->showsEncoding());
    EXPECT_FALSE(picture->showsEncoding());

    // A removed row no longer follows its file.
    shown->remove();
    task->setRealUploadStatus(RealUploadStatus::WAITING);
    // WAITING gave the upload queue icon at the start of this test; that the blank one stays shows
    // that the removed row no longer listens.
    EXPECT_EQ(iconOf(picture).name, IconAssets::BLANK_TASK_ICON.name);
}

// Cancel goes to the one who can stop the transfer: an upload offers it to the file's creator
// alone, a download to the user who runs it, even if user 8 made the file. Where Cancel is shown
// the title loses its opening "New file: ", which makes room for the button.
TEST_F(Rows, TextBlocksShowTheTimeTheTitleAndCancelForOwnTransfers) {
    struct Case {
        Id creator;
        std::string_view dateType;
        std::string time;
        std::string title;
        bool cancel;
    };
    for (const Case& c : {Case{SELF, ActivityItem::TIME, "2:05pm:", "New file: cut.mov (Project: Spot)", false},
                          Case{SELF, ActivityItem::DATE, "12/28/26 :", "New file: cut.mov (Project: Spot)", false},
                          Case{8, ActivityItem::UPLOADING, "Uploading:", "New file: cut.mov (Project: Spot)", false},
                          Case{SELF, ActivityItem::UPLOADING, "Uploading:", "cut.mov (Project: Spot)", true},
                          Case{8, ActivityItem::DOWNLOADING, "", "cut.mov (Project: Spot)", true}}) {
        const auto block =
            add<ActivityListRendererItem>(entry(file("owner", c.creator), ActivityItem::TASK, c.dateType));
        EXPECT_EQ(block->timeText(), c.time);
        EXPECT_EQ(block->titleText(), c.title);
        EXPECT_EQ(bool(block->cancelButton()), c.cancel) << c.dateType;
        EXPECT_EQ(bool(block->downloadBar()), c.dateType == ActivityItem::DOWNLOADING);
        // Sizes the block first, because the places of Cancel and the divider are compared next.
        block->setSize(600, 50);
        if (const Ref<Button>& cancel = block->cancelButton()) {
            const double lineY = block->divider()->y();
            // Measured against the block, the same space in which the divider's y is given.
            const Rect button = cancel->getBounds(block.get());
            const bool crosses = lineY > button.y && lineY < button.bottom();
            EXPECT_FALSE(crosses && block->divider()->visible()) << "no line through Cancel";
        }
    }
}

TEST_F(Rows, ADownloadBarAnnouncesTheEndAndCancelAsksThePage) {
    const Ref<Task> task = file();
    // A progress of 1 is a complete download, so the end is announced as soon as the row is built.
    // The listeners must therefore be in place before addItems.
    task->setActiveDownloadProgress(1);
    const Ref<ActivityItem> item = entry(task, ActivityItem::TASK, ActivityItem::DOWNLOADING);
    const auto list = add<ActivityContentShower>();
    std::vector<std::string> heard;
    list->on(ActivityListRendererEvent::ACTIVITY_PROGRESS_FINISHED, list.get(),
             [&](const Ref<ActivityItem>& about) { heard.push_back("finished " + about->title); });
    list->on(ActivityListRendererEvent::ACTIVITY_ITEM_CANCEL, list.get(),
             [&](const Ref<ActivityItem>& about) { heard.push_back("cancel " + about->title); });
    list->setSize(600, 400);
    list->addItems({item});
    ASSERT_EQ(list->rows().size(), 1u);
    const Ref<ActivityListRendererItem> block = list->rows().front()->blocks().front();
    EXPECT_EQ(heard, (std::vector<std::string>{"finished " + item->title}));

    // The press is passed on as an event and the block leaves the download alone; its owner then
    // calls setShowDownloadProgress(false), which removes the bar and resets the task's progress
    // to 0.
    click(block->cancelButton());
    EXPECT_EQ(heard.back(), "cancel " + item->title);
    block->setShowDownloadProgress(false);
    EXPECT_EQ(task->activeDownloadProgress(), 0);
    EXPECT_FALSE(block->downloadBar());
}

// Each entry's Cancel lies inside its own block and takes its whole face, whichever entry of the row it belongs to.
TEST_F(Rows, CancelInARowOfSeveralTransfersPressesItsOwnEntryAlone) {
    const Ref<Task> task = file();
    task->setHasActiveDownload(true);
    const ActivityItems group{entry(task, ActivityItem::TASK, ActivityItem::DOWNLOADING),
                              entry(task, ActivityItem::TASK, ActivityItem::DOWNLOADING),
                              entry(task, ActivityItem::TASK, ActivityItem::DOWNLOADING)};
    // Different titles tell the three entries apart in the recorded events, since they share one
    // task.
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->title = "New file: take " + std::to_string(i) + ".mov";
    const auto list = add<ActivityContentShower>();
    std::vector<std::string> heard;
    list->on(ActivityListRendererEvent::ACTIVITY_ITEM_CANCEL, list.get(),
             [&](const Ref<ActivityItem>& about) { heard.push_back("cancel " + about->title); });
    // Listens for presses on a block as well, so that a press on Cancel that also reached a block
    // would show up in the list.
    list->on(ActivityListRendererEvent::ACTIVITY_ITEM_DOWN, list.get(),
             [&](const Ref<ActivityItem>& about) { heard.push_back("down " + about->title); });
    // High enough for both rows to lie in view, so the buttons can be pressed without scrolling.
    list->setSize(600, 700);
    // An older entry about another file makes the row that follows.
    const Ref<ActivityItem> older = entry(file("owner", 8));
    // Another target keeps this entry out of the first row, and a minute less, 14:04, sorts it
    // below.
    older->targetId = 5;
    older->created -= 60'000;
    list->addItems({group[0], group[1], group[2], older});
    ASSERT_EQ(list->rows().size(), 2u);
    const Ref<ActivityListRenderer> shown = list->rows().front();
    const auto& blocks = shown->blocks();
    ASSERT_EQ(blocks.size(), group.size());
    // Positions are read next, so the layout has to be up to date.
    stage().updateLayout();
    const Rect rowBounds = shown->getBounds(nullptr);
    const Rect nextRow = list->rows().back()->getBounds(nullptr);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Ref<Button>& cancel = blocks[i]->cancelButton();
        ASSERT_TRUE(cancel);
        const Rect button = cancel->getBounds(nullptr);
        const Rect own = blocks[i]->getBounds(nullptr);
        // Bounds of blocks and buttons are all taken against the stage. Cancel must stay within
        // its block, the block's row must hold it, and the row must end before the next one
        // begins.
        EXPECT_TRUE(own.y <= button.y && button.bottom() <= own.bottom()) << "Cancel " << i << " within its block";
        EXPECT_LE(button.bottom(), rowBounds.bottom());
        EXPECT_LE(rowBounds.bottom(), nextRow.y);
        for (const Ref<ActivityListRendererItem>& other : blocks) {
            if (other != blocks[i]) {
                EXPECT_FALSE(other->getBounds(nullptr).intersects(button)) << "a block over Cancel " << i;
            }
        }
        // The lower half of Cancel is where the next block used to take the press.
        for (const double share : {0.25, 0.75}) {
            // Cleared before each press, so the exact comparison proves that one press gave one
            // event, for this entry and no other.
            heard.clear();
            click(Spot(button.x + button.width / 2, button.y + button.height * share));
            EXPECT_EQ(heard, (std::vector<std::string>{"cancel " + group[i]->title})) << i << " at " << share;
        }
    }
}

// A download started from a row of the dated feed: its first block holds the bar in the room of the button that it
// hides, so that the row keeps its height and the block below stays clear of the bar; the end gives the room back.
TEST_F(Rows, ADownloadStartedInARowKeepsItsBarWithinTheFirstBlock) {
    // The busy cursor shows over the requests.
    const OverlayLayers layers{stage()};
    // Declared before the things that use it, so it is destroyed after them, at the end of the
    // test.
    test::ServiceProcess service;
    const test::Team team = service.addTeam();
    test::TemporaryFolder folder;
    const test::TestFile shared = service.addFile(team.project, team.a, test::makeImage(folder / "cut.png", 64, 48));
    test::signInHere(service, team.a);
    test::FakeFileDialogs dialogs;
    // Carries the id that the service gave the file, because the requests behind the button ask
    // for it by that id.
    const Ref<Task> task = make<Task>(Value::record({{"id", shared.task}, {"name", "cut.png"}, {"role", "owner"}}));
    // The file entry comes first, which gives the row its button; the comment supplies the second
    // block that the bar must not cover.
    const Ref<ActivityListRenderer> shown = row({entry(task), entry(task, ActivityItem::COMMENT)});
    const double height = shown->height();
    const auto& blocks = shown->blocks();
    // Where the first block ends and the second begins, by their own sizes: what a block holds may reach past them.
    const auto placesOf = [&] {
        // Brings the layout up to date at each call, so the same helper serves before, during and
        // after the download.
        stage().updateLayout();
        return std::vector<double>{blocks[0]->getBounds(nullptr).y + blocks[0]->height(),
                                   blocks[1]->getBounds(nullptr).y};
    };
    EXPECT_EQ(placesOf(), (std::vector<double>{50, 50}));

    click(shown->downloadButton());
    // The dialog opens after the service has answered, so the calls are finished before it is
    // looked for.
    test::finishRemoteCalls();
    ASSERT_TRUE(dialogs.isOpen());
    dialogs.choose({LocalFile(folder / "saved.png")});
    const Ref<DownloadBar> bar = blocks.front()->downloadBar();
    ASSERT_TRUE(bar);
    stage().updateLayout();
    // The bounds take in everything the bar draws, so its lowest edge is compared, not merely its
    // place.
    const Rect drawn = bar->getBounds(nullptr);
    EXPECT_LE(drawn.bottom(), placesOf()[0]) << "the bar within its block";
    EXPECT_LE(drawn.bottom(), placesOf()[1]) << "the next block clear of the bar";
    EXPECT_TRUE(blocks[0]->divider()->visible());
    EXPECT_FALSE(shown->downloadButton()->visible());
    // Room moves from the hidden button to the first block and the second block shifts down; the
    // row does not grow, so the rows below it would stay put.
    EXPECT_EQ(shown->height(), height);
    EXPECT_LE(blocks[1]->getBounds(nullptr).bottom(), height) << "the blocks in the row";
    screenshot("activity_row_downloading");

    // The queue starts a download a moment after it takes it.
    advance(1000);
    // The transfer runs through the real event loop. Without the time advanced before, the
    // condition could already hold because the download had not begun.
    ASSERT_TRUE(EventLoop::runUntil([] { return !FilesLoadManager::isHasActiveDownload(); }));
    finishTweens();
    EXPECT_FALSE(blocks.front()->downloadBar());
    EXPECT_TRUE(shown->downloadButton()->visible());
    EXPECT_EQ(placesOf(), (std::vector<double>{50, 50}));
    EXPECT_EQ(shown->height(), height);
    // Closes the connection while the service process is still running, as that ends with the
    // locals of this test.
    ServiceManager::closeService(Services::AMF);
}

} // namespace
} // namespace qb
