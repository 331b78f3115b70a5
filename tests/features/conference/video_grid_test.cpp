/*
 * Tests how a conference's video grid lays out its tiles, keeps them in step with the members and
 * their cameras, and hands over to the full-screen view and back. The last tests take a single
 * display and the own picture by themselves. The grid tests change a conference played by hand,
 * through calls such as join, leave and changeRemoteMode, and read the tiles straight afterwards.
 * A stream shows in one place at a time, so opening the view empties the tiles, and closing it
 * fills them again from the conference as it then stands.
 */
#include "base/messenger.h"
#include "features/conference/audio_video_settings.h"
#include "features/conference/conference_fixture.h"
#include "features/conference/lm_video_grid.h"
#include "features/conference/video/camera_button.h"
#include "features/conference/video/conference_video_view.h"
#include "features/conference/video/our_video_output.h"
#include "features/conference/video/video_display.h"
#include "features/conference/video_grid.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "platform/display/stage.h"
#include "platform/media/video.h"
#include "platform/tween/tween.h"
#include "ui/core/text_field.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using test::HandConference;

class VideoGridTest : public test::ConferenceFixture {
protected:
    // Gives null both for a member without a tile and for one whose tile has no stream; where the
    // difference matters, check tileUsers as well.
    static Ref<UserStream> streamOf(const VideoGrid& grid, const Ref<User>& member) {
        for (const auto& tile : grid.memberTiles())
            if (tile->user() == member)
                return tile->stream();
        return nullptr;
    }
    // Leaves out the own tile and keeps the order of the tiles, so comparing with a Users list
    // checks the order too.
    static std::vector<Ref<User>> tileUsers(const VideoGrid& grid) {
        return mapped(grid.memberTiles(), [](const auto& tile) { return tile->user(); });
    }
};

TEST_F(VideoGridTest, TheTilesFillOneOrTwoColumnsAtFourToThree) {
    // The own tile comes first, so places has one entry more than members. Tile heights are
    // rounded to whole pixels.
    struct Case {
        const char* mode;
        bool messengers;
        double width;
        Users members;
        Size tile;
        std::vector<Point> places;
        double tilesHeight;
    };
    // Two columns share the width less a gap of 2: 400 gives (400 - 2) / 2 = 199 wide and 149.25,
    // so 149, high, with the second column at 201. Rows lie 1 apart, which puts the second at 150,
    // yet the total height leaves that gap out: 2 * 149 = 298. A lone own tile takes the full
    // width even in grid mode.
    const std::vector<Case> cases{
        {VideoGrid::MODE_GRID, false, 400, {bob, cat, dan}, {199, 149}, {{0, 0}, {201, 0}, {0, 150}, {201, 150}}, 298},
        {VideoGrid::MODE_GRID, false, 400, {}, {400, 300}, {{0, 0}}, 300},
        {VideoGrid::MODE_GRID, true, 180, {bob, cat}, {89, 67}, {{0, 0}, {91, 0}, {0, 68}}, 134},
        {VideoGrid::MODE_LIST, true, 180, {bob}, {180, 135}, {{0, 0}, {0, 136}}, 270},
        {VideoGrid::MODE_LIST, false, 300, {bob, cat}, {300, 225}, {{0, 0}, {0, 226}, {0, 452}}, 675},
    };
    for (const Case& c : cases) {
        const auto conference = make<HandConference>(c.members);
        const Ref<VideoGrid> grid = c.messengers ? add<LMVideoGrid>(conference) : add<VideoGrid>(conference);
        grid->setCurrentMode(c.mode);
        grid->setWidth(c.width);
        // The plain grid keeps a row for its camera button above the tiles, which moves each tile
        // down and adds to the height; the messenger grid has no such row.
        const double room = c.messengers ? 0 : grid->cameraButton()->height();
        SCOPED_TRACE(concat(c.mode, " ", c.width, " with ", c.members.size(), " members"));
        const std::vector<Ref<Container>> tiles = grid->tiles();
        ASSERT_EQ(tiles.size(), c.places.size());
        EXPECT_EQ(tiles.front(), grid->ownTile());
        for (std::size_t index = 0; index < tiles.size(); ++index) {
            EXPECT_EQ(tiles[index]->width(), c.tile.width);
            EXPECT_EQ(tiles[index]->height(), c.tile.height);
            EXPECT_EQ(tiles[index]->x(), c.places[index].x);
            EXPECT_EQ(tiles[index]->y(), c.places[index].y + room);
        }
        EXPECT_EQ(grid->height(), c.tilesHeight + room);
        grid->close();
    }
}

