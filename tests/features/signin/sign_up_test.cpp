/*
 * Drives the sign-in, sign-up, terms and password recovery screens through clicks and keys, with a
 * service process answering behind them. The fixture points the application at that process, and
 * `settle` waits until the AMF service is idle and then runs frames, so that answers can be seen.
 * Tests then look at the texts on screen, the focus, the service's database and its mails. Input
 * that the form itself rejects shows its message without a wait, whereas a refusal by the service
 * needs `settle` first. The address pattern is tested alone, without a fixture.
 */
#include "base/event_loop.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "features/signin/email_pattern.h"
#include "features/signin/login.h"
#include "features/signin/recover_password_form.h"
#include "features/signin/sign_up.h"
#include "features/signin/sign_up_google.h"
#include "features/signin/sign_up_quillbrook_enter_form.h"
#include "features/signin/terms_window.h"
#include "platform/display/stage.h"
#include "platform/system/deployment.h"
#include "service/store/database.h"
#include "support/fake_system.h"
#include "support/fake_web_view.h"
#include "support/service_process.h"
#include "support/ui_fixture.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/inputs/text_input_with_error_message.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using namespace testing;

/// A press focuses an input a moment later.
constexpr double FOCUS_TIME = 500;

TEST(EmailPattern, FindsAnAddressAnywhereAndEndsItsLastLabelAtAWordBoundary) {
    const struct {
        const char* text;
        bool passes;
    } cases[] = {
        {"ann@example.com", true},
        {"Write to <Ann.Lee+work@Mail.Example.ORG> today", true},
        {"a-b_c@x-1.y.de", true},
        {"curator@gallery.museum", true},
        {"ann@example.c", false},
        {"ann@example.comx", false},
        {"ann@example", false},
        {"@example.com", false},
        {"ann@-example.com", false},
        {"ann example.com", false},
        {"", false},
    };
    for (const auto& [text, passes] : cases)
        EXPECT_EQ(isEmail(text), passes) << text;
}

/// The real service, to which the forms talk.
class SignInForms : public test::UiFixture {
protected:
    // The members are built before this body runs, so the service process can already name its
    // deployment file. The deployment and the hosts are set before the AMF service is started, so
    // that it finds them in place.
    SignInForms() {
        const Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        Deployment::setCurrent(deployment);
        Hosts::config(deployment);
        ServiceManager::initService(Services::AMF);
    }

    // Windows are static state and would carry over into the next test. They are removed while the
    // service is still open, and the base fixture comes last.
    void TearDown() override {
        WindowManager::removeAllWindows();
        ServiceManager::closeService(Services::AMF);
        UiFixture::TearDown();
    }

    // A failed assertion here returns from this helper alone, and the calling test goes on after
    // it. The frames run after the wait, so that what the answers changed is on screen for the
    // next lookup.
    static void settle() {
        ASSERT_TRUE(EventLoop::runUntil([] { return amfService().idle(); }));
        frames();
    }

    Id users() { return service.db().id("SELECT count(*) FROM users"); }

    test::TemporaryProfile profile;
    test::ServiceProcess service;
};

// The defaults form a valid sign-up. A case overrides just the fields it wants wrong, so the
// message it gets can be traced to them.
struct SignUpFields {
    std::string email = "ivy@example.com";
    std::string password = "secret";
    std::string repassword = "secret";
    std::string firstName = "Ivy";
    std::string lastName = "Moss";
    std::string company = "Moss & Co";
};

class SignUpWindow : public SignInForms {
protected:
    // The callback records each login handed back, which lets a test count accepted sign-ups. The
    // form is looked up by its type once the frames have run, so `open` has to come before `fill`.
    void open() {
        SignUp::open(
            [this](const std::string& email, const std::string& password) { signedUp.emplace_back(email, password); });
        frames();
        form = findAll<SignUpQuillbrookEnterForm>().at(0);
    }

