/*
 * Runs the profile form against two set-ups. The first puts a plain `User` into `UserInfo`, builds
 * the form and checks, without a service, when each row's Save is enabled, where the keys lead and
 * how the bottom row is spaced. The second signs in to a service process, presses Save and waits
 * for the remote calls before it looks at the signed-in user and the listed record. Both change a
 * field by setting its text and then sending CHANGE. `UserInfo` and `DataBase` are shared state,
 * so a test that adds accounts or listed users empties those lists at its end.
 */
#include "base/event_loop.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/settings/profile_form.h"

#include "features/settings/cloud_links_view.h"
#include "features/settings/logos/account_logo_column.h"
#include "features/settings/user_picture_view.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input_form_item.h"
#include "ui/controls/pickers/color_picker.h"

namespace qb::test {
namespace {

class ProfileFormTest : public UiFixture {
protected:
    // The user has to be in place before the form is made, as the tests expect its fields to start
    // with his values. He has no first name on purpose: that field starts empty, which blocks the
    // names' Save until a test fills it.
    ProfileFormTest() {
        UserInfo::setUser(
            make<User>(Value::record({{"id", 1}, {"name", "Ann"}, {"last_name", "Lee"}, {"phone_work", "555 10"}})));
        form = add<ProfileForm>();
    }
    ~ProfileFormTest() override { form->close(); }

    // The text is set first and the event sent second, so a handler of CHANGE reads the new text
    // when it decides whether Save may be pressed.
    void enter(ProfileForm::Field field, const std::string& text) {
        form->field(field)->textInput()->setText(text);
        form->field(field)->textInput()->dispatchEvent(Event::CHANGE);
    }