// Floating over a member without video, the own picture would hide his name and "NO VIDEO AVAILABLE".
TEST_F(VideoGridTest, TheFloatingOwnPictureAndItsButtonLieBelowTheMemberTiles) {
    const auto conference = make<HandConference>(Users{bob});
    const auto grid = add<VideoGrid>(conference, true);
    grid->setWidth(300);
    // The offset does not enter the figures below, as tiles and button are placed relative to the
    // grid.
    grid->setPosition(10, 10);
    screenshot("video-grid-own-picture-over");
    const Ref<VideoDisplay>& member = grid->memberTiles().front();
    EXPECT_EQ(member->y(), 0);
    // A width of 300 at four to three gives 225, so the own picture starts at 225 rather than over
    // the member.
    EXPECT_EQ(member->height(), 225);
    EXPECT_EQ(grid->ownTile()->y(), member->height());
    EXPECT_EQ(grid->height(), member->height() + grid->ownTile()->height());
    EXPECT_GE(grid->cameraButton()->y(), member->height());
    EXPECT_EQ(grid->cameraButton()->x() + grid->cameraButton()->width(), 300 - VideoGrid::OVERLAY_INSET);
    grid->close();
}

TEST_F(VideoGridTest, OnlyAnotherFormRedrawsAndAnnounces) {
    const auto grid = add<LMVideoGrid>(runningConference());
    grid->setWidth(180);
    int resizes = 0;
    // Listening starts after setWidth, so only changes of mode are counted.
    grid->on(Event::RESIZE, &*grid, [&] { ++resizes; });
    // The grid is already in list mode, so this must pass without a redraw or an event.
    grid->setCurrentMode(VideoGrid::MODE_LIST);
    EXPECT_EQ(resizes, 0);
    grid->setCurrentMode(VideoGrid::MODE_GRID);
    EXPECT_EQ(resizes, 1);
    // Three members and the own tile make two rows of two; at 180 wide each tile is 89 by 67, so 2
    // * 67 = 134.
    EXPECT_EQ(grid->height(), 134);
    EXPECT_EQ(grid->memberTiles().front()->userTextFormat().size, VideoGrid::GRID_NAME_SIZE);
}

TEST_F(VideoGridTest, TilesFollowTheMembersAndTheirCameras) {
    const auto conference = runningConference();
    const auto grid = add<LMVideoGrid>(conference);
    EXPECT_EQ(tileUsers(*grid), (Users{bob, cat, dan}));
    EXPECT_EQ(streamOf(*grid, bob), conference->streamOf(bob));
    EXPECT_FALSE(streamOf(*grid, dan)) << "who has not answered has no video";

    // Dan was invited and has his tile already, so joining only fills it. Eve was not, so her
    // joining adds a tile at the end.
    const auto dans = conference->join(dan);
    EXPECT_EQ(streamOf(*grid, dan), dans);
    const auto eve = user(5, "Eve");
    conference->join(eve);
    EXPECT_EQ(tileUsers(*grid), (Users{bob, cat, dan, eve}));
    conference->leave(cat);
    EXPECT_EQ(tileUsers(*grid), (Users{bob, dan, eve}));

    // This mode sends no picture: the tile stays in its place and only its stream goes, to come
    // back with the next mode that has video.
    conference->changeRemoteMode(bob, ConferenceMode::IN_ALL_OUT_AUDIO);
    EXPECT_FALSE(streamOf(*grid, bob));
    conference->changeRemoteMode(bob, ConferenceMode::ALL);
    EXPECT_EQ(streamOf(*grid, bob), conference->streamOf(bob));

    // The own tile goes by our own mode, so Bob's changes above have left it disabled.
    EXPECT_FALSE(grid->ownTile()->enabled());
    conference->setMode(ConferenceMode::ALL);
    EXPECT_TRUE(grid->ownTile()->enabled());
}

// One who turns the invitation down never joins, and would leave a tile without video for the rest of the call.
TEST_F(VideoGridTest, WhoTurnsTheCallDownLosesHisTile) {
    const auto conference = runningConference();
    const auto grid = add<LMVideoGrid>(conference);
    // No leave follows a refusal, so the grid has to act on this event by itself.
    conference->dispatchEvent(ConferenceEvent::USER_REJECT, dan);
    EXPECT_EQ(tileUsers(*grid), (Users{bob, cat}));
}

