/*
 * Drives the browser's thumbnails, and the grid, panel and form around them, with simulated input
 * and model changes on a fixture scene. Most cases take a thumbnail from one helper, which fills
 * it from a place and counts its click events in a counter of the fixture; a case zeroes that
 * counter before the gesture it measures. Upload and download states are set on the task, so the
 * checks also cover how a thumbnail follows its data. Cases that make several thumbnails at one
 * spot take the old one off first, because clicks and lookups by text go by what is on the scene.
 */
#include "features/files/browser/action_panel.h"
#include "features/files/browser/clear_tag_form.h"
#include "features/files/browser/gallery_place.h"
#include "features/files/browser/thumb_button.h"
#include "features/files/browser/thumbs_grid.h"
#include "model/places/account.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/system/local_file.h"
#include "platform/text/plain_text_field.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

class Thumbnails : public test::UiFixture {
protected:
    // The listener counts into the fixture's counter, so thumbnails made in one test share it. A
    // null item gives an empty label.
    Ref<ThumbButton> thumbFor(const Ref<Place>& item) {
        const auto thumb = addAt<ThumbButton>({100, 100}, "", 127, 98);
        thumb->setData(item);
        thumb->setLabel(item ? item->name() : "");
        thumb->on(ThumbButton::THUMB_CLICK_EVENT, thumb.get(), [this] { ++taps; });
        return thumb;
    }

    // Each file has the same id and name and differs only in its role, which decides about
    // renaming. Tests look the thumbnail's name up as "cut.mp4", so a change here must be made
    // there too.
    static Ref<Task> file(const char* role = "owner") {
        return make<Task>(Value::record({{"id", 7}, {"name", "cut.mp4"}, {"role", role}}));
    }

    int taps = 0;
};

TEST_F(Thumbnails, AReleaseCountsAsATapUnlessThePointerMovedThirty) {
    const auto thumb = thumbFor(file());
    const Point middle = thumb->getBounds(nullptr).center();
    // The limit holds for each axis by itself: {29, 29} is about 41 away from the start and still
    // counts as a tap, while 30 along one axis, in either direction, is already a drag.
    const std::pair<Point, int> cases[] = {{{29, 0}, 1}, {{0, 29}, 1}, {{30, 0}, 0}, {{0, -30}, 0}, {{29, 29}, 1}};
    for (const auto& [offset, expected] : cases) {
        taps = 0;
        drag(middle, middle + offset, 2);
        EXPECT_EQ(taps, expected) << offset.x << "," << offset.y;
    }
}

TEST_F(Thumbnails, HoldingTheNameOpensTheEditorOnlyForThoseWhoMayRename) {
    // The hold counts from 300 milliseconds on, that value included. The last two roles may not
    // rename, so for them a long hold stays an ordinary tap.
    const struct {
        const char* role;
        double held;
        bool edits;
    } cases[] = {{"tier3Admin", 299, false}, {"tier3Admin", 300, true}, {"viewer", 300, false}, {"user", 400, false}};
    for (const auto& c : cases) {
        const auto thumb = thumbFor(file(c.role));
        taps = 0;
        press(find("cut.mp4"));
        advance(c.held);
        release(find("cut.mp4"));
        EXPECT_EQ(bool(find("Ok")), c.edits) << c.role << " " << c.held;
        // A hold that opened the editor must not count as a tap as well, or letting go of the name
        // would also act on the file.
        EXPECT_EQ(taps, c.edits ? 0 : 1) << c.role << " " << c.held;
        if (c.edits)
            clickOn("Cancel");
        // The next thumbnail has the same name and place, so this one must be gone before the name
        // is looked up again.
        thumb->remove();
        thumb->removeFromParent();
    }
}

