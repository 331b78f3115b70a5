/*
 * Exercises the viewers for pictures, PDF documents, videos and other files as a user meets them.
 * Tests serve generated media, add a viewer to the scene, then click, drag, swipe or send
 * messages, and read the result from the viewer, the screen or the messages it sends. Loading runs
 * through the event loop, while timeouts and ticks follow a clock moved by advance(), so some
 * waits drive both. Leader messages and locks travel through the shared Messenger, and its
 * listeners that capture a test's locals are removed before the test ends.
 */
#include "base/event_loop.h"
#include "base/messenger.h"
#include "base/text.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/files/media_viewer.h"
#include "features/transfers/screenshot_maker.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/controls/image_navigation_panel.h"
#include "features/viewers/controls/video_navigation_panel.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/image/drawable_image.h"
#include "features/viewers/placeholder/file_icon_view_midia.h"
#include "features/viewers/video/drawable_video_player.h"
#include "features/viewers/video/media_video_player.h"
#include "features/viewers/video/preloader.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/drawing_object.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/places/task.h"
#include "model/settings/stage_settings.h"
#include "model/users/user.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"
#include "platform/net/http.h"
#include "platform/system/platform.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/screenshot_maker_locker.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_control.h"
#include "ui/controls/zoom/zoom_item.h"
#include "ui/core/text_field.h"
#include "ui/panels/down_panel.h"

namespace qb::test {
namespace {

class ViewersTest : public UiFixture {
protected:
    /// Another user's stroke, as the board shows it before the viewer keeps it in the file.
    static Ref<DrawingObject> stroke() {
        // The tests put this on a board without entering it in the file, so a save has to pick it
        // up from there.
        const auto drawn = make<DrawingObject>(DrawingObjectType::CURVE, 2, 0xFF0000, 1, 9);
        drawn->data = {{10, 10}, {60, 40}};
        return drawn;
    }

    /// Whether a zoom readout is on the screen.
    static bool showsAZoom() {
        return std::ranges::any_of(shownTexts(), [](const std::string& text) { return text.ends_with("%"); });
    }

    // The name need not exist on the server: tests also use this for files that the server lacks.
    Ref<File> media(const std::string& type, const std::string& name) const {
        return make<File>(Value::record({{"id", 7}, {"type", type}, {"url", server.url(name)}, {"fps", 25}}));
    }

    /// A viewer of the server's picture, as large as a page.
    Ref<DrawableImage> openPicture(const std::string& name) {
        // Neither activates the viewer nor waits. The caller waits for board() when the picture
        // should come and for errorText() when it should not.
        const auto viewer = add<DrawableImage>(media("image", name), task);
        viewer->setSize(800, 600);
        viewer->setVisibleHeight(600);
        return viewer;
    }

    SyntheticDevices devices;
    FileServer server;
    Ref<Task> task = make<Task>(Value::record({{"id", 3}, {"name", "brief.pdf"}, {"role", "owner"}}));
};

// Starts each test on the first page of a 12-page document whose board is ready.
struct DocumentViewerTest : ViewersTest {
    DocumentViewerTest() {
        makePdf(server.path("brief.pdf"), 12);
        viewer = add<DrawableImage>(media("pdf", "brief.pdf"), task);
        viewer->setSize(800, 600);
        viewer->setVisibleHeight(600);
        viewer->activate();
        // EXPECT is used because the early return of ASSERT does not compile in a constructor.
        EXPECT_TRUE(EventLoop::runUntil([&] { return viewer->board() != nullptr; }));
    }
    ~DocumentViewerTest() override { viewer->remove(); }

    std::string typePage(const std::string& text) {
        const Ref<TextInput>& input = viewer->navigation()->inputFrame();
        input->setText(text);
        // The text is set from code, so the event that follows typing has to be sent by hand. The
        // field is read afterwards because the viewer may have corrected it.
        viewer->navigation()->dispatchEvent(ImageNavigationPanel::PAGE_TYPED);
        return input->text();
    }

    Ref<DrawableImage> viewer;
};

// The field counts pages from 1 and currentFrame() from 0, so 5 is frame 4. 0 becomes page 1 and
// 999 becomes page 12. Empty text turns no page: the 11 expected there is the page left by the row
// before, so the order of rows matters.
TEST_F(DocumentViewerTest, TypedPageNumbersAreHeldWithinTheDocument) {
    EXPECT_EQ(viewer->pageCount(), 12);
    EXPECT_EQ(viewer->navigation()->totalFrames()->text(), "/ 12");
    const std::tuple<const char*, const char*, int> cases[] = {
        {"5", "5", 4}, {"0", "1", 0}, {"999", "12", 11}, {"", "", 11}, {"3", "3", 2}};
    for (const auto& [typed, shown, page] : cases) {
        EXPECT_EQ(typePage(typed), shown) << typed;
        EXPECT_EQ(viewer->currentFrame(), page) << typed;
    }
}

// Next goes from page 2 past the unmarked pages to 6, the one entry in the file's drawings. Where
// no entry lies further on, or none further back, the page stays.
TEST_F(DocumentViewerTest, MarkupButtonsSkipToAnnotatedPagesAndKeepTheirStrokes) {
    viewer->file()->drawing[6] = {make<DrawingObject>(DrawingObjectType::CURVE, 2, 0xFF0000)};
    viewer->toFrame(2);
    click(viewer->navigation()->btnNextDrawing());
    EXPECT_EQ(viewer->currentFrame(), 6);
    EXPECT_EQ(viewer->board()->drawing().size(), 1u);
    click(viewer->navigation()->btnNextDrawing());
    EXPECT_EQ(viewer->currentFrame(), 6) << "no markup lies beyond";
    click(viewer->navigation()->btnPrevDrawing());
    EXPECT_EQ(viewer->currentFrame(), 6);
    viewer->toFrame(9);
    // The board holds the strokes of the shown page alone, so it is empty on page 9 while the file
    // still has those of page 6.
    EXPECT_TRUE(viewer->board()->drawing().empty());
    click(viewer->navigation()->btnPrevDrawing());
    EXPECT_EQ(viewer->currentFrame(), 6);
    EXPECT_TRUE(viewer->file()->drawing.contains(6)) << "showing another page keeps this one's strokes";
}

TEST_F(DocumentViewerTest, WhileAnotherMemberLeadsThePagesAndTheZoomAreHisAndTheToolsStayOurs) {
    // Comes before the lock message, so that the manager is there to take it.
    ConferenceLeaderActivityManager::initialize();
    int balloons = 0;
    Messenger::addEventListener(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW, viewer.get(), [&] { ++balloons; });
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);
    // The cover over the locked tools takes this click: the page stays at 0 and the balloon
    // message goes out instead.
    click(viewer->navigation()->btnNext());
    EXPECT_EQ(viewer->currentFrame(), 0);
    EXPECT_EQ(balloons, 1) << "the cover names the leader";
    click(find("btnFullscreen"));
    EXPECT_EQ(viewer->view(), Image::FULL_SCREEN) << "full screen stays everyone's own";
    click(find("btnBack"));
    EXPECT_EQ(viewer->view(), Image::NORMAL);