// A member found offline keeps his place in the conference without a tile, in this grid and in any built later,
// until he joins.
TEST_F(VideoGridTest, AMemberDroppedAsOfflineLosesHisTileUntilHeJoins) {
    const auto conference = runningConference();
    const auto grid = add<LMVideoGrid>(conference);
    conference->dropOffline(dan);
    EXPECT_EQ(tileUsers(*grid), (Users{bob, cat}));
    EXPECT_TRUE(conference->member(dan->id));
    // This grid was not there when Dan was dropped, so it can only learn of it from the
    // conference's own record.
    EXPECT_EQ(tileUsers(*make<LMVideoGrid>(conference)), (Users{bob, cat})) << "a grid built afterwards";
    // Closing the view brings the tiles in line with the members again, which must not bring Dan
    // back.
    click(grid->memberTiles().front());
    click(grid->fullScreenView()->closeButton());
    EXPECT_EQ(tileUsers(*grid), (Users{bob, cat})) << "after the full-screen view";

    conference->join(dan);
    EXPECT_FALSE(conference->isOffline(dan));
    EXPECT_EQ(tileUsers(*grid), (Users{bob, cat, dan}));
}

TEST_F(VideoGridTest, TheFullScreenViewBorrowsTheStreamsAndTheGridFollowsTheMembersAfterIt) {
    const auto conference = runningConference();
    const auto grid = add<LMVideoGrid>(conference);
    grid->setWidth(180);
    conference->setMode(ConferenceMode::ALL);
    click(grid->memberTiles().front());

    const Ref<ConferenceVideoView> view = grid->fullScreenView();
    ASSERT_TRUE(view);
    EXPECT_EQ(stage().displayState(), DisplayState::FULL_SCREEN);
    EXPECT_EQ(view->width(), stage().stageWidth());
    EXPECT_EQ(view->largeDisplay()->stream(), conference->streamOf(bob));
    for (const auto& tile : grid->memberTiles())
        EXPECT_FALSE(tile->stream()) << "a stream shows in one place at a time";
    // Our mode is still ALL; the tile is disabled only because the view is open.
    EXPECT_FALSE(grid->ownTile()->enabled());

    conference->leave(cat);
    conference->join(dan);
    EXPECT_EQ(tileUsers(*grid), (Users{bob, cat, dan})) << "the view answers for the members meanwhile";
    click(view->closeButton());
    EXPECT_FALSE(grid->fullScreenView());
    EXPECT_EQ(stage().displayState(), DisplayState::NORMAL);
    // The changes made while the view was up reach the tiles in one go as it closes: Cat's tile is
    // gone and Dan's now has his stream.
    EXPECT_EQ(tileUsers(*grid), (Users{bob, dan}));
    EXPECT_EQ(streamOf(*grid, bob), conference->streamOf(bob));
    EXPECT_EQ(streamOf(*grid, dan), conference->streamOf(dan));
    EXPECT_TRUE(grid->ownTile()->enabled());
}

TEST_F(VideoGridTest, ClosingTheGridTakesItsViewDownAndTheStageOutOfFullScreen) {
    const auto conference = runningConference();
    const auto grid = add<VideoGrid>(conference);
    click(grid->ownTile());
    ASSERT_TRUE(grid->fullScreenView());
    EXPECT_EQ(grid->fullScreenView()->selectedUser(), ann);
    conference->stop();
    // Closing with the view still open has to undo that as well: the view goes, the stage returns
    // to normal and the own tile leaves its parent.
    grid->close();
    EXPECT_EQ(stage().displayState(), DisplayState::NORMAL);
    EXPECT_FALSE(grid->fullScreenView());
    EXPECT_FALSE(grid->ownTile()->parent());
}

TEST_F(VideoGridTest, LeavingFullScreenFromOutsideClosesTheViewAndKeepsTheState) {
    stage().setDisplayState(DisplayState::FULL_SCREEN);
    const auto grid = add<VideoGrid>(runningConference());
    click(grid->memberTiles().front());
    ASSERT_TRUE(grid->fullScreenView());
    // No close button is clicked: the stage leaves full screen by itself, and the grid must notice
    // and drop its view while keeping its three member tiles.
    stage().setDisplayState(DisplayState::NORMAL);
    EXPECT_FALSE(grid->fullScreenView());
    EXPECT_EQ(grid->memberTiles().size(), 3U);
}

using VideoDisplayTest = test::ConferenceFixture;