TEST_F(Thumbnails, ClearingTheGridReleasesEveryThumbnailBeforeItLeaves) {
    const auto grid = add<ThumbsGrid>();
    std::vector<std::string> heard;
    for (const char* name : {"Take 2", "take 10", "Alpha", "b-roll"}) {
        const auto thumb = make<ThumbButton>("", 127, 98);
        thumb->setData(make<Task>(Value::record({{"id", 7}, {"name", name}, {"role", "owner"}})));
        thumb->setLabel(name);
        // The lambda is kept by the thumbnail itself, so it captures a plain pointer; a Ref here
        // would make the thumbnail hold itself. The check of the target leaves out removals of
        // other objects, such as its children.
        thumb->on(DisplayEvent::REMOVED, grid.get(), [&heard, thumb = thumb.get()](Event& event) {
            if (event.target() == thumb)
                heard.push_back(thumb->label() + (thumb->numChildren() == 0 && !thumb->data() ? " released" : " held"));
        });
        grid->add(thumb);
    }
    grid->setSize(400, 300);
    ASSERT_EQ(grid->thumbs().front()->label(), "Alpha") << "laid out by name, not in the order of the children";

    grid->clear();
    // The order in which the thumbnails leave is left open; what counts is that each has lost its
    // children and its data by the time its removal is told.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("Take 2 released", "take 10 released", "Alpha released",
                                                     "b-roll released"));
    EXPECT_TRUE(grid->thumbs().empty());
    EXPECT_FALSE(find("Alpha"));
}

TEST_F(Thumbnails, AFileShowsItsWayFromTheQueueToThePreview) {
    const Ref<Task> task = file();
    const auto thumb = thumbFor(task);
    // The steps run in this order on one task, so each one also checks that the text of the step
    // before is gone.
    const std::pair<RealUploadStatus, std::string> steps[] = {{RealUploadStatus::WAITING, ""},
                                                              {RealUploadStatus::UPLOADING, "0%"},
                                                              {RealUploadStatus::AWAITING_CONVERSION, "In queue"},
                                                              {RealUploadStatus::CONVERTING, "Encoding"},
                                                              {RealUploadStatus::NONE, ""}};
    for (const auto& [status, text] : steps) {
        task->setRealUploadStatus(status);
        EXPECT_EQ(thumb->statusText(), text) << int(status);
        if (status == RealUploadStatus::UPLOADING) {
            // Progress alone, without a new status, must reach the text.
            task->setProgress(42);
            EXPECT_EQ(thumb->statusText(), "42%");
        }
    }
    task->preview = ThumbButton::stockVideoPreview();
    task->setIsNew(true);
    EXPECT_TRUE(thumb->showsNewMark());
    EXPECT_FALSE(thumb->showsCommentMark());
}

// A cancelled or refused upload brings no preview: the upload's icon gives way to the file's own picture.
TEST_F(Thumbnails, AnUploadThatEndsWithoutALaterStageShowsThePictureAgain) {
    for (const RealUploadStatus status : {RealUploadStatus::WAITING, RealUploadStatus::UPLOADING}) {
        const Ref<Task> task = file();
        const auto thumb = thumbFor(task);
        // The picture is kept from before the upload and compared by identity: the very same
        // object has to come back, not a similar new one.
        const Ref<DisplayObject> picture = thumb->picture();
        task->setRealUploadStatus(status);
        EXPECT_NE(thumb->picture(), picture) << int(status);
        task->setRealUploadStatus(RealUploadStatus::NONE);
        EXPECT_EQ(thumb->picture(), picture) << int(status);
        thumb->remove();
        thumb->removeFromParent();
    }
}