    // This viewer is made after the lock message went out, so it has to learn of the lock from the
    // state kept since then.
    const auto second = add<DrawableImage>(media("pdf", "brief.pdf"), task);
    EXPECT_TRUE(second->bottomPanel()->lockContent()) << "a viewer opened under a leader starts locked";
    second->remove();
    Stage::instance().removeChild(second);

    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);
    click(viewer->navigation()->btnNext());
    EXPECT_EQ(viewer->currentFrame(), 1);
    // The listener writes to a local of this test, while the viewer lives on until the fixture is
    // destroyed.
    Messenger::removeEventListeners(viewer.get());
    ConferenceLeaderActivityManager::dispose();
}

TEST_F(DocumentViewerTest, OnATabletASwipeTurnsThePageAPinchZoomsAndAPanMovesTheLargerPicture) {
    const Platform::Scope tablet("IOS");
    StageInput& fingers = Stage::instance().input();
    const Point middle = viewer->board()->getBounds(nullptr).center();
    // A disabled board means that no tool is in hand, which leaves swipes to the viewer.
    viewer->board()->setEnabled(false);
    fingers.swipe(middle, {-1, 0});
    EXPECT_EQ(viewer->currentFrame(), 1);
    // The first swipe goes back from page 1 to 0, and the second finds no page before it.
    fingers.swipe(middle, {1, 0});
    fingers.swipe(middle, {1, 0});
    EXPECT_EQ(viewer->currentFrame(), 0) << "no page before the first";
    viewer->board()->setEnabled(true);
    fingers.swipe(middle, {-1, 0});
    EXPECT_EQ(viewer->currentFrame(), 0) << "with a tool in hand a swipe is a stroke";

    viewer->board()->setEnabled(false);
    const double before = viewer->zoom();
    fingers.zoom(middle, 3);
    EXPECT_NEAR(viewer->zoom(), 3 * before, 1e-9);
    // This would bring the zoom to 3 * 1000 = 3000. A pinch past the limit is refused whole, so
    // the zoom keeps its value instead of going to the largest.
    fingers.zoom(middle, 1000 / before);
    EXPECT_NEAR(viewer->zoom(), 3 * before, 1e-9) << "past the largest zoom";

    const Ref<Sprite>& holder = viewer->imageCont();
    const double x = holder->x();
    fingers.pan(middle, {-3, 0});
    EXPECT_EQ(holder->x(), x - 3 * Image::PAN_FACTOR);
    // Moving right past 0 would open a gap at the view's left edge, so x is held at 0.
    fingers.pan(middle, {1000, 0});
    EXPECT_EQ(holder->x(), 0) << "the picture's edge stops at the view's";
    // A wheel turn right after a pan is ignored until PAN_TIMEOUT_MS has passed on the clock; the
    // same turn then zooms.
    wheel(middle, 1);
    EXPECT_NEAR(viewer->zoom(), 3 * before, 1e-9) << "the wheel waits for the pan to end";
    advance(Image::PAN_TIMEOUT_MS);
    wheel(middle, 1);
    EXPECT_GT(viewer->zoom(), 3 * before);
}

// The message's value names the view being left, so going in reports NORMAL and Escape reports
// FULL_SCREEN. Zoom and place are noted beforehand, since the return has to give back both.
TEST_F(DocumentViewerTest, EscapeLeavesFullScreenAndTellsTheWorkplaceToCoverItsToolsAgain) {
    std::vector<std::string> told;
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, viewer.get(),
                                [&told](const Value& change) { told.push_back(change["value"].text()); });
    const Point place{viewer->imageCont()->x(), viewer->imageCont()->y()};
    const double zoom = viewer->zoom();
    click(find("btnFullscreen"));
    EXPECT_EQ(viewer->view(), Image::FULL_SCREEN);
    EXPECT_FALSE(viewer->showsInPlace());
    EXPECT_EQ(viewer->bottomPanel()->backgroundAlpha(), 0.6) << "the picture shows through the tools";
    EXPECT_TRUE(viewer->bottomPanel()->showHideButton() && viewer->upPanel().as<Panel>()->showHideButton())
        << "both panels fold away from the picture";
    key(27);
    EXPECT_EQ(viewer->view(), Image::NORMAL);
    EXPECT_EQ(viewer->bottomPanel()->backgroundAlpha(), 1);
    EXPECT_FALSE(viewer->bottomPanel()->showHideButton() || viewer->upPanel().as<Panel>()->showHideButton());
    EXPECT_EQ(viewer->zoom(), zoom);
    EXPECT_EQ(viewer->imageCont()->y(), place.y) << "the page is not left where full screen had it";
    EXPECT_EQ(viewer->imageCont()->x(), place.x);
    EXPECT_EQ(told, (std::vector<std::string>{Image::NORMAL, Image::FULL_SCREEN}));
    Messenger::removeEventListeners(viewer.get());
}