TEST_F(VideoDisplayTest, OnlyAUserGetsANameLineAndEachStreamAFreshPicture) {
    const auto display = add<VideoDisplay>();
    display->setData(bob);
    EXPECT_THAT(shownTexts(), testing::Contains("Bob"));
    // The same name as a plain string shows no line, so the kind of data decides, and the line
    // from the user before must go.
    display->setData(std::string("Bob"));
    EXPECT_THAT(shownTexts(), testing::Not(testing::Contains("Bob"))) << "a name only for a user";

    const auto stream = make<UserStream>(make<NetConnection>(), bob);
    display->setStream(stream);
    ASSERT_EQ(findAll<Video>().size(), 1U);
    // Holding the first picture keeps it alive, so the new one cannot take over its address and
    // the comparison below means something.
    const Ref<Video> first = findAll<Video>().front();
    display->setStream(stream);
    ASSERT_EQ(findAll<Video>().size(), 1U);
    EXPECT_NE(findAll<Video>().front(), first) << "the same stream again gets a new picture";

    display->remove();
    EXPECT_TRUE(findAll<Video>().empty());
    EXPECT_FALSE(display->stream());
    EXPECT_FALSE(display->data().has_value());
}

TEST_F(VideoDisplayTest, ALongNameKeepsToTheRoomBelowTheNoVideoTextAndEndsInDots) {
    const std::string longName = "Maximiliana Wolfeschlegelsteinhausen-Bergerdorff the Third of Larkspur";
    // Returns the no-video text and the name line, in the order they are found. The display leaves
    // the scene before the next call, or findAll would pick up its fields too; the returned
    // references keep both fields readable.
    const auto nameLine = [&](Size tile, double fontSize, const std::string& name) {
        const auto display = add<VideoDisplay>();
        display->setSize(tile.width, tile.height);
        display->setUserTextFormat({.font = AppFontNames::FREESET, .size = fontSize});
        display->setData(user(7, name));
        const auto lines = findAll<TextField>();
        display->removeFromParent();
        EXPECT_EQ(lines.size(), 2U);
        return std::pair{lines.front(), lines.back()};
    };
    for (const auto& [tile, fontSize] : {std::pair{Size{89, 67}, 10.0}, std::pair{Size{160, 120}, 13.0}}) {
        SCOPED_TRACE(concat(tile.width, " wide"));
        // The short name fits on one line, so its height is the measure for telling whether the
        // long one wrapped.
        const auto [noVideo, shortName] = nameLine(tile, fontSize, "Bob Wolfe");
        EXPECT_EQ(shortName->text(), "Bob Wolfe");
        const auto [_, name] = nameLine(tile, fontSize, longName);
        EXPECT_TRUE(name->text().ends_with("...")) << name->text();
        // Without its three dots, what is shown must be an unbroken beginning of the full name.
        EXPECT_TRUE(longName.starts_with(name->text().substr(0, name->text().size() - 3))) << name->text();
        EXPECT_LE(name->y() + name->height(), tile.height);
        if (name->height() > shortName->height()) {
            EXPECT_GE(name->y(), noVideo->y() + noVideo->height()) << "more lines than one only below the text";
        }
    }
}

using OurVideoOutputTest = test::UiFixture;

TEST_F(OurVideoOutputTest, TheOwnPictureFoldsAwayAndLetsGoOfTheCameraForGood) {
    test::SyntheticDevices devices({0xE04040}, {440});
    AudioVideoSettings::setCamera();
    const auto output = add<OurVideoOutput>(true);
    output->setEnabled(true);
    EXPECT_TRUE(output->showsCamera());
    click(output);
    EXPECT_TRUE(output->collapsed());
    output->setCollapsed(true);
    // Count before the tweens finish: the click started one, and folding what is already folded
    // must not start another.
    EXPECT_EQ(Tween::runningCount(), 1) << "the second fold changes nothing";
    finishTweens();

    output->forceCameraDetach();
    // Switching off and on would otherwise take the camera again, as it did above; after a forced
    // detach it must not.
    output->setEnabled(false);
    output->setEnabled(true);
    EXPECT_FALSE(output->showsCamera());
    Messenger::dispatchEvent(EventType::CHANGE_CAMERA);
    output->remove();

    // Built with false, the output does not fold on a click.
    const auto still = add<OurVideoOutput>(false);
    click(still);
    EXPECT_FALSE(still->collapsed());
    // The camera setting is static and outlives this test's devices, so it is cleared here.
    AudioVideoSettings::clearCamera();
}

} // namespace
} // namespace qb
