/*
 * Checks the conference's video area: the members' tiles, the own tile, a large place for whoever
 * is selected, and the two camera buttons. The fixture's conference is changed by hand, and the
 * view is expected to follow. A member's stream is shown in one place at a time, going to the
 * large display when he is selected and back to his tile when another is.
 */
#include "base/messenger.h"
#include "features/conference/audio_video_settings.h"
#include "features/conference/conference_fixture.h"
#include "features/conference/video/conference_video_view.h"
#include "features/conference/video/our_video_avatar.h"
#include "features/conference/video/our_video_output.h"
#include "features/conference/video/video_avatar.h"
#include "features/conference/video/video_display.h"
#include "model/events/event_type.h"
#include "ui/controls/toggle_icon_button.h"

namespace qb {
namespace {

class ConferenceVideoViewTest : public test::ConferenceFixture {
protected:
    Ref<VideoAvatar> tileOf(const Ref<User>& member) const {
        for (const auto& tile : view->memberTiles())
            if (tile->user() == member)
                return tile;
        return nullptr;
    }

    // Bob and Cat have joined before the view is built, so it has to pick their streams up from
    // the conference, having missed their join events.
    Ref<test::HandConference> conference = runningConference();
    Ref<ConferenceVideoView> view = add<ConferenceVideoView>(conference);
};

TEST_F(ConferenceVideoViewTest, AStreamMovesBetweenItsTileAndTheLargeDisplay) {
    const Ref<UserStream> bobs = conference->streamOf(bob);
    view->setSelectedUser(bob);
    EXPECT_EQ(view->largeDisplay()->stream(), bobs);
    EXPECT_FALSE(tileOf(bob)->videoDisplay()->stream());
    EXPECT_TRUE(tileOf(bob)->selected());

    view->setSelectedUser(cat);
    EXPECT_EQ(tileOf(bob)->videoDisplay()->stream(), bobs);
    EXPECT_FALSE(tileOf(bob)->selected());
    EXPECT_EQ(view->largeDisplay()->stream(), conference->streamOf(cat));

    // Ann is the own user and has no incoming stream: her own output takes the large place, the
    // display is hidden and Cat's stream goes back to its tile.
    view->setSelectedUser(ann);
    ASSERT_TRUE(view->largeOwnOutput());
    EXPECT_FALSE(view->largeDisplay()->visible());
    EXPECT_TRUE(view->ownTile()->selected());
    EXPECT_EQ(tileOf(cat)->videoDisplay()->stream(), conference->streamOf(cat));

    // Someone outside the conference counts as no selection, which also takes down Ann's large
    // output and brings back the display, empty.
    view->setSelectedUser(user(9, "Stranger"));
    EXPECT_FALSE(view->selectedUser());
    EXPECT_FALSE(view->largeOwnOutput());
    EXPECT_TRUE(view->largeDisplay()->visible());
    EXPECT_FALSE(view->largeDisplay()->stream());
}

TEST_F(ConferenceVideoViewTest, TheShownMemberWhoLeavesFadesAndComesBackLarge) {
    EXPECT_EQ(tileOf(dan)->alpha(), 0.5) << "who has not answered yet";
    view->setSelectedUser(bob);
    // Leaving empties the large display, but Bob's tile stays, dimmed. His new stream then goes
    // large without his being selected again.
    conference->leave(bob);
    EXPECT_FALSE(view->largeDisplay()->stream());
    EXPECT_EQ(tileOf(bob)->alpha(), 0.5);
    const auto again = conference->join(bob);
    EXPECT_EQ(view->largeDisplay()->stream(), again);
    EXPECT_EQ(tileOf(bob)->alpha(), 1);

    // The conference keeps the stream while her video is off, so the same one comes back to the
    // tile.
    conference->changeRemoteMode(cat, ConferenceMode::IN_ALL_OUT_AUDIO);
    EXPECT_FALSE(tileOf(cat)->videoDisplay()->stream());
    conference->changeRemoteMode(cat, ConferenceMode::ALL);
    EXPECT_EQ(tileOf(cat)->videoDisplay()->stream(), conference->streamOf(cat));
}

TEST_F(ConferenceVideoViewTest, TheOwnCameraFollowsTheOwnMode) {
    view->setSelectedUser(ann);
    conference->setMode(ConferenceMode::ALL);
    EXPECT_TRUE(view->ownTile()->videoDisplay()->enabled());
    EXPECT_TRUE(view->largeOwnOutput()->enabled());
    conference->setMode(ConferenceMode::IN_ALL_OUT_AUDIO);
    EXPECT_FALSE(view->ownTile()->videoDisplay()->enabled());
    EXPECT_FALSE(view->largeOwnOutput()->enabled());
}

TEST_F(ConferenceVideoViewTest, TheCameraButtonsShowAndChooseTheFrontOrTheBackCamera) {
    struct Case {
        std::vector<Color> cameras;
        bool enabled;
        bool backShown;
    };
    std::optional<Point> frontPlace;
    for (const Case& c : std::vector<Case>{{{}, false, true}, {{0xE04040}, true, false}, {{1, 2}, true, true}}) {
        // Hides the fixture's devices during this pass, and has to be there before the view is
        // built.
        test::SyntheticDevices devices(c.cameras, {440});
        const auto shown = add<ConferenceVideoView>(conference);
        SCOPED_TRACE(concat(c.cameras.size(), " cameras"));
        EXPECT_EQ(shown->frontCameraButton()->enabled(), c.enabled);
        EXPECT_EQ(shown->backCameraButton()->enabled(), c.enabled);
        EXPECT_EQ(shown->backCameraButton()->visible(), c.backShown);
        stage().updateLayout();
        const Point front = shown->frontCameraButton()->localToGlobal({});
        // In the first pass there is no earlier place, so the value is compared with itself; the
        // later passes compare with the one before.
        EXPECT_EQ(frontPlace.value_or(front).x, front.x)
            << "the front camera keeps its place, the back one shown or not";
        EXPECT_EQ(frontPlace.value_or(front).y, front.y);
        frontPlace = front;
        // Measured with the back button hidden as well, since it keeps its room at the margin.
        const double backEnd = shown->backCameraButton()->localToGlobal({}).x + shown->backCameraButton()->width();
        EXPECT_EQ(backEnd, shown->localToGlobal({}).x + shown->width() - ConferenceVideoView::MARGIN)
            << "the buttons keep to the right margin, however far the strip of tiles reaches";
        shown->remove();
    }

    test::SyntheticDevices two({1, 2}, {440});
    AudioVideoSettings::setCameraIndex(ConferenceVideoView::BACK_CAMERA);
    const auto shown = add<ConferenceVideoView>(conference);
    shown->setSize(800, 600);
    EXPECT_TRUE(shown->frontCameraButton()->toggled()) << "the front camera's button shows it off";
    EXPECT_FALSE(shown->backCameraButton()->toggled());
    int changes = 0;
    Messenger::addEventListener(EventType::CHANGE_CAMERA, &*shown, [&] { ++changes; });
    // The second click falls on the camera already chosen: the buttons must keep their state
    // rather than flip, and the change is announced again, which makes two.
    for (int click = 0; click < 2; ++click) {
        this->click(shown->frontCameraButton());
        EXPECT_EQ(AudioVideoSettings::cameraIndex(), ConferenceVideoView::FRONT_CAMERA);
        EXPECT_FALSE(shown->frontCameraButton()->toggled());
        EXPECT_TRUE(shown->backCameraButton()->toggled());
    }
    EXPECT_EQ(changes, 2);
    this->click(shown->backCameraButton());
    EXPECT_EQ(AudioVideoSettings::cameraIndex(), ConferenceVideoView::BACK_CAMERA);
    shown->remove();
}

TEST_F(ConferenceVideoViewTest, RemovingLetsGoOfEverythingAndKeepsTheStreams) {
    view->setSelectedUser(bob);
    view->remove();
    EXPECT_FALSE(view->selectedUser());
    EXPECT_TRUE(view->memberTiles().empty());
    EXPECT_EQ(view->numChildren(), 0);
    // Cat leaves after the view is gone, so her event comes when the view has already dropped its
    // tiles.
    conference->leave(cat);
    EXPECT_TRUE(conference->streamOf(bob)) << "streams belong to the conference";
}

} // namespace
} // namespace qb