TEST_F(DocumentViewerTest, ADoubleClickOnThePageSwitchesTheViewAndOneOnANoteDoesNot) {
    doubleClick(viewer->board());
    EXPECT_EQ(viewer->view(), Image::FULL_SCREEN);
    const auto note = make<Note>(Value::record({{"x", 100}, {"y", 100}, {"name", "Look"}, {"font_size", 14}}));
    note->creator = make<User>(Value::record({{"id", 9}, {"color", 0x00FF00}}));
    // The double click goes to what addNote() returns, so it lands on the note and not on the bare
    // page.
    doubleClick(viewer->board()->addNote(note));
    EXPECT_EQ(viewer->view(), Image::FULL_SCREEN);
    doubleClick(Point{viewer->width() / 2, viewer->height() / 2});
    EXPECT_EQ(viewer->view(), Image::NORMAL);
}

// The first half acts as the leader and checks the outgoing reports. The second sends a leader's
// messages and checks that the viewer obeys those for its own file and version and ignores the
// rest.
TEST_F(DocumentViewerTest, TheLeadersZoomAndPlaceGoOutAndAMembersViewerTakesThem) {
    std::vector<std::string> reported;
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, &scene(), [&](const Value& record) {
        EXPECT_EQ(record["itemID"].toId(), task->id);
        EXPECT_EQ(record["mediaID"].toId(), viewer->file()->id) << "the version shown";
        reported.push_back(record["action"].text());
    });
    const Point middle = viewer->board()->getBounds(nullptr).center();
    viewer->zoomControl()->dispatchEvent(ZoomItemSelectEvent::ITEM_SELECT, ZoomItem{"fitToWidth", "Fit to width"});
    wheel(middle, 1);
    wheel(middle, 1);
    drag(middle, middle + Point{-60, -40});
    click(find("btnFullscreen"));
    click(find("btnUp"));
    EXPECT_EQ(viewer->view(), Image::NORMAL);
    // The fit, the two wheel turns and the drag give the first four entries. The other five come
    // from entering and leaving full screen: each reports a scale and a move, and switchView
    // appears once for the pair.
    EXPECT_EQ(reported, (std::vector<std::string>{"zoom", "scale", "scale", "move", "scale", "move", "switchView",
                                                  "scale", "move"}));
    reported.clear();

    const auto lead = [&](EventName<Value> action, Id file, Value value) {
        // These records carry no mediaID, so the viewer has just the file's id to match them by.
        Messenger::dispatchEvent(action, Value::record({{"itemID", file}, {"value", std::move(value)}}));
    };
    lead(EventType::ZOOM_TASK, task->id, "fitToActual");
    EXPECT_EQ(viewer->fitMode(), "fitToActual");
    EXPECT_NEAR(viewer->zoom(), 1, 1e-9);
    lead(EventType::SCALE_TASK, task->id, 2.5);
    EXPECT_NEAR(viewer->zoom(), 2.5, 1e-9);
    EXPECT_EQ(viewer->board()->width(), viewer->image()->width()) << "the board keeps to the picture";
    lead(EventType::SCALE_TASK, 99, 1.5);
    EXPECT_NEAR(viewer->zoom(), 2.5, 1e-9) << "another file's view is no concern of this one";
    // The leader shows another version of this file.
    const std::string fit = viewer->fitMode();
    const double x = viewer->imageCont()->x();
    // All three kinds name the right file but a version id one higher, and none of them may change
    // the view.
    for (const auto& [action, value] : std::vector<std::pair<EventName<Value>, Value>>{
             {EventType::ZOOM_TASK, "fitToWidth"},
             {EventType::SCALE_TASK, 1.5},
             {EventType::MOVE_TASK, Value::record({{"imageX", -10}, {"imageY", -10}})}})
        Messenger::dispatchEvent(
            action, Value::record({{"itemID", task->id}, {"mediaID", viewer->file()->id + 1}, {"value", value}}));
    EXPECT_EQ(viewer->fitMode(), fit) << "another version's zoom is no concern of this one";
    EXPECT_NEAR(viewer->zoom(), 2.5, 1e-9);
    EXPECT_EQ(viewer->imageCont()->x(), x);
    // The leader leaves full screen on the other version; this one stays where its user put it.
    click(find("btnFullscreen"));
    ASSERT_EQ(viewer->view(), Image::FULL_SCREEN);
    // The value is the view being left, so FULL_SCREEN here asks the viewer to go back to normal.
    const auto leaveFullScreen = [&](Id media) {
        Messenger::dispatchEvent(
            EventType::GO_TO_FULLSCREEN,
            Value::record(
                {{"itemID", task->id}, {"mediaID", media}, {"action", "switchView"}, {"value", Image::FULL_SCREEN}}));
    };
    leaveFullScreen(viewer->file()->id + 1);
    EXPECT_EQ(viewer->view(), Image::FULL_SCREEN) << "another version's view is no concern of this one";
    leaveFullScreen(viewer->file()->id);
    EXPECT_EQ(viewer->view(), Image::NORMAL) << "the version shown";
    // Drops what the click on full screen reported, so that an entry found below can come from
    // following alone.
    reported.clear();
    Messenger::dispatchEvent(EventType::SCALE_TASK,
                             Value::record({{"itemID", task->id}, {"mediaID", viewer->file()->id}, {"value", 2}}));
    EXPECT_NEAR(viewer->zoom(), 2, 1e-9) << "the version shown";
    // At 2.5 the picture is large enough for the move to -120, -80 to be taken as it is, without
    // being held at an edge.
    lead(EventType::SCALE_TASK, task->id, 2.5);
    lead(EventType::MOVE_TASK, task->id, Value::record({{"imageX", -120}, {"imageY", -80}}));
    EXPECT_EQ(viewer->imageCont()->x(), -120);
    EXPECT_EQ(viewer->imageCont()->y(), -80);
    lead(EventType::MOVE_TASK, task->id, Value::record({{"imageX", 500}, {"imageY", 0}}));
    EXPECT_EQ(viewer->imageCont()->x(), 0) << "the picture still fills the view";
    EXPECT_TRUE(reported.empty()) << "following reports nothing";
    // The listener captures locals of this test, and the scene outlives them.
    Messenger::removeEventListeners(&scene());
}

