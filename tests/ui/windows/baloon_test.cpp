#include "model/users/user.h"
#include "platform/display/bitmap.h"
#include "support/ui_fixture.h"
#include "support/web_server.h"
#include "ui/windows/remind_baloon.h"
#include "ui/windows/user_rights_baloon.h"
#include "ui/windows/users_rights_baloon.h"

#include "base/event_loop.h"

namespace qb {
namespace {

using Balloons = test::UiFixture;

Ref<User> userNamed(const std::string& name, const std::string& picture = {}) {
    const auto user = User::bare(1, AppColors::ORANGE);
    user->setName(name);
    user->setUserpic(picture);
    return user;
}

TEST_F(Balloons, LeaveAfterTheirDelayOrOnAClickAndCanBeShownAgain) {
    const auto balloon = addAt<Baloon>({100, 100}, "Downloaded file: <b>notes.pdf</b>");
    advance(3200);
    EXPECT_TRUE(balloon->stage());
    advance(200);
    EXPECT_FALSE(balloon->stage());

    scene().addChild(balloon);
    advance(400);
    EXPECT_EQ(balloon->alpha(), 1);
    click(balloon);
    advance(400);
    EXPECT_FALSE(balloon->stage());
}

TEST_F(Balloons, RightsNoticesShowNamesAsTypedAndStayUntilClosed) {
    stage().setStageSize(800, 220);
    const auto ann = userNamed("<i>Ann</i>"), bob = userNamed("Bob");
    const auto first = make<UserRightsBaloon>(bob, "");
    const auto single = make<UserRightsBaloon>(ann, "");
    EXPECT_FALSE(first->stage());
    EXPECT_EQ(single->y(), 110) << "a replacement does not slide";
    const auto several = make<UsersRightsBaloon>(std::vector{ann, bob});
    several->setX(270);
    click(single);
    advance(5000);
    make<RemindBaloon>("Review of the second cut is starting at 09:05 in Room 2")->setX(540);
    addAt<Baloon>({20, 20}, "Failed to download file: <b>the long name of a film.mov</b>");
    finishTweens();
    screenshot("toolkit-balloons");
    EXPECT_EQ(single->label(), "<i>Ann</i> does not have rights to view this project");
    EXPECT_EQ(several->label(), "<i>Ann</i>, Bob does not have rights to view this project.");

    single->removeUser(bob);
    several->removeUser(ann);
    EXPECT_TRUE(single->stage());
    EXPECT_EQ(several->label(), "Bob does not have rights to view this project.");
    single->removeUser(ann);
    several->removeUser(bob);
    EXPECT_FALSE(single->stage() || several->stage());
    EXPECT_FALSE(UserRightsBaloon::lastBallon() || UsersRightsBaloon::lastBallon());
}

TEST_F(Balloons, ARightsNoticeWaitsForThePictureAndFallsBackToTheIcon) {
    test::WebServer server;
    const auto png = make<BitmapData>(40, 40, 0xFF00FF00)->encodePng();
    server->Get("/m/ann.png", [&](const auto&, auto& response) {
        response.set_content(std::string(png.begin(), png.end()), "image/png");
    });

    for (const std::string file : {"ann.png", "missing.png"}) {
        const auto balloon = make<UserRightsBaloon>(userNamed("Ann", file), server.url("/m/" + file));
        EXPECT_FALSE(balloon->visible());
        ASSERT_TRUE(EventLoop::runUntil([&] { return balloon->visible(); }));
        finishTweens();
        if (file == "ann.png")
            EXPECT_EQ(pixel({100, 790}), AppColors::GREEN);
        else
            EXPECT_TRUE(find("USER_BLUE_HD"));
        balloon->close();
    }
}

} // namespace
} // namespace qb