    void fill(const SignUpFields& fields) {
        form->emailInput()->setText(fields.email);
        form->passwordInput()->setText(fields.password);
        form->repasswordInput()->setText(fields.repassword);
        form->firstNameInput()->setText(fields.firstName);
        form->lastNameInput()->setText(fields.lastName);
        form->companyNameInput()->setText(fields.company);
    }

    Ref<SignUpQuillbrookEnterForm> form;
    std::vector<std::pair<std::string, std::string>> signedUp;
};

TEST_F(SignUpWindow, ChecksTheFieldsInItsOwnOrderAndSendsNothingUntilTheyPass) {
    // The cases with several bad fields fix the order of the checks. With company and both names
    // blank the company is reported, and with both names blank the first name is. The wrong
    // address stays in its field for correction, while the other rejected fields are emptied:
    // "secret " with its trailing space does not match "secret" and leaves "".
    const struct {
        SignUpFields fields;
        const char* message;
        const char* leftInField;
    } cases[] = {
        {{.email = "ivy at example"}, "Please enter correct email", "ivy at example"},
        {{.password = "   "}, "Please enter password", ""},
        {{.repassword = "secret "}, "Please re-enter password", ""},
        {{.firstName = "", .lastName = "", .company = " "}, "Please enter account name(your company name)", ""},
        {{.firstName = " ", .lastName = ""}, "Please enter first name", ""},
        {{.lastName = "  "}, "Please enter last name", ""},
    };
    open();
    const Id before = users();
    for (const auto& [fields, message, leftInField] : cases) {
        fill(fields);
        clickOn("Sign Up");
        settle();
        EXPECT_TRUE(find(message)) << message;
        const auto inputs = findAll<TextInputWithErrorMessage>();
        const auto marked = std::ranges::find_if(inputs, [](const auto& input) { return input->highlighted(); });
        ASSERT_NE(marked, inputs.end()) << message;
        // One field is marked at a time, so the previous case's mark must be gone by now. The
        // click below removes this one before the next case fills the form.
        EXPECT_EQ(std::ranges::count_if(inputs, [](const auto& input) { return input->highlighted(); }), 1);
        EXPECT_EQ((*marked)->text(), leftInField) << message;
        click(*marked);
        advance(FOCUS_TIME);
        EXPECT_FALSE(find(message)) << message;
    }
    // The count in the service's own database shows that none of the six attempts created a user.
    EXPECT_EQ(users(), before);
    EXPECT_THAT(signedUp, IsEmpty());
}

TEST_F(SignUpWindow, AnAcceptedSignUpHandsBackItsLoginAndARefusedOneStaysOpen) {
    open();
    fill({.email = "ivy+art@example.com"});
    clickOn("Sign Up");
    settle();
    EXPECT_THAT(signedUp, ElementsAre(Pair("ivy+art@example.com", "secret")));
    EXPECT_EQ(service.db().row("SELECT name FROM users WHERE email = 'ivy+art@example.com'")->text("name"), "Ivy");

    // The form is still there after the accepted sign-up with the same values. Sending them again
    // is therefore refused, as the address is now taken, and the list of logins stays at one.
    clickOn("Sign Up");
    settle();
    EXPECT_TRUE(find("This email address is already registered."));
    EXPECT_EQ(signedUp.size(), 1u);
    clickOn("OK");
    EXPECT_TRUE(find("Sign Up"));
}