TEST_F(DocumentViewerTest, ATabletKeepsStillWhileAToolIsInHandAndTurnsAgainOnceTheViewerCloses) {
    const Ref<ToggleIconButton>& text = viewer->tools()->btnText();
    for (const bool on : {true, false}) {
        text->setToggled(on);
        // The state was set from code, so the change event that a tap would bring is sent by hand.
        text->dispatchEvent(Event::CHANGE);
        EXPECT_EQ(StageSettings::isAutoOrientsEnabled(), !on) << "a tablet keeps still while a tool is in hand";
    }
    const auto second = add<DrawableImage>(media("pdf", "brief.pdf"), task);
    ASSERT_TRUE(EventLoop::runUntil([&] { return second->board() != nullptr; }));
    second->tools()->btnText()->setToggled(true);
    second->tools()->btnText()->dispatchEvent(Event::CHANGE);
    ASSERT_FALSE(StageSettings::isAutoOrientsEnabled());
    // The tool is still in hand at this point, so the removal itself has to let the tablet turn
    // again.
    second->remove();
    Stage::instance().removeChild(second);
    EXPECT_TRUE(StageSettings::isAutoOrientsEnabled()) << "a closed viewer lets the tablet turn again";
}

TEST_F(DocumentViewerTest, SavingShootsTheAnnotatedPagesInOrderOfNumberAndShowsTheStartingPageAgain) {
    viewer->saveDrawing(true);
    EXPECT_FALSE(viewer->shotMaker()) << "nothing to save";
    viewer->toFrame(5);
    // Entered from high to low, so the ascending run expected below is not merely the order of
    // entry.
    for (const int page : {9, 1, 0})
        viewer->file()->drawing[page] = {make<DrawingObject>(DrawingObjectType::CURVE, 2, 0xFF0000)};
    // Page 5 is the page shown, and the test enters nothing for it in the file. Its stroke is on
    // the board, and the save has to include it.
    viewer->board()->drawCurves({stroke()});
    // Page 4 has a note but no stroke, so it is shot in the run with notes and passed over in the
    // one without.
    viewer->file()->notes[4] = {make<Note>(Value::record({{"x", 40}, {"y", 50}, {"name", "Only a note"}}))};
    const auto shotPages = [&](bool withNotes) {
        std::vector<int> shot;
        viewer->saveDrawing(withNotes);
        // At each PROGRESS event the viewer stands on the page being shot, so collecting
        // currentFrame() gives the order of the run. The notes are checked at the same moment
        // because they get their handles back afterwards.
        viewer->shotMaker()->on(ScreenshotMaker::PROGRESS, &scene(), [&] {
            shot.push_back(viewer->currentFrame());
            for (const Ref<NoteTool>& tool : viewer->board()->notes())
                EXPECT_TRUE(tool->opened() && tool->bare()) << "a note is shot open and without its handles";
        });
        EXPECT_EQ(viewer->board()->toolsShown(), withNotes);
        EXPECT_TRUE(EventLoop::runUntil([&] {
            // The run goes forward by ticks of the clock, so each turn of the event loop also
            // advances one tick; waiting alone would not finish it.
            advance(ScreenshotMaker::TICK_MS);
            return viewer->shotMaker()->status() == ScreenshotMaker::READY;
        }));
        // The listener refers to this call's own list, so it comes off before the list goes.
        viewer->shotMaker()->off(&scene());
        // Cancelling the finished run closes it. The starting page, the tools and the notes'
        // handles must all be back, as the second run starts from this state.
        viewer->shotMaker()->locker()->dispatchEvent(Event::CANCEL);
        EXPECT_EQ(viewer->currentFrame(), 5);
        EXPECT_TRUE(viewer->board()->toolsShown());
        for (const Ref<NoteTool>& tool : viewer->board()->notes())
            EXPECT_FALSE(tool->bare());
        return shot;
    };
    EXPECT_EQ(shotPages(false), (std::vector<int>{0, 1, 5, 9}));
    EXPECT_EQ(shotPages(true), (std::vector<int>{0, 1, 4, 5, 9}));
}

TEST(MediaVideoPlayer, TheFrameRateReadoutIsCappedAtTheMediaRateAndRedWhenItLags) {
    // 23.46 of 30 lags, so it is rounded to 23.5 and gets the red colour and a down arrow. 28.04
    // is near enough to stay grey and loses its zero decimal, 31.2 is shown as 30, and 0.02, which
    // rounds to 0, shows nothing.
    const std::tuple<double, double, std::string> cases[] = {{23.46, 30, "<font color=\"#ee050b\">23.5\u2193 </font>"},
                                                             {28.04, 30, "<font color=\"#686f76\">28</font>"},
                                                             {31.2, 30, "<font color=\"#686f76\">30</font>"},
                                                             {0.02, 30, ""}};
    for (const auto& [reached, rate, markup] : cases)
        EXPECT_EQ(MediaVideoPlayer::fpsReadout(reached, rate).markup(), markup) << reached;
}