    Ref<ProfileForm> form;
};

TEST_F(ProfileFormTest, EachSaveStandsLevelWithTheBottomOfItsRowsInputs) {
    const std::pair<ProfileForm::Field, Ref<Button>> rows[] = {{ProfileForm::NICK, form->btnSaveInfo()},
                                                               {ProfileForm::HOME_PHONE, form->btnSavePhone()},
                                                               {ProfileForm::CONFIRM_PASS, form->btnSavePass()}};
    // Each pair names a field and the Save expected to its right in the same row. Both bounds are
    // taken against the same target, so they can be compared directly, and the bottoms may differ
    // by one unit at most.
    for (const auto& [field, save] : rows) {
        const Rect input = form->field(field)->textInput()->getBounds(nullptr);
        const Rect button = save->getBounds(nullptr);
        EXPECT_NEAR(button.bottom(), input.bottom(), 1) << save->name();
        EXPECT_GT(button.x, input.right());
    }
}

TEST_F(ProfileFormTest, NamesMaySaveOnlyWhenNoneIsBlankAndOneDiffers) {
    EXPECT_EQ(form->text(ProfileForm::FIRST_NAME), "");
    EXPECT_EQ(form->text(ProfileForm::OFFICE_PHONE), "555 10");
    enter(ProfileForm::NICK, "Annie");
    EXPECT_FALSE(form->btnSaveInfo()->enabled()) << "the first name is still empty";

    // The stored nick is "Ann" and the stored first name is empty. Three spaces count as blank and
    // keep Save disabled, while a lone tab does not. The last case leaves the nick as stored, yet
    // "Ann" differs from the empty first name, and one difference is enough.
    struct Case {
        const char* firstName;
        const char* nick;
        bool enabled;
    };
    for (const Case& each : {Case{"Ann", "Annie", true}, Case{"   ", "Annie", false}, Case{"\t", "Annie", true},
                             Case{"Ann", "Ann", true}}) {
        enter(ProfileForm::FIRST_NAME, each.firstName);
        enter(ProfileForm::NICK, each.nick);
        EXPECT_EQ(form->btnSaveInfo()->enabled(), each.enabled) << each.firstName << "/" << each.nick;
    }
}

TEST_F(ProfileFormTest, PhonesMayBeEmptiedAndPasswordsMustMatch) {
    // An empty phone is a change from "555 10" like any other, so Save is enabled. Typing the
    // stored number again takes the difference away and disables it.
    enter(ProfileForm::OFFICE_PHONE, "");
    EXPECT_TRUE(form->btnSavePhone()->enabled());
    enter(ProfileForm::OFFICE_PHONE, "555 10");
    EXPECT_FALSE(form->btnSavePhone()->enabled());

    enter(ProfileForm::OLD_PASS, "old");
    enter(ProfileForm::NEW_PASS, "new one");
    // The two entries differ in the case of their last letter alone, which shows that the
    // comparison respects case.
    enter(ProfileForm::CONFIRM_PASS, "new onE");
    EXPECT_FALSE(form->btnSavePass()->enabled());
    enter(ProfileForm::CONFIRM_PASS, "new one");
    EXPECT_TRUE(form->btnSavePass()->enabled());
    // The entries match here, but a new password made of spaces is refused all the same.
    enter(ProfileForm::NEW_PASS, "  ");
    enter(ProfileForm::CONFIRM_PASS, "  ");
    EXPECT_FALSE(form->btnSavePass()->enabled());
}

TEST_F(ProfileFormTest, KeysLeadAlongTheRowsAndToASaveThatMayBePressed) {
    const auto focused = [this](ProfileForm::Field field) {
        return Stage::instance().focus() == form->field(field)->textInput()->input();
    };
    form->field(ProfileForm::FIRST_NAME)->textInput()->setFocus();
    key(Keyboard::TAB, WITH_SHIFT);
    EXPECT_TRUE(focused(ProfileForm::LAST_NAME)) << "with Shift too";
    // Two keys take the focus from the last name past the nick to the mobile phone. The names are
    // unchanged and the first name is blank, so the row's Save is disabled and gets skipped.
    key(Keyboard::ENTER);
    key(Keyboard::TAB);
    EXPECT_TRUE(focused(ProfileForm::MOBILE_PHONE)) << "nothing to save yet";

    // The new number enables the phones' Save, and the key now stops at that button where the
    // names' row was left without a stop.
    enter(ProfileForm::HOME_PHONE, "555 20");
    form->field(ProfileForm::HOME_PHONE)->textInput()->setFocus();
    key(Keyboard::NEXT);
    EXPECT_EQ(Stage::instance().focus(), form->btnSavePhone());

    form->field(ProfileForm::CONFIRM_PASS)->textInput()->setFocus();
    // No password has been entered, so the last Save is disabled and there is no further row to go
    // to. The focus must stay in the field for each of the three keys, or it would be lost from
    // the form.
    for (const int leadingKey : {Keyboard::TAB, Keyboard::ENTER, Keyboard::NEXT}) {
        key(leadingKey);
        EXPECT_TRUE(focused(ProfileForm::CONFIRM_PASS)) << "stays while Save may not be pressed: key " << leadingKey;
    }
    key(Keyboard::TAB, WITH_SHIFT);
    EXPECT_TRUE(focused(ProfileForm::CONFIRM_PASS)) << "with Shift too";
}

// Picture, logo and colour, then a rule and the cloud links: the columns stand the page's gap apart, never closer
// than 25, and the logo follows the account owned first.
TEST_F(ProfileFormTest, TheBottomRowTakesThePagesGapAndWidth) {
    // The left edges come in the order in which the columns stand. The logo is optional, so the
    // list has four entries with it and three without, and the spacing check below works for
    // either length.
    const auto columnsOf = [](const ProfileForm& profile) {
        std::vector<double> lefts{profile.pictureView()->x()};
        if (profile.logoColumn())
            lefts.push_back(profile.logoColumn()->x());
        lefts.push_back(profile.colorPicker()->parent()->x());
        lefts.push_back(profile.cloudLinks()->x());
        return lefts;
    };
    // The free space is the distance between two left edges less `SIDE`, which holds as long as
    // each column before the last is `SIDE` wide. The rule must lie in the space between the
    // colour column and the links, and the picture must start below the password row.
    const auto expectSpacing = [&](const ProfileForm& profile, unsigned gap, double spacing) {
        const std::vector<double> lefts = columnsOf(profile);
        for (std::size_t column = 1; column < lefts.size(); ++column)
            EXPECT_EQ(lefts[column] - lefts[column - 1] - UserPictureView::SIDE, spacing) << "gap " << gap;
        const double rule = profile.linksRule()->x();
        EXPECT_GT(rule, lefts[lefts.size() - 2] + UserPictureView::SIDE);
        EXPECT_LT(rule, lefts.back());
        EXPECT_GT(profile.pictureView()->y(), profile.btnSavePass()->y() + profile.btnSavePass()->height());
    };

    // The account is added before `owner` is made, so this form gets a logo column. The fixture's
    // `form` was built earlier, without an account, and stays at three columns even when it is
    // laid out again below.
    DataBase::accounts().push_back(make<Account>(Value::record({{"id", 7}, {"role", "owner"}, {"name", "Acme"}})));
    const auto owner = add<ProfileForm>();
    ASSERT_TRUE(owner->logoColumn());
    // A gap of 10 is raised to 25, a gap of 25 stays as it is, and 26 is the first whole gap above
    // the floor that passes through unchanged.
    for (const auto& [gap, spacing] : {std::pair{10u, 25.0}, {25u, 25.0}, {26u, 26.0}, {133u, 133.0}}) {
        owner->setVerticalGap(gap, 1260);
        EXPECT_EQ(owner->width(), 1260);
        expectSpacing(*owner, gap, spacing);
    }
    form->setVerticalGap(26, 830);
    expectSpacing(*form, 26, 26);
    EXPECT_EQ(columnsOf(*form).size(), 3u) << "without an account the colour follows the picture";

    // The new account goes to the front of the list, ahead of the one with id 7. Setting the gap
    // again is what the test uses to make the existing logo column move to id 8.
    DataBase::accounts().insert(DataBase::accounts().begin(),
                                make<Account>(Value::record({{"id", 8}, {"role", "owner"}, {"name", "Able"}})));
    owner->setVerticalGap(26, 1260);
    EXPECT_EQ(owner->logoColumn()->account()->id, 8);
    owner->close();
    DataBase::clear();
}

/// Ann, signed in to the real service, whose answers come as converted `User`s.
class ProfileFormSavingTest : public UiFixture {
protected:
    // The form is built after the sign-in and after the user is replaced by one with just an id
    // and a name. The wait at the end lets calls already under way finish before the test's own
    // steps start.
    void SetUp() override {
        test::signInHere(service, team.a, test::UserData::SKIP);
        UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", team.a.name}})));
        form = add<ProfileForm>();
        settle();
    }

