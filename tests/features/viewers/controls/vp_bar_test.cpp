/*
 * Checks the scrub bar against a real clip: how seek points become text and back, how typed or
 * clicked period ends are corrected, and how dragging, marks, locking and the lower toolbar
 * behave. The fixture serves the clip, plays and at once pauses it, and waits for its 12 seek
 * points, numbered 0 to 11. Tests then act on the bar and read the result from the controller,
 * while the reports counter records the calls of the bar's status handler. Seeks finish
 * asynchronously, so tests poll the event loop and advance frames or time until player and
 * controller have settled.
 */
#include "base/event_loop.h"
#include "base/messenger.h"
#include "features/viewers/controls/drawing_bookmark.h"
#include "features/viewers/controls/video_player_down_panel.h"
#include "features/viewers/controls/vp_bar_drawing.h"
#include "features/viewers/controls/vp_bar_positions.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/events/conference_event.h"
#include "model/media/file.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/icon_image.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/native_text_field.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/text_field.h"

namespace qb::test {
namespace {

constexpr int ENTER = 13;

TEST(VPBarPositions, ReadsTypedTimesAsMinutesAndSecondsOrHoursOrPlainSeconds) {
    // With colons the last field is seconds and a fraction is dropped, so "1:30.7" gives 90 and
    // "1:2:3" gives 3600 + 120 + 3 = 3723. A plain number keeps its fraction, an unreadable field
    // counts as 0, and a negative time becomes 0.
    const std::pair<const char*, double> cases[] = {{"1:30", 90},   {"90", 90},     {"1:2:3", 3723}, {"1:30.7", 90},
                                                    {"12.5", 12.5}, {"x:5", 5},     {"nothing", 0},  {"", 0},
                                                    {"-4", 0},      {"0:1:2:3", 60}};
    for (const auto& [text, seconds] : cases)
        EXPECT_DOUBLE_EQ(VPBarPositions::getTimeFromString(text), seconds) << '"' << text << '"';
}

/// A clip of 12 s with a seek point every second, 25 pictures apart, under a scrub bar 600 wide.
class VPBarTest : public UiFixture {
protected:
    VPBarTest() {
        makeClip(server.path("clip.mp4"), {.seconds = 12, .width = 320, .height = 180});
        // Length and seek point spacing are filled in on the record before play() receives it.
        record->duration = 12;
        record->keyframes = 25;
        controller->play(server.url("clip.mp4"), record);
        controller->pause();
        // Googletest's ASSERT macros need a function returning void, so a constructor has to make
        // do with EXPECT. Once 12 seek points are known, the last one is 11, which the period
        // checks rely on.
        EXPECT_TRUE(EventLoop::runUntil([&] { return controller->totalFrames() == 12; }));
        bar->setSize(600, VPBarDrawing::HEIGHT);
        bar->playbackStatusHandler = [this] { ++reports; };
    }
    // Teardown runs against the order of construction: the bar uses the controller and the
    // controller uses the player. The user is global state, so it is reset to keep a picture
    // number display out of the next test.
    ~VPBarTest() override {
        bar->remove();
        controller->remove();
        player->kill();
        UserInfo::setUser(nullptr);
    }

    static void useFrameNumbers() {
        UserInfo::setUser(make<User>(Value::record({{"id", 1}, {"display_media_type", "1"}})));
        UserInfo::user()->setDisplayMediaType(DisplayMediaType::FRAME_NUMBER);
    }
    // Types into an input and confirms it, then returns what the input shows afterwards, which may
    // be a corrected value. The key press names no target, so the focus has to be set first.
    std::string enter(const Ref<TextInput>& input, const std::string& text) {
        input->setFocus();
        input->setText(text);
        key(ENTER);
        return input->text();
    }
    std::size_t marksShown() const { return bar->bookmarks().size(); }
    // Both ends belong to the period, so the whole clip is {0, 11}.
    std::pair<unsigned, unsigned> period() const { return {controller->firstFrame(), controller->lastFrame()}; }