TEST_F(ViewersTest, TheWheelZoomsAVideoByQuartersWithinItsBounds) {
    const auto clip = [&](const char* dimension) {
        return make<File>(
            Value::record({{"id", 8}, {"type", "video"}, {"dimension", dimension}, {"url", server.url("none.mp4")}}));
    };
    struct Case {
        const char* dimension;
        double scale;
        bool forward;
        bool zooms;
        double width;
    };
    // No clip arrives, so the video keeps a base width of 400 and its width is 400 times the
    // scale. A notch goes to the next quarter: 0.3 back gives 0.25, which is 100 wide, and 19.8
    // forward gives 20, which is 8000. The dimension sets the bounds: the 400 wide clip grows no
    // further at four times its size, while the 1920 wide one may not shrink from 0.3 to 0.25.
    for (const Case& c : {Case{"400x300", 0.3, false, true, 100}, Case{"400x300", 1, true, true, 500},
                          Case{"2400x1350", 19.8, true, true, 8000}, Case{"400x300", 4, true, false, 1600},
                          Case{"1920x1080", 0.3, false, false, 120}}) {
        const auto player = add<MediaVideoPlayer>(clip(c.dimension), task);
        player->video()->setScaleX(c.scale);
        EXPECT_EQ(player->wheelZoom(c.forward), c.zooms) << c.dimension << " at " << c.scale;
        EXPECT_NEAR(player->video()->width(), c.width, 1e-6) << c.dimension << " at " << c.scale;
        player->remove();
    }
}

TEST_F(ViewersTest, TheToolsOfAVideoExplainThemselvesWhenThePointerRestsOnThem) {
    // The server has no none.mp4, so the tools have to explain themselves without a picture.
    const auto player = add<DrawableVideoPlayer>(media("video", "none.mp4"), task);
    player->setSize(1000, 700);
    for (const char* tip : {"First frame", "Step back", "Play", "Next markup", "Loop", "Volume", "Fullscreen"})
        EXPECT_EQ(tipOver(tip), tip);
    player->remove();
}

// The frame rate readout grows while playing; the transport buttons must not follow it sideways.
TEST_F(ViewersTest, TheTransportButtonsStayInPlaceWhenPlayBecomesPause) {
    const auto player = add<DrawableVideoPlayer>(media("video", "none.mp4"), task);
    player->setSize(800, 600);
    const auto& navigation = player->navigation();
    const double before = navigation->x();
    const double stepBack = navigation->btnPrevFrame()->x();

    // 13.5 of 25 lags, so the readout takes its long form, with a decimal and an arrow.
    Messenger::dispatchEvent(MediaVideoPlayer::PLAYING_FPS_CHANGED, MediaVideoPlayer::fpsReadout(13.5, 25));
    navigation->setPlaing(true);
    // Lays the tools out again with the longer readout in place, which is where a button that
    // follows it would move.
    player->setSize(800, 600);
    EXPECT_EQ(navigation->x(), before);
    EXPECT_EQ(navigation->btnPrevFrame()->x(), stepBack);
    EXPECT_EQ(navigation->btnPause()->x(), navigation->btnPlay()->x());
    player->remove();
}

TEST_F(ViewersTest, OnATabletAPinchZoomsAVideoWithinItsBoundsAndAPanMovesTheLargerPicture) {
    const Platform::Scope tablet("AND");
    const auto player = add<MediaVideoPlayer>(
        make<File>(Value::record({{"id", 8}, {"type", "video"}, {"dimension", "400x300"}, {"url", "none"}})), task);
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    StageInput& fingers = Stage::instance().input();
    const auto pinch = [&](double factor) {
        fingers.zoom(player->videoCont()->getBounds(nullptr).center(), factor);
        return player->video()->width();
    };
    const double fitted = player->video()->width();
    EXPECT_NEAR(pinch(2), 2 * fitted, 1e-6);
    // The limit is four times the 400 of the dimension, so 1600 wide. The factor of 10 goes beyond
    // it and is refused whole, which leaves the width as the first pinch made it.
    EXPECT_NEAR(pinch(10), 2 * fitted, 1e-6) << "beyond four times the video's own width";
    EXPECT_NEAR(pinch(0.5), fitted, 1e-6);
    // Makes the picture larger than the view again, so that the pans below have somewhere to go.
    pinch(2);

    const Ref<Sprite>& surface = player->videoCont();
    const Point on = surface->getBounds(nullptr).center();
    const Point from{surface->x(), surface->y()};
    fingers.pan(on, {-2, -1});
    // The picture goes two pan steps to the left or as far as its right edge allows, whichever is
    // less. With a view 800 wide, the least x is 800 less the picture's width.
    EXPECT_EQ(surface->x(), std::max(from.x - 2 * MediaVideoPlayer::PAN_FACTOR, -(player->video()->width() - 800)));
    EXPECT_LT(surface->y(), from.y + 1e-9);
    fingers.pan(on, {-1000, 0});
    EXPECT_EQ(surface->x(), -(player->video()->width() - 800)) << "its right edge stops at the view's";

    // The manager and the lock are shared state, so the lock is lifted and the manager disposed of
    // again before the test ends.
    ConferenceLeaderActivityManager::initialize();
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);
    const double zoomed = player->video()->width();
    EXPECT_EQ(pinch(0.5), zoomed) << "the leader zooms for everyone";
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);
    ConferenceLeaderActivityManager::dispose();
    player->remove();
}

