#include "support/journey.h"

#include <csignal>

namespace qb::test {
namespace {

using namespace testing;

struct Driver : Test {
    void expectFailure(const std::function<void()>& step, const std::string& reason) {
        a.run("patience 0");
        EXPECT_THAT(step, ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
        a.run("patience 45");
    }

    Client a{"A", {.arguments = {"--scene", "form"}}};
};

TEST_F(Driver, FillsInAFormAndKeepsPasswordsToItself) {
    a.fill("Name:", "someone else");
    a.fill("Name:", "Zoë \"Z\"");
    a.fill("Password:", "secret");
    a.click("Sign the book");
    a.sees("Welcome, Zoë \"Z\"");
    EXPECT_EQ(a.textOf(input().nth(2)), "••••••");
    EXPECT_THAT(a.run("tree"), Each(Not(HasSubstr("secret"))));

    a.doubleClick(part("Zoë").nth(1));
    a.key("ctrl+c");
    EXPECT_THAT(a.run("clipboard"), ElementsAre("\"Zoë\""));
    a.fill("Search", "Cat");
    a.sees(exactly("Cat"));
    a.screenshot("form");
}

TEST_F(Driver, SeesAndReachesOnlyWhatAPersonCould) {
    EXPECT_THAT(a.texts(), AllOf(Contains("Erase"), Each(Not(AnyOf("Hidden", "Faded", "Clipped", "Buried")))));
    a.sees("Guest");
    a.seesNo("Gue");
    // A point stands for the text that a person sees there, and for none where it is covered or there is none.
    EXPECT_EQ(a.textOf(a.boundsOf("Guest book").center()), "Guest book");
    EXPECT_EQ(a.textOf(Point{520, 208}), "");
    EXPECT_EQ(a.textOf(Point{1270, 790}), "");
    expectFailure([&] { a.sees("Buried"); }, "\"Guest book\"");
    expectFailure([&] { a.click("Erase"); }, "disabled");

    a.click("Lock");
    a.sees("Sign");
    expectFailure([&] { a.click("Sign"); }, "covered");
    a.click(Target("Sign").anyway());
    a.sees("Ready");

    a.seesCount("Greet", 2);
    a.click(Target("Greet").near("Ann"));
    a.sees("Hello Ann");
    a.click(Target("Greet").nth(2));
    a.sees("Hello Bob");
    // A tap clicks where a thing is now, and misses what is not there without waiting for it.
    EXPECT_THAT(a.run("tap Missing"), ElementsAre("missed"));
    EXPECT_THAT(a.run("tap " + Target("Greet").near("Ann").words()), IsEmpty());
    a.sees("Hello Ann");
    // A click that may find its target gone tells so; one that finds it clicks as any does.
    a.run("patience 0");
    EXPECT_FALSE(a.ifThere("click", "Hidden"));
    a.run("patience 45");
    EXPECT_TRUE(a.ifThere("click", Target("Greet").nth(2)));
    a.sees("Hello Bob");
    // The classes of which something shows, all of them or those asked about.
    EXPECT_THAT(a.run("classes"), AllOf(Contains("Form"), Contains("PlainTextField")));
    EXPECT_THAT(a.run("classes Form Missing"), ElementsAre("Form"));
}

TEST_F(Driver, StandsInForTheWorldAroundTheClient) {
    a.drag("handle", Point{300, 500});
    a.seesColor(Point{300, 500}, 0x48B7F1);
    EXPECT_EQ(a.boundsOf("handle"), (Rect{280, 480, 40, 40}));

    a.click(part("the rules"));
    EXPECT_EQ(a.opensAddress("example.org"), "https://example.org/?a=1&b=2");

    a.willChoose({"/films/first cut.mov"});
    a.click("Open");
    a.sees("Opened /films/first cut.mov");

    a.click("Later");
    a.advanceClock(600'000);
    a.sees("Time is up");

    a.resize(400, 300);
    a.seesNo("Greet");
    EXPECT_EQ(a.census()["Form"], 1);
    a.restart();
    a.sees("Ready");
}

TEST_F(Driver, FailsOnAnUncaughtErrorUnlessItWasExpected) {
    EXPECT_THAT([&] { a.click("Break"); }, ThrowsMessage<std::runtime_error>(HasSubstr("broken on purpose")));
    a.expectErrors();
    a.click("Break");
    EXPECT_THAT(a.errors(), SizeIs(2));
}

TEST_F(Journey, GivesEachUserAClientOfTheirOwn) {
    const ClientOptions form{.arguments = {"--scene", "form"}};
    Client& a = startClient("A", form);
    Client& b = startClient("B", form);
    a.click("Greet");
    a.sees("Hello");
    b.sees("Ready");

    const int process = b.processId();
    b.kill();
    EXPECT_NE(kill(process, 0), 0);
}

// A corrupted heap ends in an abort; the failure then shows where the client was, not only that it died.
TEST_F(Journey, AClientThatCrashesLeavesTheStackOfItsCrash) {
    Client& a = startClient("A", {.arguments = {"--scene", "form"}});
    a.sees("Ready");
    kill(a.processId(), SIGABRT);
    EXPECT_THAT([&] { a.run("wait 0"); },
                ThrowsMessage<std::runtime_error>(
                    AllOf(HasSubstr("has crashed"), HasSubstr("End of the stack of fatal signal 6"))));
}

} // namespace
} // namespace qb::test