    SyntheticDevices devices;
    FileServer server;
    Ref<File> record = make<File>(Value::record({{"id", 7}, {"type", "video"}, {"fps", 25}}));
    // Members are initialized in the order of declaration, so the player has to stand before the
    // controller and the controller before the bar.
    Ref<VideoPlayer> player = make<VideoPlayer>(VideoPlayerParams{.width = 320, .height = 180});
    Ref<VideoController> controller = make<VideoController>(player);
    Ref<VPBarDrawing> bar = add<VPBarDrawing>(controller);
    int reports = 0;
};

TEST_F(VPBarTest, ShowsSeekPointsAsTimeCodesOrPictureNumbersAndReadsTypedOnesBack) {
    EXPECT_EQ(VPBarPositions::getTimeDisplayValue(*controller, 7, DisplayMediaType::TIME_CODE), "00:07");
    // Seek point 40 lies beyond the clip and is shown as zero.
    EXPECT_EQ(VPBarPositions::getTimeDisplayValue(*controller, 40, DisplayMediaType::TIME_CODE), "00:00");
    EXPECT_EQ(VPBarPositions::getTimeDisplayValue(*controller, 7, DisplayMediaType::FRAME_NUMBER), "175");
    // A picture number rounds down to its seek point: 190 / 25 = 7.6 gives 7. A typed time rounds
    // to the nearest one, so 8.6 s below gives 9.
    EXPECT_EQ(VPBarPositions::getFrameFromInput(*controller, "190", DisplayMediaType::FRAME_NUMBER), 7u);
    EXPECT_EQ(VPBarPositions::getFrameFromInput(*controller, "0:07.4", DisplayMediaType::TIME_CODE), 7u);
    EXPECT_EQ(VPBarPositions::getFrameFromInput(*controller, "8.6", DisplayMediaType::TIME_CODE), 9u);
    EXPECT_EQ(VPBarPositions::getFrameFromInput(*controller, "no", DisplayMediaType::TIME_CODE), 0u);
    EXPECT_EQ(bar->getLabelFirstFrame()->text(), "00:00");
    EXPECT_EQ(bar->getLabelLastFrame()->text(), "00:11");
    EXPECT_TRUE(bar->labelCurrentFrame()->visible());
    EXPECT_EQ(bar->labelCurrentFrame()->text(), "00");
    // With 12 pictures between seek points and 30 a second, the counter is the remainder within
    // the second: 7 * 12 = 84 leaves 24, 5 * 12 = 60 leaves 0, and 3 * 12 = 36 leaves 6, padded to
    // two digits.
    record->keyframes = 12;
    controller->videoFPS = 30;
    EXPECT_EQ(VPBarPositions::pictureCounter(*controller, 7), "24") << "picture 84 of a 30 a second";
    EXPECT_EQ(VPBarPositions::pictureCounter(*controller, 5), "00");
    EXPECT_EQ(VPBarPositions::pictureCounter(*controller, 3), "06");
    // A rate that is not a number must still give a readable counter.
    controller->videoFPS = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(VPBarPositions::pictureCounter(*controller, 7), "00");
    // The picture numbers below need the spacing of 25 again: the last seek point is 11 * 25 =
    // 275.
    record->keyframes = 25;

    useFrameNumbers();
    EXPECT_EQ(bar->getLabelLastFrame()->text(), "275") << "the inputs follow a change of the display mode";
    EXPECT_FALSE(bar->labelCurrentFrame()->visible());
    // 110 / 25 = 4.4 falls to seek point 4, so the input is rewritten to that point's own picture,
    // 100.
    EXPECT_EQ(enter(bar->getLabelFirstFrame(), "110"), "100");
    EXPECT_EQ(period(), std::make_pair(4u, 11u));
}

// The position text ends at the played part's line, whose picture counter stands 5 px past it; written anew for a
// change of the display mode, it stands as while it is typed into, 2 px past the played part's end, until the next
// frame.
TEST_F(VPBarTest, AChangeOfTheDisplayModePlacesThePositionTextAsWhileTyping) {
    constexpr double COUNTER_GAP = 5;
    const Ref<NativeTextField>& position = bar->labelCurrentFrameTime();
    // Distance from the line to the right end of the position text. The line's place is derived
    // from the picture counter, whose x is still read after picture numbers have hidden it.
    const auto beyondTheLine = [&] {
        return position->x() + position->width() - (bar->labelCurrentFrame()->x() - COUNTER_GAP);
    };
    // Frames have to run inside the wait, and the seek has to be over as well, because the bar
    // draws no played part during one.
    const auto goTo = [&](unsigned frame) {
        controller->toFrame(frame);
        ASSERT_TRUE(EventLoop::runUntil([&] {
            frames();
            return controller->currentFrame() == frame && !player->seeking();
        }));
    };
    goTo(4);
    EXPECT_NEAR(beyondTheLine(), 0, 0.5);
    useFrameNumbers();
    EXPECT_EQ(position->text(), "100");
    // The text ends 2 px past the played part, whose end is itself 1 px past the line, which makes
    // 3.
    EXPECT_NEAR(beyondTheLine(), 1 + 2, 0.5);
    goTo(5);
    EXPECT_NEAR(beyondTheLine(), 0, 0.5);
}

TEST_F(VPBarTest, TypedPeriodEndsAreCorrectedBeforeThePeriodIsSetAndOnlyAChangeIsReported) {
    struct Case {
        bool first;
        const char* typed;
        const char* shown;
        unsigned start, end;
        int reports;
    };
    // The rows run in sequence: each starts from the period the row before left, and reports is a
    // running total. A start of "9" against an end of 5 is held one below it, at 4. An end of "2"
    // against a start of 4 is held one above it, at 5, which changes nothing, so the total stays
    // 3. An empty input opens the period to that input's end of the clip.
    const Case cases[] = {
        {true, "0:03", "00:03", 3, 11, 1}, {true, "0:03", "00:03", 3, 11, 1}, {false, "5", "00:05", 3, 5, 2},
        {true, "9", "00:04", 4, 5, 3},     {false, "2", "00:05", 4, 5, 3},    {false, "", "00:11", 4, 11, 4},
        {true, "", "00:00", 0, 11, 5},     {false, "99", "00:11", 0, 11, 5},  {true, "junk", "00:00", 0, 11, 5},
    };
    for (const Case& c : cases) {
        const Ref<TextInput>& input = c.first ? bar->getLabelFirstFrame() : bar->getLabelLastFrame();
        EXPECT_EQ(enter(input, c.typed), c.shown) << (c.first ? "start " : "end ") << '"' << c.typed << '"';
        EXPECT_EQ(period(), std::make_pair(c.start, c.end)) << '"' << c.typed << '"';
        EXPECT_EQ(reports, c.reports) << '"' << c.typed << '"';
    }
}

TEST_F(VPBarTest, TheWidenButtonsShowOnlyWhileThePeriodStopsShortOfAnEndAndOpenItToThatEnd) {
    EXPECT_FALSE(bar->btnBreakLeft()->visible());
    EXPECT_FALSE(bar->btnBreakRight()->visible());
    controller->setPeriod(3, 8);
    EXPECT_TRUE(bar->btnBreakLeft()->visible());
    EXPECT_TRUE(bar->btnBreakRight()->visible());
    EXPECT_EQ(bar->getLabelFirstFrame()->text(), "00:03");
    EXPECT_EQ(bar->getLabelLastFrame()->text(), "00:08");
    EXPECT_EQ(reports, 0) << "a period that the user did not set is not reported";

    clickOn("widenToStart");
    EXPECT_EQ(period(), std::make_pair(0u, 8u));
    EXPECT_FALSE(bar->btnBreakLeft()->visible());
    clickOn("widenToEnd");
    EXPECT_EQ(period(), std::make_pair(0u, 11u));
    EXPECT_FALSE(bar->btnBreakRight()->visible());
    EXPECT_EQ(reports, 2);
    // The right input ends flush with the bar's right edge.
    EXPECT_EQ(bar->getLabelLastFrame()->x(), 600 - VPBarDrawing::PERIOD_INPUT_WIDTH);
    EXPECT_EQ(bar->getLabelLastFrame()->y(), bar->getLabelFirstFrame()->y());
    // Both ends stop short again, so the picture includes both widen buttons.
    controller->setPeriod(2, 9);
    screenshot("vp-bar-period");
}

TEST_F(VPBarTest, MarksAndDraggingSpanThePeriodAndMarksOutsideItWaitUntilItWidens) {
    for (const unsigned frame : {1u, 5u, 8u})
        bar->addDrawingBookmark(frame);
    controller->setPeriod(3, 8);
    // The strip on which seek points are laid out starts PADDING + 2 in from either side of the
    // bar.
    const double strip = 600 - 2 * (VPBarDrawing::PADDING + 2);
    EXPECT_EQ(marksShown(), 2u) << "seek point 1 lies outside the period";
    EXPECT_EQ(bar->frameAt(VPBarDrawing::PADDING + 2), 3u);
    // The period 3 to 8 spans five steps, so 0.4 of the strip is two steps: 3 + 2 = 5.
    EXPECT_EQ(bar->frameAt(VPBarDrawing::PADDING + 2 + strip * 0.4), 5u);
    EXPECT_EQ(bar->frameAt(VPBarDrawing::PADDING + 2 + strip), 8u);
    // Twice the strip is ten steps, 3 + 10 = 13: frameAt() does not stop at the period's end,
    // though left of the strip it stops at the period's start.
    EXPECT_EQ(bar->frameAt(VPBarDrawing::PADDING + 2 + strip * 2), 13u) << "the stream holds it at its last seek point";
    EXPECT_EQ(bar->frameAt(0), 3u);
    clickOn("widenToStart");
    EXPECT_EQ(marksShown(), 3u);
}

TEST_F(VPBarTest, ATypedPositionPausesGoesThereAndIsReportedOnceTheControllerHasMoved) {
    controller->resume();
    click(bar->labelCurrentFrameTime());
    // A click into the position text is enough to pause; nothing has been typed yet.
    EXPECT_FALSE(controller->nowPlaying());
    ASSERT_TRUE(EventLoop::runUntil([&] { return !player->seeking(); })) << "the pause stands on a seek point";
    bar->labelCurrentFrameTime()->setText("0:07");
    key(ENTER);
    EXPECT_EQ(reports, 0) << "not before the controller shows the new seek point";
    ASSERT_TRUE(EventLoop::runUntil([&] {
        frames();
        return reports == 1;
    }));
    EXPECT_EQ(controller->currentFrame(), 7u);
    EXPECT_EQ(bar->labelCurrentFrameTime()->text(), "00:07");
    // Ten more frames would bring out a second report of the same move.
    frames(10);
    EXPECT_EQ(reports, 1);
}

TEST_F(VPBarTest, ADragReportsEachSeekPointItMovesToAndTheLastOnceItIsShown) {
    const Point start = bar->localToGlobal({VPBarDrawing::PADDING + 2, 40});
    const double strip = 600 - 2 * (VPBarDrawing::PADDING + 2);
    // Waits until the player has finished seeking and the controller has caught up with its seek
    // point. Time advances by one drag sample per poll, so the bar gets to follow the pointer.
    const auto settle = [&] {
        return EventLoop::runUntil([&] {
            advance(VPBarDrawing::DRAG_SAMPLE_MS);
            return !player->seeking() &&
                   controller->currentFrame() == static_cast<unsigned>(player->currentSeekpoint());
        });
    };
    press(start);
    // Twelve seek points make eleven steps, so 3/11 of the strip is seek point 3.
    moveMouse(Point{start.x + strip * 3 / 11, start.y});
    ASSERT_TRUE(settle());
    EXPECT_EQ(controller->currentFrame(), 3u);
    const int whileDragging = reports;
    EXPECT_GE(whileDragging, 1);
    moveMouse(Point{start.x + strip * 2, start.y});
    release(Point{start.x + strip * 2, start.y});
    ASSERT_TRUE(EventLoop::runUntil([&] {
        advance(VPBarDrawing::DRAG_SAMPLE_MS);
        // At least two more reports are due after the first part of the drag: one for the move to
        // seek point 11 and one once it is shown.
        return controller->currentFrame() == 11u && reports > whileDragging + 1;
    })) << "right of the strip is the last seek point";
    EXPECT_FALSE(controller->nowPlaying());
}

TEST_F(VPBarTest, AReleaseWhileTheStreamSeeksStillEndsWhereThePointerLetGo) {
    const Point start = bar->localToGlobal({VPBarDrawing::PADDING + 2, 40});
    const double strip = 600 - 2 * (VPBarDrawing::PADDING + 2);
    press(start);
    moveMouse(Point{start.x + strip * 3 / 11, start.y});
    advance(VPBarDrawing::DRAG_SAMPLE_MS);
    // The release has to fall within a running seek, or the test would show nothing; the seek
    // towards point 3 must not win over the release at 8.
    ASSERT_TRUE(player->seeking());
    release(Point{start.x + strip * 8 / 11, start.y});
    ASSERT_TRUE(EventLoop::runUntil([&] {
        advance(VPBarDrawing::DRAG_SAMPLE_MS);
        return !player->seeking() && controller->currentFrame() == 8u;
    })) << "stopped at "
        << controller->currentFrame();
}

// The bar draws no played part while the stream seeks. A seek to the seek point already shown (the last one, when
// the pointer is released right of the strip) announces no new seek point once it is over, yet the played part
// comes back on the next poll.
TEST_F(VPBarTest, APlayedPartDrawnEmptyDuringASeekToTheShownSeekPointComesBackAfterIt) {
    controller->toFrame(11);
    ASSERT_TRUE(EventLoop::runUntil([&] {
        advance(VideoController::TICK_MS);
        return !player->seeking() && controller->currentFrame() == 11u;
    }));
    const Ref<NativeTextField>& position = bar->labelCurrentFrameTime();
    const auto positionEnd = [&] { return position->x() + position->width(); };
    ASSERT_GT(positionEnd(), 500);
    // Seeks to the seek point already shown, so the controller's current frame does not change
    // when it ends.
    controller->seekToFrame(11);
    ASSERT_TRUE(player->seeking());
    // The new size makes the bar lay itself out in mid-seek, which draws the played part empty and
    // takes the position text to the left.
    bar->setSize(640, VPBarDrawing::HEIGHT);
    ASSERT_LT(positionEnd(), 100) << "no played part while seeking";
    ASSERT_TRUE(EventLoop::runUntil([&] { return !player->seeking(); }));
    advance(VideoController::TICK_MS);
    EXPECT_GT(positionEnd(), 500);
}

TEST_F(VPBarTest, CrowdedMarksMergeWithACountAndKeepTheirKindAsNotesAndStrokesComeAndGo) {
    // Eleven steps of exactly BOOKMARK_DISTANCE. Marks on neighbouring seek points stay apart at
    // this width; with 11 px less, each step is one pixel short and they merge.
    const double strip = VPBarDrawing::BOOKMARK_DISTANCE * 11;
    for (const auto& [apart, shown] : {std::pair{strip - 11, 1u}, std::pair{strip, 2u}}) {
        bar->setSize(apart + 2 * (VPBarDrawing::PADDING + 2), VPBarDrawing::HEIGHT);
        // Marks outlast a change of size, so those of the round before have to go or they would be
        // counted again.
        bar->clearBookmarks();
        bar->addDrawingBookmark(3);
        bar->addArrowBookmark(4);
        EXPECT_EQ(marksShown(), shown) << apart / 11 << " pixels apart";
    }
    // Back to the narrow strip: the marks at 3 and 4 from the last round now merge through the new
    // layout alone, without being added again.
    bar->setSize(strip - 11 + 2 * (VPBarDrawing::PADDING + 2), VPBarDrawing::HEIGHT);
    ASSERT_EQ(marksShown(), 1u);
    const Ref<DrawingBookmark> merged = bar->bookmarks().front();
    EXPECT_EQ(merged->frame(), 3u);
    EXPECT_EQ(merged->count(), 2u);
    ASSERT_TRUE(merged->countText());
    EXPECT_EQ(merged->countText()->text(), "2");
    screenshot("vp-bar-merged-marks");
    click(merged);
    ASSERT_TRUE(EventLoop::runUntil([&] {
        frames();
        return reports == 1;
    })) << "a merged mark goes to the seek point that made it";
    EXPECT_EQ(controller->currentFrame(), 3u);

    bar->setSize(600, VPBarDrawing::HEIGHT);
    // Looks up the kind of the mark standing exactly on a seek point, or "none" where no mark
    // stands.
    const auto typeOf = [&](unsigned frame) {
        for (const Ref<DrawingBookmark>& mark : bar->bookmarks())
            if (mark->frame() == frame)
                return mark->type();
        return std::string("none");
    };
    EXPECT_EQ(typeOf(4), DrawingBookmark::NOTE) << "a new layout shows notes and arrows alike";
    bar->addArrowBookmark(6);
    EXPECT_EQ(typeOf(6), DrawingBookmark::ARROW);
    // A seek point can hold strokes and arrows together. Taking one kind away leaves the mark with
    // the other, and the mark goes only when both are gone.
    bar->addDrawingBookmark(6);
    bar->removeDrawingBookmark(6);
    EXPECT_EQ(typeOf(6), DrawingBookmark::ARROW) << "its arrows are still there";
    bar->addDrawingBookmark(6);
    bar->removeNoteBookmark(6);
    EXPECT_EQ(typeOf(6), DrawingBookmark::DRAW);
    bar->removeDrawingBookmark(6);
    EXPECT_EQ(typeOf(6), "none");
}

TEST_F(VPBarTest, WhileTheContentIsLockedAPressOnTheBarShowsTheLeadersBalloonAndSeeksNothing) {
    int balloons = 0;
    Messenger::addEventListener(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW, bar.get(), [&] { ++balloons; });
    bar->setLockContent(true);
    click(bar->localToGlobal({VPBarDrawing::PADDING + 300, 40}));
    // Several drag samples pass, so a seek started by the press would have had time to show.
    advance(5 * VPBarDrawing::DRAG_SAMPLE_MS);
    EXPECT_EQ(balloons, 1);
    EXPECT_EQ(controller->currentFrame(), 0u);
    EXPECT_EQ(reports, 0);
}

TEST_F(VPBarTest, TheLowerToolbarCarriesTheBarAboveItsRowOrBelowItWhileFoldedAndLocksItWithItsTools) {
    const auto panel = add<VideoPlayerDownPanel>();
    panel->setSize(800, 62);
    panel->setProgressBar(bar);
    EXPECT_EQ(bar->parent(), panel.get());
    EXPECT_EQ(bar->width(), 800);
    // The bar is a child of the panel, so a negative y puts it above the panel's top edge, with
    // BAR_GAP between them.
    EXPECT_EQ(bar->y(), -VPBarDrawing::HEIGHT - VideoPlayerDownPanel::BAR_GAP);

    panel->setShowHideButton(true);
    panel->setSize(900, 62);
    EXPECT_EQ(bar->width(), 900);
    EXPECT_EQ(bar->y(), -VPBarDrawing::HEIGHT - VideoPlayerDownPanel::BAR_GAP) << "folding shown but not used";
    click(panel->showButton());
    // While folded, the bar starts at the panel's own height of 62, just below its row.
    EXPECT_EQ(bar->y(), 62) << "the bar leaves the screen with the row";
    click(panel->showButton());
    EXPECT_EQ(bar->y(), -VPBarDrawing::HEIGHT - VideoPlayerDownPanel::BAR_GAP);

    panel->setLockContent(true);
    EXPECT_TRUE(panel->lockContent());
    EXPECT_TRUE(bar->lockContent());
    panel->setLockContent(false);
    EXPECT_FALSE(bar->lockContent());

    const auto other = make<VPBarDrawing>(controller);
    panel->setProgressBar(other);
    EXPECT_EQ(bar->parent(), nullptr) << "the bar before is taken away";
    EXPECT_EQ(other->parent(), panel.get());
    // The fixture removes only its own bar, so this second one is removed here while the
    // controller it uses is still alive.
    other->remove();
}

} // namespace
} // namespace qb::test