TEST_F(ViewersTest, SavingAVideoShootsItsAnnotatedSeekPointsAndLeavesThePeriodAndSeekPointAsTheyWere) {
    makeClip(server.path("count.mp4"), {.seconds = 12, .width = 320, .height = 180});
    const Ref<File> record = media("video", "count.mp4");
    // 12 s at 25 pictures a second, with a seek point every 25 pictures, gives seek points 0 to
    // 11.
    record->duration = 12;
    record->keyframes = 25;
    const auto player = add<DrawableVideoPlayer>(record, task);
    player->setSize(800, 600);
    player->activate();
    ASSERT_TRUE(EventLoop::runUntil([&] { return player->board() != nullptr; }));
    const Ref<VideoController>& controller = player->controller();
    controller->pause();
    // Each turn of the event loop also moves the clock by 100 ms. The frame number alone is not
    // enough: the player must have ended its seek too, since a jump made during one would be lost.
    const auto settlesOn = [&](unsigned frame) {
        return EventLoop::runUntil([&] {
            advance(100);
            return controller->currentFrame() == frame && !player->video()->seeking();
        });
    };
    controller->setPeriod(3, 8);
    ASSERT_TRUE(settlesOn(3)) << "the period's start is sought, and a jump waits for that";
    controller->toFrame(5);
    ASSERT_TRUE(settlesOn(5));
    EXPECT_FALSE(controller->nowPlaying());
    // 10, 2 and 1 lie outside the period of 3 to 8 and are entered out of order. 40 lies beyond
    // the last seek point, 11, and is left out of the run.
    for (const int frame : {10, 2, 1, 40})
        record->drawing[frame] = {make<DrawingObject>(DrawingObjectType::CURVE, 2, 0xFF0000)};
    player->board()->drawCurves({stroke()});

    player->saveDrawing(false);
    std::vector<int> shot;
    player->shotMaker()->on(ScreenshotMaker::PROGRESS, &scene(), [&] { shot.push_back(player->currentFrame()); });
    // The period would hold the controller between 3 and 8 and so keep it from 1, 2 and 10. The
    // run opens it to the whole table and gives it back at the end.
    EXPECT_EQ(controller->firstFrame(), 0u) << "the whole video is open to the run";
    EXPECT_TRUE(EventLoop::runUntil([&] {
        advance(ScreenshotMaker::TICK_MS);
        return player->shotMaker()->status() == ScreenshotMaker::READY;
    }));
    EXPECT_EQ(shot, (std::vector<int>{1, 2, 5, 10})) << "the stroke just drawn on seek point 5 too";
    // Lets the picture settle and the tweens finish, so that the screenshot does not catch them
    // half way.
    advance(ScreenshotMaker::VIDEO_SETTLE_MS);
    finishTweens();
    screenshot("video-save-completed");
    // Cancel has to bring back four things: the period, the seek point, the paused state and the
    // tools.
    player->shotMaker()->locker()->dispatchEvent(Event::CANCEL);
    EXPECT_EQ(controller->firstFrame(), 3u);
    EXPECT_EQ(controller->lastFrame(), 8u);
    EXPECT_TRUE(settlesOn(5));
    EXPECT_FALSE(controller->nowPlaying());
    EXPECT_TRUE(player->board()->toolsShown());

    EXPECT_TRUE(player->videoCont()->mask()) << "the normal view's mask is back";

    // Full screen shows the picture unmasked, also after a save begun there.
    player->switchToFS();
    // The save is cancelled at once. Its clean-up has to go by the view in which the save began,
    // or it would put the normal view's mask on the full-screen picture.
    player->saveDrawing(false);
    player->shotMaker()->locker()->dispatchEvent(Event::CANCEL);
    EXPECT_FALSE(player->videoCont()->mask());

    const Platform::Scope ipad("IOS");
    player->openSavePopUp();
    EXPECT_TRUE(find("Download file"));
    EXPECT_FALSE(find("Save drawing")) << "a tablet only downloads a video";
    EXPECT_FALSE(find("Save drawing & text"));
    player->remove();
}

TEST_F(ViewersTest, AFileThatNoViewerShowsStandsAsABlankFileWithItsNameAndItsDownload) {
    // The tags in the name must appear as text and not be taken as formatting.
    const auto placeholder = add<FileIconViewMidia>(
        make<File>(Value::record({{"id", 9}, {"type", "zip"}, {"name", "<b>sources</b>.zip"}})), task);
    placeholder->setSize(600, 300);
    EXPECT_EQ(placeholder->textField()->text(), "<b>sources</b>.zip");
    ASSERT_TRUE(placeholder->picture());
    // The name may begin up to a pixel above the picture's lower edge, but no higher.
    EXPECT_GT(placeholder->textField()->y(), placeholder->picture()->y() + placeholder->picture()->height() - 1);
    EXPECT_FALSE(placeholder->downloadBar()->visible());
    const double nameY = placeholder->textField()->y();
    task->setActiveDownloadProgress(0.4);
    task->setHasActiveDownload(true);
    EXPECT_TRUE(placeholder->downloadBar()->visible());
    EXPECT_GT(placeholder->downloadBar()->y(), placeholder->textField()->y());
    EXPECT_EQ(placeholder->textField()->y(), nameY) << "the bar's room was kept";
    screenshot("file-icon-downloading");
    task->setHasActiveDownload(false);
    EXPECT_FALSE(placeholder->downloadBar()->visible());
    placeholder->setVisibleHeight(250);
    EXPECT_EQ(placeholder->height(), 250);
    placeholder->remove();
}

// Neither a picture nor a zoom of it.
TEST_F(ViewersTest, ADamagedPictureSaysSoAndOffersNoBoard) {
    // These 512 equal bytes arrive in full under a picture's name but cannot be read as one, so
    // the failure comes from decoding and not from the transfer.
    writeFile(server.path("broken.png"), std::string(512, '\x42'));
    const auto viewer = openPicture("broken.png");
    ASSERT_TRUE(EventLoop::runUntil([&] { return viewer->errorText() != nullptr; }));
    EXPECT_EQ(viewer->errorText()->text(), Image::NOT_FOUND);
    EXPECT_EQ(viewer->board(), nullptr);
    EXPECT_FALSE(showsAZoom());
    viewer->remove();
}