// Tab goes down the six fields and Enter in the last one signs up, so that a keyboard alone gets through the form. A
// refusal gives the caret back to the address once its message is answered, for another try without the pointer.
TEST_F(SignUpWindow, IsFilledWithTabAndSentWithEnterInItsLastField) {
    open();
    click(form->emailInput());
    advance(FOCUS_TIME);
    // Five tabs lead through the six fields. Reading the company back proves that no tab skipped a
    // row or ended up in a text.
    type("ivy@example.com\tsecret\tsecret\tIvy\tMoss\tMoss & Co");
    EXPECT_EQ(form->companyNameInput()->text(), "Moss & Co");
    key(Keyboard::ENTER);
    settle();
    EXPECT_THAT(signedUp, ElementsAre(Pair("ivy@example.com", "secret")));

    form->companyNameInput()->setFocus();
    key(Keyboard::ENTER);
    settle();
    ASSERT_TRUE(find("This email address is already registered."));
    // This Enter answers the message and must not send the form again. The message is gone
    // afterwards and the focus is in the address.
    key(Keyboard::ENTER);
    EXPECT_FALSE(find("This email address is already registered."));
    EXPECT_TRUE(form->emailInput()->contains(Stage::instance().focus().get()));
    EXPECT_EQ(signedUp.size(), 1U);
}

// Tab leads down the rows and Shift+Tab back up them, one row at a time.
TEST_F(SignUpWindow, TabAndShiftTabFollowTheRows) {
    open();
    const std::vector<Ref<TextInputWithErrorMessage>> rows{form->emailInput(),      form->passwordInput(),
                                                           form->repasswordInput(), form->firstNameInput(),
                                                           form->lastNameInput(),   form->companyNameInput()};
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (const bool back : {false, true}) {
            // The first row has none above it and the last has none below it, so these two are
            // left out, and 6 × 2 − 2 = 10 moves are checked.
            if ((back && row == 0) || (!back && row + 1 == rows.size()))
                continue;
            rows[row]->setFocus();
            advance(FOCUS_TIME);
            key(Keyboard::TAB, back ? WITH_SHIFT : Modifiers{});
            advance(FOCUS_TIME);
            EXPECT_TRUE(rows[back ? row - 1 : row + 1]->contains(Stage::instance().focus().get()))
                << "from row " << row + 1 << (back ? " with Shift" : "");
        }
}

TEST_F(SignUpWindow, TheTermsOpenOverTheFormAndTakeItsMarksAway) {
    open();
    fill({.email = "nobody"});
    clickOn("Sign Up");
    // The address fails in the form itself, so the message is there without waiting for the
    // service.
    EXPECT_TRUE(find("Please enter correct email"));
    clickOn("By tapping \"Sign Up\" you are agreeing to the Terms of Service");
    frames();
    EXPECT_TRUE(find("Wendmoor Ltd. Terms of Service"));
    EXPECT_FALSE(find("Please enter correct email"));
    EXPECT_THAT(find("terms").as<TextField>()->text(), HasSubstr("1. Your account"));
}

TEST_F(SignInForms, TheTermsFollowTheStagesSizeWhileTheyAreShown) {
    const auto terms = TermsWindow::open();
    frames();
    EXPECT_EQ(terms->width(), 700);
    EXPECT_EQ(terms->height(), 700);

    stage().setStageSize(600, 500);
    frames();
    // The window shrinks to 50 less than the stage in width and 100 less in height: 600 − 50 = 550
    // and 500 − 100 = 400. It must also lie within the stage from top to bottom.
    EXPECT_EQ(terms->width(), 550);
    EXPECT_EQ(terms->height(), 400);
    const Ref<Window> window = terms->window();
    EXPECT_GE(window->y(), 0);
    EXPECT_LE(window->y() + window->height(), 500);

    WindowManager::removeWindow(terms->window());
    stage().setStageSize(1280, 800);
    // The stage has grown again, but the window was removed before that. The width stays at 550,
    // which shows that the terms no longer follow the stage.
    EXPECT_EQ(terms->width(), 550);
}

TEST_F(SignInForms, WithoutGoogleSettingsTheGoogleButtonsSaySoAndOpenNothing) {
    // Stands in for the real web views and has to exist before the button is clicked. Its empty
    // list proves that no sign-in page was opened.
    test::FakeWebViews views;
    add<Login>(Login::Handler{})->setSize(1280, 800);
    frames();
    clickOn("Sign in with Google");
    frames();
    EXPECT_TRUE(find("Signing in with Google is not set up for this service."));
    EXPECT_TRUE(views.made.empty());
}