    // The form is closed while its service still exists, and the base fixture is torn down last.
    void TearDown() override {
        form->close();
        ServiceManager::closeService(Services::AMF);
        UiFixture::TearDown();
    }

    static void settle() { finishRemoteCalls(); }

    void enter(ProfileForm::Field field, const std::string& text) {
        form->field(field)->textInput()->setText(text);
        form->field(field)->textInput()->dispatchEvent(Event::CHANGE);
    }

    test::ServiceProcess service;
    // Members are initialised in the order of their declaration, so `service` has to stay above
    // `team`, whose initialiser calls it.
    test::Team team = service.addTeam();
    Ref<ProfileForm> form;
};

TEST_F(ProfileFormSavingTest, TheSignedInUserTakesTheSavedNamesAndPhones) {
    // His own contact row shows his entry among the listed users, another record.
    const auto listed = make<User>(Value::record({{"id", team.a.id}, {"name", team.a.name}}));
    // This record has the signed-in user's id but is a separate object. Each save below must
    // therefore reach both of them.
    DataBase::users().push_back(listed);
    std::vector<std::string> announced;
    UserInfo::user()->addHandler(
        form.get(), [&] { announced.push_back(UserInfo::user()->name()); }, "name");
    enter(ProfileForm::FIRST_NAME, "Anne");
    enter(ProfileForm::LAST_NAME, "Lee");
    enter(ProfileForm::NICK, "Annie");
    click(form->btnSaveInfo());
    settle();
    const Ref<User> user = UserInfo::user();
    EXPECT_EQ(user->name(), "Annie");
    EXPECT_EQ(user->firstname(), "Anne");
    EXPECT_EQ(user->lastname(), "Lee");
    EXPECT_EQ(announced, std::vector<std::string>{"Annie"}) << "the header hears the new name";
    EXPECT_EQ(listed->name(), "Annie");
    EXPECT_EQ(listed->firstname(), "Anne");
    // The fields now equal the saved values, so nothing is left to save and the button is disabled
    // again.
    EXPECT_FALSE(form->btnSaveInfo()->enabled());

    enter(ProfileForm::MOBILE_PHONE, "555 30");
    click(form->btnSavePhone());
    settle();
    EXPECT_EQ(user->mobilePhone, "555 30");
    EXPECT_EQ(listed->mobilePhone, "555 30") << "the card of his own row shows it";
    EXPECT_EQ(user->name(), "Annie");

    form->colorPicker()->setColor(0x123456);
    form->colorPicker()->dispatchEvent(Event::CHANGE);
    settle();
    // The mask compares the low 24 bits, so whatever `color()` holds above them does not matter.
    EXPECT_EQ(listed->color() & 0xFFFFFF, 0x123456u);
    // The handler refers to the local `announced`, so it has to be removed before the test
    // returns, or a later change of name could write to a list that is gone.
    user->removeHandlers(form.get());
    DataBase::users().clear();
}

TEST_F(ProfileFormSavingTest, ThePasswordRowIsFinishedFromTheKeyboard) {
    enter(ProfileForm::OLD_PASS, team.a.password);
    enter(ProfileForm::NEW_PASS, "a new secret");
    enter(ProfileForm::CONFIRM_PASS, "a new secret");
    form->field(ProfileForm::CONFIRM_PASS)->textInput()->setFocus();
    // The passwords match, so the first Enter leads from the field to the enabled Save, and the
    // second one presses it.
    key(Keyboard::ENTER);
    key(Keyboard::ENTER);
    settle();
    EXPECT_TRUE(find("Your password has been changed."));
    EXPECT_EQ(form->field(ProfileForm::NEW_PASS)->textInput()->text(), "");
    EXPECT_FALSE(form->btnSavePass()->enabled());
}

} // namespace
} // namespace qb::test