// A service that stalls half way through the picture is given up on, rather than "Buffering." for ever; the page
// opened again once it answers shows the picture.
TEST_F(ViewersTest, APictureWhoseServerFallsSilentSaysSoAndShowsWhenOpenedAgain) {
    makeImage(server.path("poster.png"), 800, 600);
    // Half of the picture is sent and the rest held back, so it is the wait limit that has to end
    // the loading.
    server.sendOnly(0.5);
    const auto stalled = openPicture("poster.png");
    // Its silence counts from when it went out; the client may not yet have heard the answer begin.
    ASSERT_TRUE(EventLoop::runUntil([&] { return server.answers() == 1; }));
    // Lets the client take in what has arrived before the clock jumps by the whole wait limit.
    EventLoop::processEvents();
    advance(HttpTransfer::ANSWER_WAIT_LIMIT_MS);
    ASSERT_TRUE(EventLoop::runUntil([&] { return stalled->errorText() != nullptr; }));
    EXPECT_EQ(stalled->errorText()->text(), Image::NOT_FOUND);
    EXPECT_TRUE(findAll<Preloader>().empty());
    stalled->remove();

    server.sendOnly(1);
    const auto again = openPicture("poster.png");
    EXPECT_TRUE(EventLoop::runUntil([&] { return again->board() != nullptr; }));
    again->remove();
}

// A viewer that goes while its picture is still coming takes its busy ring and ticker along.
TEST_F(ViewersTest, APictureViewerRemovedWhileLoadingLeavesNoRing) {
    makeImage(server.path("poster.png"), 800, 600);
    server.sendOnly(0.5);
    const auto left = openPicture("poster.png");
    ASSERT_TRUE(EventLoop::runUntil([&] { return server.answers() == 1; }));
    // Makes sure that a ring was there, since the checks after the removal would also pass if none
    // had ever been shown.
    ASSERT_EQ(findAll<BusyRingMc>().size(), 1u);
    left->remove();
    EXPECT_TRUE(findAll<BusyRingMc>().empty());
    EXPECT_TRUE(findAll<Preloader>().empty());
    server.sendOnly(1);
}

// The room is the viewer's height less the lower panel's.
TEST_F(ViewersTest, OneToOneShowsTheMiddleOfAPictureLargerThanTheViewAndCentresASmallerOne) {
    // Sideways, x is half the difference between the view and the picture: (800 - 2000) / 2 = -600
    // and (800 - 200) / 2 = 300.
    for (const auto& [width, height, x, y] : {std::tuple{2000, 1500, -600, -481}, std::tuple{200, 100, 300, 189}}) {
        const std::string name = concat("picture", width, ".png");
        makeImage(server.path(name), width, height);
        const auto viewer = openPicture(name);
        ASSERT_TRUE(EventLoop::runUntil([&] { return viewer->board() != nullptr; }));
        viewer->setImageSize("fitToActual");
        EXPECT_EQ(viewer->imageCont()->x(), x) << width;
        EXPECT_EQ(viewer->imageCont()->y(), y) << width;
        viewer->remove();
    }
}

// As a picture does: a document or a video whose server falls silent says why, turns no ring, and comes when it is
// opened again.
TEST_F(ViewersTest, ADocumentOrVideoWhoseServerFallsSilentSaysSoAndShowsWhenOpenedAgain) {
    makePdf(server.path("brief.pdf"), 3);
    makeClip(server.path("clip.mp4"), {.seconds = 4, .width = 320, .height = 180});
    // Both kinds are handled as a MediaViewer, and each branch converts to it because the
    // conditional needs one common type.
    const auto open = [&](const std::string& type, const std::string& name) -> Ref<MediaViewer> {
        const Ref<MediaViewer> viewer = type == "pdf"
                                            ? Ref<MediaViewer>(add<DrawableImage>(media(type, name), task))
                                            : Ref<MediaViewer>(add<DrawableVideoPlayer>(media(type, name), task));
        viewer->setSize(800, 600);
        viewer->setVisibleHeight(600);
        viewer->activate();
        return viewer;
    };
    // Half a document cannot be shown; a video of which nothing came cannot be played, while one whose first part came
    // shows that part.
    const std::tuple<const char*, const char*, double, const char*> cases[] = {
        {"pdf", "brief.pdf", 0.5, Image::NOT_FOUND}, {"video", "clip.mp4", 0, MediaVideoPlayer::PLAY_FAILED}};
    for (const auto& [type, name, share, message] : cases) {
        server.sendOnly(share);
        // The server's count runs on over both cases, so the wait is for one answer more than
        // those already given.
        const std::size_t asked = server.answers();
        const Ref<MediaViewer> stalled = open(type, name);
        ASSERT_TRUE(EventLoop::runUntil([&] { return server.answers() > asked; })) << type;
        // Searches the text fields on screen for the message, which works for both kinds of viewer
        // through no more than their common base.
        const auto errorText = [&] {
            const auto shown = findAll<TextField>();
            return std::ranges::any_of(shown, [&](const Ref<TextField>& field) { return field->text() == message; });
        };
        // The silence counts from the last bytes that the client has heard, which may come after a step of the clock.
        ASSERT_TRUE(EventLoop::runUntil([&] {
            // The jump is repeated in each turn, so bytes heard late cost one more round instead
            // of failing the test.
            advance(HttpTransfer::STALL_LIMIT_MS);
            return errorText();
        })) << type;
        EXPECT_TRUE(findAll<BusyRingMc>().empty()) << type;
        EXPECT_TRUE(findAll<Preloader>().empty()) << type;
        stalled->remove();
        // The viewer is taken off the scene as well, or its message would still be found when the
        // reopened one is checked.
        scene().removeChild(stalled);

        server.sendOnly(1);
        const Ref<MediaViewer> again = open(type, name);
        // A board is put up once there is something to draw on, so finding one marks the load as
        // done.
        EXPECT_TRUE(EventLoop::runUntil([&] { return !findAll<DrawingBoard>().empty(); })) << type;
        EXPECT_FALSE(errorText()) << type;
        again->remove();
        scene().removeChild(again);
    }
}