// A refused sign-in sent with Enter gives the caret back to the password once its message is answered, so that the
// password is typed again and sent with Enter, with no pointer.
TEST_F(SignInForms, ARefusedSignInGivesTheCaretBackToThePassword) {
    const test::TestUser ann = service.addUser("Ann");
    std::vector<Id> signedIn;
    add<Login>(Login::Handler{[&](Id id) { signedIn.push_back(id); }})->setSize(1280, 800);
    frames();
    // No field is clicked first, so this also relies on the caret starting in the address.
    type(ann.email + "\tnot hers");
    key(Keyboard::ENTER);
    settle();
    ASSERT_EQ(WindowManager::windows().size(), 1U) << "the wrong login is explained";
    key(Keyboard::ENTER);
    EXPECT_TRUE(WindowManager::windows().empty());
    const auto password = find("password").as<TextInput>();
    ASSERT_TRUE(password->contains(Stage::instance().focus().get()));

    // The refused password is cleared first, so that the field holds nothing but what is typed
    // next.
    password->setText("");
    type(ann.password);
    key(Keyboard::ENTER);
    settle();
    EXPECT_THAT(signedIn, ElementsAre(ann.id));
}

// On both screens of two fields Tab leads from the first to the second, with Shift too, and Shift+Tab leads back.
TEST_F(SignInForms, TabLeadsFromTheFirstFieldToTheSecondWithShiftToo) {
    // The assertion on the field count leaves the lambda, not the test, so a wrong first screen
    // does not keep the second from being checked. Shift+Tab in the first field has no field
    // before it and leads on to the second, like Tab.
    const auto checkKeys = [this](const char* screen) {
        frames();
        const auto fields = findAll<TextInput>();
        ASSERT_EQ(fields.size(), 2U) << screen;
        const struct {
            int from;
            Modifiers modifiers;
            int to;
        } cases[] = {{0, {}, 1}, {0, WITH_SHIFT, 1}, {1, WITH_SHIFT, 0}};
        for (const auto& [from, modifiers, to] : cases) {
            fields[from]->setFocus();
            key(Keyboard::TAB, modifiers);
            EXPECT_TRUE(fields[to]->contains(Stage::instance().focus().get()))
                << screen << ": from field " << from << (modifiers.shiftKey ? " with Shift" : "");
        }
    };
    const auto login = add<Login>(Login::Handler{});
    login->setSize(1280, 800);
    checkKeys("sign-in");
    // The sign-in screen has to go before the next one opens, or `findAll` would return its two
    // fields as well and the count would be four.
    login->removeFromParent();
    SignUpGoogle::open({});
    checkKeys("Google sign-up");
}

TEST_F(SignInForms, TheGoogleSignUpOpensWithTheCaretInTheUserName) {
    SignUpGoogle::open({});
    frames();
    // Typing starts without a click, so the text reaches the fields just when the caret already
    // waits in the first one.
    type("zoe\tPark Films");
    const auto fields = findAll<TextInput>();
    ASSERT_EQ(fields.size(), 2U);
    EXPECT_EQ(fields[0]->text(), "zoe");
    EXPECT_EQ(fields[1]->text(), "Park Films");
}

// Enter in the account name sends the form, and what stops it (here a service that offers no Google) gives the caret
// back to that field once its message is answered, for another try without the pointer.
TEST_F(SignInForms, TheGoogleSignUpSentWithEnterGetsTheCaretBackWhenItIsStopped) {
    SignUpGoogle::open({});
    frames();
    type("zoe\tPark Films");
    key(Keyboard::ENTER);
    frames();
    ASSERT_TRUE(find("Signing up with Google is not set up for this service."));
    key(Keyboard::ENTER);
    EXPECT_FALSE(find("Signing up with Google is not set up for this service."));
    const auto fields = findAll<TextInput>();
    ASSERT_EQ(fields.size(), 2U);
    EXPECT_TRUE(fields[1]->contains(Stage::instance().focus().get()));
}