// The percentage, "In queue" and "Encoding" are written on the upload picture or the file's own: all of each must lie
// on the page's plain body, clear of its fold and emblem.
TEST_F(Thumbnails, TheUploadAndConversionStatesStandOnThePlainPageOfThePicture) {
    // Hides the text, then compares points spread over the area where it stood with the colour at
    // the middle of that area. A fold or emblem under any sampled point shows as another colour.
    const auto expectOnPlainBody = [this](const std::string& text) {
        const Ref<DisplayObject> status = find(text);
        ASSERT_TRUE(status) << text;
        // The letters stand inside the field's gutter.
        const Rect field = status->getBounds(nullptr);
        const double gutter = PlainTextField::GUTTER;
        const Rect box{field.x + gutter, field.y + gutter, field.width - 2 * gutter, field.height - 2 * gutter};
        // The letters themselves would be sampled otherwise, and the frame has to be drawn again
        // before the pixels are read.
        status->setVisible(false);
        frames();
        const Color body = pixel(box.center());
        // Steps of an eighth of the width and a quarter of the height give about nine columns by
        // five rows, edges included.
        for (double x = box.x; x <= box.right(); x += box.width / 8)
            for (double y = box.y; y <= box.bottom(); y += box.height / 4)
                EXPECT_EQ(pixel(Point{x, y}), body) << text << " at " << x << "," << y;
        status->setVisible(true);
    };
    const Ref<Task> task = file();
    const auto thumb = thumbFor(task);
    task->setRealUploadStatus(RealUploadStatus::UPLOADING);
    // 100 gives the widest text that a percentage can have, so it reaches nearest to the fold and
    // the emblem.
    for (const int percent : {42, 100}) {
        task->setProgress(percent);
        expectOnPlainBody(std::to_string(percent) + "%");
    }
    task->setRealUploadStatus(RealUploadStatus::CONVERTING);
    expectOnPlainBody("Encoding");
    // A picture keeps the upload's page while it waits, since its stock preview is no picture of its own.
    task->preview = ThumbButton::stockImagePreview();
    task->setRealUploadStatus(RealUploadStatus::UPLOADING);
    task->setRealUploadStatus(RealUploadStatus::AWAITING_CONVERSION);
    expectOnPlainBody("In queue");
    thumb->remove();
    thumb->removeFromParent();

    // A file with a preview of its own waits and converts on the page that the browser gives a file without one.
    const Ref<Task> uploaded = file();
    uploaded->preview = "http://127.0.0.1:1/thumbs/cut.png";
    uploaded->setRealUploadStatus(RealUploadStatus::AWAITING_CONVERSION);
    // The browser's default picture is passed in by hand here, as the page on which the two texts
    // have to fit.
    const auto own = addAt<ThumbButton>({100, 100}, "", 127, 98, defaultPictureOf(uploaded));
    own->setData(uploaded);
    expectOnPlainBody("In queue");
    uploaded->setRealUploadStatus(RealUploadStatus::CONVERTING);
    expectOnPlainBody("Encoding");
    own->remove();
}

// A waiting file has nothing on the service to open, rename or copy, but can be marked to be withdrawn.
TEST_F(Thumbnails, StubsTakeTapsOnlyToBeMarkedForDeletionAndOwnedAccountsNotEvenThen) {
    const auto stub = thumbFor(make<StubTask>("waiting.png", make<Project>(Value::record({{"id", 2}, {"name", "P"}})),
                                              LocalFile("waiting.png")));
    EXPECT_DOUBLE_EQ(stub->alpha(), 0.5);
    const std::pair<GalleryMode, int> modes[] = {{GalleryMode::NORMAL, 0},
                                                 {GalleryMode::COPY_MOVE_MODE, 0},
                                                 {GalleryMode::FLAG_MODE, 0},
                                                 {GalleryMode::DELETE_MODE, 1}};
    for (const auto& [mode, expected] : modes) {
        taps = 0;
        stub->setCurrentMode(mode);
        click(stub);
        EXPECT_EQ(taps, expected) << modeWord(mode);
        // Keys go to the focused object, so the focus is set before Enter is pressed.
        Stage::instance().setFocus(stub);
        key(Keyboard::ENTER);
        // The counter is not zeroed between the click and the key, so in delete mode it goes from
        // 1 to 2, and in the other modes it stays at 0.
        EXPECT_EQ(taps, 2 * expected) << modeWord(mode) << ", from the keyboard";
    }
    // The loop ended in delete mode, and the stub stays in it for the hold below: that is why the
    // long press still gives one tap.
    EXPECT_TRUE(stub->modeIcon());
    taps = 0;
    press(find("waiting.png"));
    advance(400);
    release(find("waiting.png"));
    EXPECT_FALSE(find("Ok")) << "no editor for a file that the service does not have yet";
    EXPECT_EQ(taps, 1);
    stub->remove();
    stub->removeFromParent();

    taps = 0;

    const auto owned = thumbFor(make<Account>(Value::record({{"id", 3}, {"name", "Mine"}, {"role", "owner"}})));
    // An owned account gets no mark in delete mode and ignores the tap, yet takes both in copy
    // mode, so the refusal belongs to the mode and not to the account as such.
    owned->setCurrentMode(GalleryMode::DELETE_MODE);
    EXPECT_FALSE(owned->modeIcon());
    click(owned);
    EXPECT_EQ(taps, 0);
    owned->setCurrentMode(GalleryMode::COPY_MOVE_MODE);
    EXPECT_TRUE(owned->modeIcon());
    click(owned);
    EXPECT_EQ(taps, 1);
}

