#include "model/settings/local_so.h"
#include "model/settings/shared_object_utils.h"
#include "model/settings/stage_settings.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/stage_host.h"
#include "support/fake_system.h"
#include "support/stage_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

class SettingsTest : public testing::Test {
protected:
    SettingsTest() { restart(); }
    ~SettingsTest() override {
        UserInfo::setUser({});
        Folders::storage().remove();
        restart();
    }

    static void restart() {
        LocalSO::getObject();
        SharedObjectUtils::init();
        bool known = false;
        LocalSO::whenPasswordKnown([&] { known = true; });
        ASSERT_TRUE(EventLoop::runUntil([&] { return known; }));
    }

    static void signIn(Id id) { UserInfo::setUser(User::bare(id, 0)); }

    test::TemporaryProfile profile;
    test::FakeCredentialStore keychain;
};

TEST_F(SettingsTest, ARememberedPasswordSurvivesARestartOutsideTheStoreFile) {
    EXPECT_FALSE(LocalSO::login());
    LocalSO::recordSignIn("ann@example.com", "s3cret", true);
    restart();
    EXPECT_EQ(LocalSO::login()->name, "ann@example.com");
    EXPECT_TRUE(LocalSO::login()->keepLogin);
    EXPECT_EQ(LocalSO::rememberedPassword(), "s3cret");
    EXPECT_THAT(*Folders::storage().child("qbSettings.json").readText(), testing::Not(testing::HasSubstr("s3cret")));
}

TEST_F(SettingsTest, EveryOtherWayInOrOutForgetsThePasswordAndKeepsAnAddress) {
    const std::pair<void (*)(), std::string> cases[] = {
        {[] { LocalSO::recordLogout(); }, "ann@example.com"},
        {[] { LocalSO::recordSignIn("bob@example.com", "other", false); }, "bob@example.com"},
        {[] { LocalSO::recordSignInWithoutPassword("cy@example.com"); }, "cy@example.com"},
    };
    for (const auto& [step, name] : cases) {
        LocalSO::recordSignIn("ann@example.com", "s3cret", true);
        // The step overtakes the fetch of the password, whose answer must then be ignored.
        LocalSO::getObject();
        step();
        EventLoop::processEvents();
        EXPECT_EQ(LocalSO::rememberedPassword(), "");
        EXPECT_EQ(keychain.secret("password"), "");
        restart();
        EXPECT_EQ(LocalSO::login()->name, name);
        EXPECT_FALSE(LocalSO::login()->keepLogin);
    }
}

TEST_F(SettingsTest, WithoutACredentialStoreNoPasswordIsRemembered) {
    keychain.running = false;
    LocalSO::recordSignIn("ann@example.com", "s3cret", true);
    EventLoop::processEvents();
    EXPECT_EQ(LocalSO::rememberedPassword(), "");
}

TEST_F(SettingsTest, UsersKeepTheirOwnPlacesAndShareTheRest) {
    ASSERT_TRUE(
        Folders::storage().child("qbSettings.json").write(R"({"users": 5, "video": "x", "display": {"contrast": 9}})"));
    restart();
    EXPECT_FALSE(LocalSO::video());
    signIn(1);
    LocalSO::setUser({1, 2, 3});
    LocalSO::setVideo({"720"});
    signIn(2);
    EXPECT_EQ(LocalSO::user(), LocalSO::Place());
    LocalSO::setUser({4, 0, 0});

    restart();
    signIn(1);
    EXPECT_EQ(LocalSO::user(), (LocalSO::Place{1, 2, 3}));
    EXPECT_EQ(LocalSO::video()->quality, "720");
    EXPECT_EQ(LocalSO::display().contrast, 9);
    EXPECT_EQ(LocalSO::display().brightness, 0);
}

TEST_F(SettingsTest, ValuesAreFlushedAtEachChange) {
    SharedObjectUtils::setValue("kept", "1");
    SharedObjectUtils::setValue("dropped", "2");
    SharedObjectUtils::removeValue("dropped");
    restart();
    EXPECT_EQ(SharedObjectUtils::getValue("kept"), "1");
    EXPECT_EQ(SharedObjectUtils::getValue("dropped"), std::nullopt);
}

/// A window on a screen with so much room, that takes whatever size it is given.
class WindowWithRoom : public StageHost {
public:
    explicit WindowWithRoom(Size room) : _room(room) {}

    Size taken;

private:
    void scheduleRender() override {}
    void present(const std::vector<Rect>&) override {}
    void resizeTo(Size size) override { taken = size; }
    Size roomOnScreen() const override { return _room; }
    void setFullScreen(bool) override {}
    void showCursor(const std::string&) override {}
    void textInputChanged() override {}
    void showSoftKeyboard() override {}

    Size _room;
};

using StageSettingsTest = test::StageFixture;

TEST_F(StageSettingsTest, TheStageIsLaidOutForItsOwnSizeOrAsMuchAsTheScreenHasRoomFor) {
    const struct {
        Size room;
        Size stage;
    } cases[] = {{{1920, 1080}, {1280, 800}}, {{1366, 740}, {1280, 740}}, {{956, 516}, {956, 516}}};
    for (const auto& [room, expected] : cases) {
        SCOPED_TRACE(testing::Message() << room.width << " x " << room.height);
        WindowWithRoom window(room);
        stage().setStageSize(100, 100);
        stage().setHost(&window);
        StageSettings::config(stage());
        stage().setHost(nullptr);
        EXPECT_EQ(stage().stageRect().size(), expected);
        EXPECT_EQ(window.taken, expected);
    }
}

} // namespace
} // namespace qb