class PasswordRecovery : public SignInForms {
protected:
    Ref<RecoverPasswordForm> open(const std::string& email) {
        const auto form = RecoverPasswordForm::open(email);
        frames();
        return form;
    }

    // Looked up anew on each call, because a test may open several forms one after another and a
    // kept reference would belong to a closed one.
    Ref<TextInputWithErrorMessage> field() { return find("recoverEmail").as<TextInputWithErrorMessage>(); }

    // Added once the base fixture has started the service, so each test here has exactly this one
    // registered user.
    test::TestUser ann = service.addUser("Ann");
};

TEST_F(PasswordRecovery, AWrongAddressIsMarkedUntilTheFieldIsFocused) {
    open("");
    EXPECT_TRUE(field()->contains(Stage::instance().focus().get())) << "the caret waits in the address";
    clickOn("Reset Password");
    EXPECT_TRUE(find("Please enter correct email"));
    // Checked straight after the click, with no wait between, so an idle service means that the
    // form rejected the empty address by itself.
    EXPECT_TRUE(amfService().idle());
    click(field());
    advance(FOCUS_TIME);
    EXPECT_FALSE(find("Please enter correct email"));
    EXPECT_THAT(service.mails(), IsEmpty());
}

TEST_F(PasswordRecovery, TheServiceAnswersAlikeForEveryAddressAndMailsOnlyAUser) {
    for (const std::string& email : {std::string("nobody@example.com"), ann.email}) {
        const auto form = open(email);
        EXPECT_EQ(field()->text(), email);
        // Sent with Enter from the address, which has the caret; a second Enter before the answer sends nothing more.
        key(Keyboard::ENTER);
        key(Keyboard::ENTER);
        settle();
        EXPECT_TRUE(find("If this address is registered, a new password has been sent to it.")) << email;
        EXPECT_FALSE(form->window());
        clickOn("OK");
        EXPECT_TRUE(WindowManager::windows().empty()) << email;
    }
    // One mail for two addresses, each sent with two presses of Enter, shows both that the unknown
    // address gets none and that the second press adds none.
    ASSERT_THAT(service.mails(), SizeIs(1));
    EXPECT_THAT(service.mails()[0], AllOf(HasSubstr(ann.email), HasSubstr("Password: ")));
}

TEST_F(PasswordRecovery, ARefusedAddressClosesTheFormAndShowsWhy) {
    // The form's pattern accepts an address inside a sentence, so this text is sent and the
    // refusal comes from the service. That is why a wait is needed, and why the form is closed,
    // whereas an address rejected by the form itself leaves it open and marked.
    const auto form = open(concat("Write to ", ann.email, " please"));
    clickOn("Reset Password");
    settle();
    EXPECT_TRUE(find("Please enter correct email"));
    EXPECT_FALSE(form->window());
    EXPECT_THAT(service.mails(), IsEmpty());
}

TEST_F(PasswordRecovery, CancelOrEscapeClosesTheForm) {
    // The form is opened afresh for each way of closing it, and the title text must be gone as
    // well as the window.
    for (const bool byKey : {false, true}) {
        const auto form = open(ann.email);
        if (byKey)
            key(Keyboard::ESCAPE);
        else
            clickOn("Cancel");
        EXPECT_FALSE(form->window()) << byKey;
        EXPECT_FALSE(find("Reset Password")) << byKey;
    }
}

TEST_F(PasswordRecovery, EnterInTheAddressSendsIt) {
    open("");
    // The address is typed by hand here after a click into the field, unlike in the tests that
    // open the form with the address already filled in.
    click(field());
    advance(FOCUS_TIME);
    type(ann.email);
    key(Keyboard::ENTER);
    settle();
    EXPECT_TRUE(find("If this address is registered, a new password has been sent to it."));
    EXPECT_THAT(service.mails(), SizeIs(1));
}

} // namespace
} // namespace qb