TEST_F(Thumbnails, ARunningDownloadIsStoppedByATapOnItsMarkOrByTheKeysAndNotByATapOnThePicture) {
    const Ref<Task> task = file();
    const auto thumb = thumbFor(task);
    task->setHasActiveDownload(true);
    task->setActiveDownloadProgress(0.4);
    thumb->setCurrentMode(GalleryMode::DOWNLOAD_MODE);
    thumb->updateDownloadProgress();
    // The second way below clicks on this mark, so the test stops here if there is none.
    ASSERT_TRUE(thumb->modeIcon());
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a tap on the picture", [&] { click(thumb->picture()); }},
        {"a tap on the mark", [&] { click(thumb->modeIcon()); }},
        {"Enter", [&] { key(Keyboard::ENTER); }},
        {"Space", [&] { key(Keyboard::SPACE); }},
    };
    // Runs parallel to the list of ways by index, so a way added above needs its count here at the
    // same place.
    const int expected[] = {0, 1, 1, 1};
    for (std::size_t index = 0; index < std::size(ways); ++index) {
        taps = 0;
        // A click of an earlier way may have moved the focus, and the two key presses depend on
        // it.
        Stage::instance().setFocus(thumb);
        ways[index].second();
        EXPECT_EQ(taps, expected[index]) << ways[index].first;
    }
}

TEST_F(Thumbnails, ThePanelTellsTheCountAndShowsItsButtonsOnlyWhenAsked) {
    const auto panel = addAt<ActionPanel>({0, 100});
    panel->setSize(600, 62);
    // Only the first placeholder is filled in: with a count of 2 this becomes "2 of %nn%". Counts
    // 0 and 1 have wordings of their own and do not use this label.
    panel->itemsSelectedLabel = "%nn% of %nn%";
    const std::pair<int, std::string> counts[] = {
        {0, "Mark items to delete"}, {1, "1 item marked for deletion"}, {2, "2 of %nn%"}};
    for (const auto& [count, text] : counts) {
        panel->setFileCount(count);
        EXPECT_EQ(panel->infoText(), text);
        EXPECT_EQ(panel->contains(panel->actionBtn()), count > 0);
    }
    // The last count was 2, so the button is inside the panel but still hidden. Being contained
    // follows the count, being visible follows the request for the cancel button.
    EXPECT_FALSE(panel->actionBtn()->visible());
    panel->setShowCancelButton(true);
    EXPECT_TRUE(panel->actionBtn()->visible());
    EXPECT_EQ(panel->actionBtn()->glowColor(), AppColors::RED);
    // The action button glows at rest, not only under the pointer: its top edge takes the glow's colour.
    const auto glowAbove = [&panel] {
        stage().updateLayout(); // as before the frame that shows the panel
        const Rect button = panel->actionBtn()->getBounds(nullptr);
        const Color near = pixel({button.center().x, button.y}), far = pixel({button.center().x, button.y - 6});
        const auto channel = [](Color color, int shift) { return int(color >> shift & 0xFF); };
        // Gives how much redder and how much bluer the button's top edge is than a point 6 above
        // it. An edge of 0x804040 over a ground of 0x404040 gives 64 and 0; the difference keeps
        // the ground's own colour out of the result.
        return std::pair(channel(near, 16) - channel(far, 16), channel(near, 0) - channel(far, 0));
    };
    EXPECT_GT(glowAbove().first, 20) << "red above Delete";
    panel->actionBtnLabel = "Download";
    // The count is 2 already; setting it again must still bring the button to the width and glow
    // of its new label.
    panel->setFileCount(2);
    EXPECT_EQ(panel->actionBtn()->width(), 70);
    EXPECT_EQ(panel->actionBtn()->glowColor(), AppColors::SKY_BLUE);
    EXPECT_GT(glowAbove().second, 20) << "blue above Download";
}

TEST_F(Thumbnails, ClearTagsIsEnabledWhileABoxIsTicked) {
    const auto form = addAt<ClearTagForm>({0, 0});
    EXPECT_FALSE(form->clearButton()->enabled());
    const std::vector<Ref<Checkbox>> boxes = findAll<Checkbox>();
    // The third box is clicked by index below and stands for the favourite flag, so a box added or
    // moved would change what the test ticks.
    ASSERT_EQ(boxes.size(), 3u);
    click(boxes[2]);
    EXPECT_TRUE(form->clearButton()->enabled());
    EXPECT_TRUE(form->clearFavorit);
    click(boxes[2]);
    EXPECT_FALSE(form->clearButton()->enabled());
}

} // namespace
} // namespace qb