TEST_F(ViewersTest, AMissingOrDamagedVideoSaysWhyInsteadOfBufferingForEver) {
    writeFile(server.path("broken.mp4"), std::string(4096, '\x42'));
    // A file that the server lacks and one that arrives but is no video must give different
    // messages.
    const std::pair<const char*, const char*> cases[] = {{"missing.mp4", MediaVideoPlayer::NOT_FOUND},
                                                         {"broken.mp4", MediaVideoPlayer::PLAY_FAILED}};
    for (const auto& [name, message] : cases) {
        const auto player = add<DrawableVideoPlayer>(media("video", name), task);
        player->setSize(800, 600);
        player->setVisibleHeight(600);
        player->activate();
        ASSERT_TRUE(EventLoop::runUntil([&] { return player->errorText() != nullptr; })) << name;
        EXPECT_EQ(player->errorText()->text(), message);
        EXPECT_EQ(player->video()->preloader()->parent(), nullptr) << name;
        EXPECT_FALSE(showsAZoom()) << "of a picture that is not there: " << name;
        player->remove();
    }
}

// The picture zooms about the middle of what is seen of it, drags within its frame, and a leader's view goes out
// as he zooms and drags and comes in for the members' players.
// The page grants another room when the window changes: a fitted picture follows it, a zoomed one keeps its zoom.
TEST_F(ViewersTest, AFittedVideoFollowsTheRoomOfThePageAndAZoomedOneKeepsItsZoom) {
    const auto player = add<DrawableVideoPlayer>(media("video", "none.mp4"), task);
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    const double fitted = player->video()->height();
    player->setVisibleHeight(500);
    // The video is fitted by its height here, so 100 less room makes it 100 lower.
    EXPECT_NEAR(player->video()->height(), fitted - 100, 1e-6);

    // One notch of the wheel turns the fit into CUSTOM_SIZE, and from then on neither a new height
    // nor a new width of the page changes the video.
    ASSERT_TRUE(player->wheelZoom(true));
    const double zoomed = player->video()->width();
    player->setVisibleHeight(700);
    EXPECT_EQ(player->videoProportions(), MediaVideoPlayer::CUSTOM_SIZE);
    EXPECT_EQ(player->video()->width(), zoomed);
    player->setWidth(900);
    EXPECT_EQ(player->video()->width(), zoomed);
    player->remove();
}

TEST_F(ViewersTest, AZoomedVideoDragsWithinItsFrameAndTheLeadersViewGoesOutAndComesIn) {
    std::vector<std::string> reported;
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, &scene(), [&](const Value& record) {
        EXPECT_EQ(record["itemID"].toId(), task->id);
        reported.push_back(record["action"].text());
    });
    const auto player = add<DrawableVideoPlayer>(media("video", "none.mp4"), task);
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    const Ref<Sprite>& surface = player->videoCont();
    // 145 of the 600 are not open to the picture, so the middle of its frame lies at (600 - 145) /
    // 2 = 227.5.
    const Point middle{400, (600 - 145) / 2.0};
    // Gives the point of the picture that lies under the middle of the frame, as a fraction of its
    // size. 0.5 means that zooming kept the centre in place.
    const auto shownMiddle = [&] {
        return Point{(middle.x - surface->x()) / player->video()->width(),
                     (middle.y - surface->y()) / player->video()->height()};
    };
    drag(middle, middle + Point{-100, 0});
    EXPECT_EQ(surface->x(), std::round((800 - player->video()->width()) / 2)) << "a fitted picture stays put";
    for (int notch = 0; notch < 4; ++notch)
        wheel(middle, 1);
    ASSERT_GT(player->video()->width(), 800);
    EXPECT_NEAR(shownMiddle().x, 0.5, 1e-6) << "the middle of the view stays on the picture's middle";
    EXPECT_EQ(player->videoProportions(), MediaVideoPlayer::CUSTOM_SIZE);

    drag(middle, middle + Point{-60, -40});
    // The least x at which the right edge still reaches the view's. The drag goes 60 to the left
    // of the centred place unless this limit comes first, and the tolerance of 1 allows for
    // rounding.
    const double leftmost = 800 - player->video()->width();
    EXPECT_NEAR(surface->x(), std::max(leftmost, -(player->video()->width() - 800) / 2 - 60), 1);
    drag(middle, middle + Point{-3000, 0});
    EXPECT_EQ(surface->x(), leftmost) << "its right edge stops at the view's";
    const Point dragged{surface->x(), surface->y()};
    player->setSize(800, 600);
    EXPECT_EQ((Point{surface->x(), surface->y()}), dragged) << "a redraw keeps a zoomed picture where it was";
    // The first move is the drag of the fitted picture, which is reported although the picture
    // stayed put. The four notches and the two later drags follow; the redraw adds nothing.
    EXPECT_EQ(reported, (std::vector<std::string>{"move", "scale", "scale", "scale", "scale", "move", "move"}));
    reported.clear();

    const auto lead = [&](EventName<Value> action, Id file, Value value) {
        Messenger::dispatchEvent(action, Value::record({{"itemID", file}, {"value", std::move(value)}}));
    };
    lead(EventType::SCALE_TASK, 99, 1);
    EXPECT_GT(player->video()->width(), 800) << "another file's view is no concern of this one";
    lead(EventType::SCALE_TASK, task->id, 3);
    EXPECT_NEAR(player->video()->scaleX(), 3, 1e-9);
    // At scale 3 the picture is wide enough for -150 to be taken as it is, while a y of 20 would
    // bring the top edge inside the frame and becomes 0.
    lead(EventType::MOVE_TASK, task->id, Value::record({{"imageX", -150}, {"imageY", 20}}));
    EXPECT_EQ(surface->x(), -150);
    EXPECT_EQ(surface->y(), 0) << "no edge comes inside the frame";
    lead(EventType::ZOOM_TASK, task->id, MediaVideoPlayer::FIT_TO_WIDTH);
    EXPECT_EQ(player->videoProportions(), MediaVideoPlayer::FIT_TO_WIDTH);
    EXPECT_NEAR(player->video()->width(), 800, 1e-6);
    // The listener fills a local list, so it comes off before the test returns.
    Messenger::removeEventListeners(&scene());
    player->remove();
}

} // namespace
} // namespace qb::test
