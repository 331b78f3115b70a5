#include "base/text.h"
#include "service/api/password_guard.h"
#include "support/login_storm.h"
#include "support/raw_connection.h"
#include "support/service_client.h"
#include "wire/remoting.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace qb::test {
namespace {

using Clock = std::chrono::steady_clock;
using testing::Each;
using testing::HasSubstr;

constexpr int TOO_MANY = 429;
constexpr auto PATIENCE = std::chrono::seconds(60);
constexpr auto RETRY_PAUSE = std::chrono::milliseconds(10);

/// A lock-out window short enough to wait out.
const std::vector<std::string> SHORT_LOCKOUT{"--lockout", "2"};
constexpr auto SHORT_WINDOW = std::chrono::seconds(2);
/// One that no test waits out.
const std::vector<std::string> LONG_LOCKOUT{"--lockout", "600"};

int status(const Value& answer) {
    return answer["statusCode"].toInt();
}

/// From a client of its own, at `source` of the loopback network, or at 127.0.0.1 when that is empty.
Value login(const ServiceProcess& service, const std::string& source, const std::string& email,
            const std::string& password) {
    ServiceClient client(service);
    client.callFrom(source);
    return client.call("Service_Auth.login", {email, password});
}

/// The answer to the first try that the service does not hold back.
Value loginOnceAdmitted(const ServiceProcess& service, const std::string& source, const std::string& email,
                        const std::string& password) {
    for (const Clock::time_point start = Clock::now(); Clock::now() - start < PATIENCE;) {
        const Value answer = login(service, source, email, password);
        if (status(answer) != TOO_MANY)
            return answer;
        std::this_thread::sleep_for(RETRY_PAUSE);
    }
    throw std::runtime_error("The service held the sign-in back for good");
}

// Other calls waited 2.5 s to more than 10 s while the checks held the store, and 3.3 to 4.3 s behind the checks that
// held the workers. The instrumented build runs every call several times slower, beside the other suites, so that it is
// held to a looser bound that still tells the two apart: in a slow hour of the machine its 99th percentile beside real
// hashing reached 1,010 to 1,218 ms, at a median of some 400 to 850 ms.
#if defined(__SANITIZE_ADDRESS__)
constexpr double MOST_OTHER_CALL_P99_MS = 2000;
#else
constexpr double MOST_OTHER_CALL_P99_MS = 250;
#endif

TEST(ServiceAttacks, OtherCallsStayQuickWhileThirtyTwoCallersGuessPasswords) {
    ServiceProcess service({}, Hashes::Real);
    const TestUser worker = service.addUser("Worker");
    LoginStorm storm;
    // Every guess is checked against a real hash: none of the targets is guessed beyond its free failures.
    storm.targets = stormTargets(service, storm, service::PasswordGuard::PER_ADDRESS.free);
    const StormResult result = runLoginStorm(service, storm, worker);

    EXPECT_THAT(result.guessStatuses, Each(400));
    EXPECT_EQ(result.guessStatuses.size(), std::size_t(storm.batches * storm.guessesPerBatch));
    EXPECT_LT(percentile(result.otherCallMs, 0.99), MOST_OTHER_CALL_P99_MS) << result.otherCallMs.size() << " calls";
}

TEST(ServiceAttacks, WrongPasswordsForOneAddressAreSlowedThenLockedOutTillTheWindowPasses) {
    ServiceProcess service(SHORT_LOCKOUT);
    const TestUser ann = service.addUser("Ann");
    constexpr auto limits = service::PasswordGuard::PER_ADDRESS;
    // Each from a source of its own, so that only the address is counted.
    for (int failure = 1; failure < limits.lockingFailure; ++failure) {
        const std::string source = concat("127.0.1.", failure);
        ASSERT_EQ(status(loginOnceAdmitted(service, source, ann.email, "wrong")), 400) << failure;
        // Late in the run the next try has to wait long enough to be seen waiting, whatever the password.
        if (failure >= limits.lockingFailure - 3) {
            EXPECT_EQ(status(login(service, source, ann.email, ann.password)), TOO_MANY) << failure;
        }
    }
    ASSERT_EQ(status(loginOnceAdmitted(service, "127.0.2.1", ann.email, "wrong")), 400);
    const Clock::time_point lockedOut = Clock::now();
    const Value refused = login(service, "127.0.2.1", ann.email, ann.password);
    EXPECT_EQ(status(refused), TOO_MANY);
    EXPECT_EQ(refused["statusMessage"].text(), "Too many wrong passwords. Please try again in 2 seconds.");
    EXPECT_EQ(status(login(service, "", ann.email, ann.password)), TOO_MANY);

    EXPECT_EQ(status(loginOnceAdmitted(service, "", ann.email, ann.password)), 200);
    EXPECT_GE(Clock::now() - lockedOut, SHORT_WINDOW - std::chrono::milliseconds(100));
    // The success forgot the failures: the free ones are free again.
    for (int failure = 0; failure < limits.free; ++failure)
        EXPECT_EQ(status(login(service, "", ann.email, "wrong")), 400) << failure;
}

TEST(ServiceAttacks, GuessersElsewhereCannotLockTheOwnerOutWhereHeSignedInBefore) {
    ServiceProcess service(LONG_LOCKOUT);
    const TestUser ann = service.addUser("Ann");
    const std::string home = "127.0.6.1";
    ASSERT_EQ(status(login(service, home, ann.email, ann.password)), 200);
    constexpr auto limits = service::PasswordGuard::PER_ADDRESS;
    for (int failure = 0; failure < limits.free; ++failure)
        ASSERT_EQ(status(login(service, concat("127.0.7.", failure), ann.email, "wrong")), 400);
    EXPECT_EQ(status(login(service, "127.0.7.99", ann.email, ann.password)), TOO_MANY);
    EXPECT_EQ(status(login(service, "127.0.6.2", ann.email, ann.password)), TOO_MANY);

    EXPECT_EQ(status(login(service, home, ann.email, ann.password)), 200);
    // Guesses from there are counted still, apart from the others.
    for (int failure = 0; failure < limits.free; ++failure)
        EXPECT_EQ(status(login(service, home, ann.email, "wrong")), 400) << failure;
    EXPECT_EQ(status(login(service, home, ann.email, ann.password)), TOO_MANY);
}

TEST(ServiceAttacks, NewPasswordsAreMailedOnlySoOftenToOneAddressOrAtOneSourcesAsking) {
    ServiceProcess service(LONG_LOCKOUT);
    const TestUser ann = service.addUser("Ann");
    const auto recover = [&](const std::string& source, const std::string& email) {
        ServiceClient client(service);
        client.callFrom(source);
        return client.call("Service_Auth.recoverPassword", {email});
    };
    const Value answer = recover("127.0.8.1", ann.email);
    for (int mail = 1; mail <= service::PasswordGuard::MAILS_PER_ADDRESS; ++mail)
        EXPECT_EQ(recover(concat("127.0.8.", mail + 1), ann.email), answer) << mail;
    EXPECT_EQ(service.mails().size(), std::size_t(service::PasswordGuard::MAILS_PER_ADDRESS));

    const TestUser bob = service.addUser("Bob");
    const std::string source = "127.0.9.1";
    for (int mail = 1; mail < service::PasswordGuard::MAILS_PER_SOURCE; ++mail)
        recover(source, concat("someone", mail, "@example.com"));
    EXPECT_EQ(recover(source, bob.email), answer);
    EXPECT_EQ(recover(source, "bob@example.com"), answer);
    EXPECT_THAT(service.mails(), testing::Contains(HasSubstr("To: bob@example.com")).Times(1));
}

TEST(ServiceAttacks, SignUpsFromOneSourceAreRefusedForAWhilePastALimit) {
    ServiceProcess service(LONG_LOCKOUT);
    const auto signUp = [&](const std::string& source, int number, const std::string& again) {
        ServiceClient client(service);
        client.callFrom(source);
        const std::string name = concat("Eve", number);
        return client.call("Service_Auth.signup",
                           {concat("eve", number, "@example.com"), "secret", again, name, "", name, name + "'s"});
    };
    const std::string source = "127.0.10.1";
    // Those refused for the password typed again cost no hash, and count for nothing.
    EXPECT_EQ(signUp(source, 0, "other")["statusMessage"].text(), "Please re-enter password");
    for (int number = 1; number <= service::PasswordGuard::SIGN_UPS_PER_SOURCE; ++number)
        ASSERT_EQ(status(signUp(source, number, "secret")), 200) << number;
    const Value refused = signUp(source, 100, "secret");
    EXPECT_EQ(status(refused), TOO_MANY);
    EXPECT_EQ(refused["statusMessage"].text(),
              "Too many new accounts from this network. Please try again in 10 minutes.");
    EXPECT_EQ(status(signUp("127.0.10.2", 100, "secret")), 200);
}

TEST(ServiceAttacks, GuessesFromOneSourceAreSlowedThenLockedOutForEveryAddress) {
    ServiceProcess service(SHORT_LOCKOUT);
    const TestUser ann = service.addUser("Ann");
    constexpr auto limits = service::PasswordGuard::PER_SOURCE;
    const std::string source = "127.0.3.1";
    // Every guess at an address of its own, so that only the source is counted.
    for (int failure = 1; failure <= limits.lockingFailure; ++failure)
        ASSERT_EQ(status(loginOnceAdmitted(service, source, concat("someone", failure, "@example.com"), "wrong")), 400);
    const Clock::time_point lockedOut = Clock::now();

    EXPECT_EQ(status(login(service, source, ann.email, ann.password)), TOO_MANY);
    EXPECT_EQ(status(login(service, "127.0.3.2", ann.email, ann.password)), 200);
    EXPECT_EQ(status(loginOnceAdmitted(service, source, ann.email, ann.password)), 200);
    EXPECT_GE(Clock::now() - lockedOut, SHORT_WINDOW - std::chrono::milliseconds(100));
}

// Guesses sent together all begin before the first is settled. Each counts from its beginning, so no more of them
// are checked than the free ones, for one address from many sources or for one source at many addresses.
TEST(ServiceAttacks, GuessesSentAtOnceAreCheckedNoMoreThanTheFreeOnes) {
    struct Case {
        const char* name;
        int free;
        bool oneAddress;
    };
    for (const Case& each : {Case{"one address", service::PasswordGuard::PER_ADDRESS.free, true},
                             Case{"one source", service::PasswordGuard::PER_SOURCE.free, false}}) {
        SCOPED_TRACE(each.name);
        // Real hashes, two at a time, keep the first checks running while the rest arrive.
        ServiceProcess service(LONG_LOCKOUT, Hashes::Real);
        const TestUser ann = service.addUser("Ann");
        const int guesses = each.free * 3;
        std::vector<int> statuses(guesses);
        std::vector<double> seconds(guesses);
        std::vector<std::thread> guessers;
        for (int guess = 0; guess < guesses; ++guess)
            guessers.emplace_back([&, guess] {
                const std::string source = each.oneAddress ? concat("127.0.14.", guess + 1) : "127.0.15.1";
                const std::string email = each.oneAddress ? ann.email : concat("someone", guess, "@example.com");
                const Clock::time_point start = Clock::now();
                statuses[guess] = status(login(service, source, email, concat("wrong", guess)));
                seconds[guess] = std::chrono::duration<double>(Clock::now() - start).count();
            });
        for (std::thread& guesser : guessers)
            guesser.join();
        EXPECT_EQ(std::ranges::count(statuses, 400), each.free);
        EXPECT_EQ(std::ranges::count(statuses, TOO_MANY), guesses - each.free);
        // Those held back by the running checks are answered once these end, not at the end of the longest wait.
        double longestChecked = 0;
        double longestRefused = 0;
        for (int guess = 0; guess < guesses; ++guess) {
            double& longest = statuses[guess] == 400 ? longestChecked : longestRefused;
            longest = std::max(longest, seconds[guess]);
        }
        EXPECT_LT(longestRefused, longestChecked + 2);
    }
}

// Guesses sent at once from one source, past those that its running checks hold back, are refused at once; neither the
// checks that run nor those that wait for them hold a request worker, which the other calls keep.
TEST(ServiceAttacks, GuessesSentAtOnceFromOneSourceLeaveOtherCallsTheirWorkers) {
    ServiceProcess service(LONG_LOCKOUT, Hashes::Real);
    ServiceClient worker(service, service.addUser("Worker"));
    const int guesses = service::PasswordGuard::PER_SOURCE.free * 4;
    std::vector<int> statuses(guesses);
    std::vector<double> checkedMs;
    std::mutex checkedLock;
    std::atomic<int> left = guesses;
    std::vector<std::thread> guessers;
    for (int guess = 0; guess < guesses; ++guess)
        guessers.emplace_back([&, guess] {
            const Clock::time_point start = Clock::now();
            statuses[guess] = status(login(service, "127.0.18.1", concat("someone", guess, "@example.com"), "wrong"));
            if (statuses[guess] == 400) {
                const std::scoped_lock lock(checkedLock);
                checkedMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            --left;
        });
    std::vector<double> otherCallMs;
    while (left > 0) {
        const Clock::time_point asked = Clock::now();
        worker.data("Service_Auth.isUser");
        otherCallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    }
    for (std::thread& guesser : guessers)
        guesser.join();
    EXPECT_EQ(std::ranges::count(statuses, 400), service::PasswordGuard::PER_SOURCE.free);
    // Every worker taken, the other calls waited as long as the checks ran.
    EXPECT_LT(percentile(otherCallMs, 1.0), percentile(checkedMs, 0.5)) << otherCallMs.size() << " calls";
}

// Every check waited for one of the two turns at hashing on the request worker that served its call, so that four
// sources that sent their free checks together held all the workers behind the turns, and the other users' calls
// waited seconds at a time.
TEST(ServiceAttacks, OtherCallsStayQuickBesideFourSourcesSendingTheirFreeChecksAtOnce) {
    ServiceProcess service(LONG_LOCKOUT, Hashes::Real);
    const TestUser worker = service.addUser("Worker");
    const int sources = 4;
    const StormResult result = runSourcesAtOnce(service, sources, service::PasswordGuard::PER_SOURCE.free, worker);

    EXPECT_THAT(result.guessStatuses, Each(400));
    EXPECT_EQ(result.guessStatuses.size(), std::size_t(sources * service::PasswordGuard::PER_SOURCE.free));
    EXPECT_LT(percentile(result.otherCallMs, 0.99), MOST_OTHER_CALL_P99_MS)
        << result.otherCallMs.size() << " calls, the median " << percentile(result.otherCallMs, 0.5) << " ms";
}

/// A wrong password from `source` in a request that the short way leaves to the library's reader, as it leaves any
/// whose cookie holds an escape, which the library decodes: the status of the call's answer, or 0 when none came.
int wrongPasswordTheLongWay(const ServiceProcess& service, const std::string& source, const std::string& email) {
    const std::string body(
        asText(encodeRemoting({{RemotingMessage::call("Service_Auth.login", 1, {email, "wrong"})}})));
    const std::string request =
        concat("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: ", REMOTING_CONTENT_TYPE,
               "\r\nConnection: close\r\nCookie: a=%62\r\nContent-Length: ", body.size(), "\r\n\r\n", body);
    RawConnection connection(service.port("domain"), RawConnection::Tls::Version13, nullptr, nullptr, source);
    const std::string heard = connection.exchange(request, PATIENCE);
    const std::size_t headEnd = heard.find("\r\n\r\n");
    if (!heard.starts_with("HTTP/1.1 200") || headEnd == std::string::npos)
        return 0;
    const RemotingPacket answered = decodeRemoting(asBytes(std::string_view(heard).substr(headEnd + 4)));
    return answered.messages.empty() ? 0 : status(answered.messages[0].body);
}

// The same through the library's reader, whose route cannot answer later: there a check waits on its worker, so that
// few may, and few of one source, and the rest are refused at once.
TEST(ServiceAttacks, OtherCallsStayQuickBesideFourSourcesSendingTheirChecksTheLongWay) {
    ServiceProcess service(LONG_LOCKOUT, Hashes::Real);
    const TestUser worker = service.addUser("Worker");
    const StormResult result = runSourcesAtOnce(service, 4, service::PasswordGuard::PER_SOURCE.free, worker,
                                                [&](const std::string& source, const std::string& email) {
                                                    return wrongPasswordTheLongWay(service, source, email);
                                                });

    EXPECT_THAT(result.guessStatuses, Each(testing::AnyOf(400, TOO_MANY)));
    EXPECT_GE(std::ranges::count(result.guessStatuses, 400), 4);
    EXPECT_LT(percentile(result.otherCallMs, 0.99), MOST_OTHER_CALL_P99_MS)
        << result.otherCallMs.size() << " calls, the median " << percentile(result.otherCallMs, 0.5) << " ms";
}

// The invitation page's form, which the library's reader takes, checked its password on its worker whenever it was
// posted: one link posted from six sources twenty times each at once held the workers behind the two turns at hashing,
// and the other users' calls waited 0.4 s at the 99th percentile. Its checks take the same few places as the long
// way's, and the same turns at hashing.
TEST(ServiceAttacks, OtherCallsStayQuickBesideSourcesPostingAnInvitationAtOnce) {
    ServiceProcess service(LONG_LOCKOUT, Hashes::Real);
    const TestUser worker = service.addUser("Worker");
    const StormResult result = runInvitationPostsAtOnce(service, 6, service::PasswordGuard::PER_SOURCE.free, worker);

    // One post accepts the invitation, those after it find it gone, and those past the places are refused at once.
    EXPECT_THAT(result.guessStatuses, Each(testing::AnyOf(200, 404, TOO_MANY)));
    EXPECT_EQ(std::ranges::count(result.guessStatuses, 200), 1);
    EXPECT_LT(percentile(result.otherCallMs, 0.99), MOST_OTHER_CALL_P99_MS)
        << result.otherCallMs.size() << " calls, the median " << percentile(result.otherCallMs, 0.5) << " ms";
}

// The owner's devices that sign in together all send his one password, which is one guess however often it is sent:
// they are all let in, where he signed in before and where he never did.
TEST(ServiceAttacks, TheOwnersDevicesSigningInAtOnceAreAllLetIn) {
    for (const bool signedInThereBefore : {true, false}) {
        SCOPED_TRACE(signedInThereBefore ? "where he signed in before" : "where he never did");
        ServiceProcess service(LONG_LOCKOUT, Hashes::Real);
        const TestUser ann = service.addUser("Ann");
        const std::string home = "127.0.16.1";
        if (signedInThereBefore) {
            ASSERT_EQ(status(login(service, home, ann.email, ann.password)), 200);
        }
        std::vector<int> statuses(service::PasswordGuard::PER_ADDRESS.free * 2);
        std::vector<std::thread> devices;
        for (int& each : statuses)
            devices.emplace_back([&] { each = status(login(service, home, ann.email, ann.password)); });
        for (std::thread& device : devices)
            device.join();
        EXPECT_THAT(statuses, Each(200));
    }
}

// An office signs in from behind one address, each colleague with his own correct password, all at once: more of
// them than the source's free checks run at once, and none of them is a guess.
TEST(ServiceAttacks, AnOfficeSigningInAtOnceFromOneAddressIsAllLetIn) {
    ServiceProcess service(LONG_LOCKOUT, Hashes::Real);
    std::vector<TestUser> colleagues;
    for (int each = 0; each < 30; ++each)
        colleagues.push_back(service.addUser(concat("Colleague", each)));
    std::vector<int> statuses(colleagues.size());
    std::vector<std::thread> desks;
    for (std::size_t each = 0; each < colleagues.size(); ++each)
        desks.emplace_back([&, each] {
            statuses[each] = status(login(service, "127.0.17.1", colleagues[each].email, colleagues[each].password));
        });
    for (std::thread& desk : desks)
        desk.join();
    EXPECT_THAT(statuses, Each(200));
}

// A guesser who sends twice his free checks at once has half of them wait for the others, which fills every place for
// checks that wait so when the places are shared by all sources: the office behind another address that signs in
// meanwhile was refused again past its free checks.
TEST(ServiceAttacks, AGuesserWhoFillsHisWaitingPlacesLeavesAnOfficeElsewhereItsOwn) {
    ServiceProcess service(LONG_LOCKOUT, Hashes::Real);
    std::vector<TestUser> colleagues;
    for (int each = 0; each < 30; ++each)
        colleagues.push_back(service.addUser(concat("Colleague", each)));
    const int guesses = service::PasswordGuard::PER_SOURCE.free * 2;
    std::vector<int> guessStatuses(guesses);
    std::vector<std::thread> guessers;
    for (int guess = 0; guess < guesses; ++guess)
        guessers.emplace_back([&, guess] {
            guessStatuses[guess] =
                status(login(service, "127.0.19.1", concat("someone", guess, "@example.com"), concat("wrong", guess)));
        });
    // Long enough for his guesses to be in, short of the first of his checks being settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<int> statuses(colleagues.size());
    std::vector<std::thread> desks;
    for (std::size_t each = 0; each < colleagues.size(); ++each)
        desks.emplace_back([&, each] {
            statuses[each] = status(login(service, "127.0.17.1", colleagues[each].email, colleagues[each].password));
        });
    for (std::thread& desk : desks)
        desk.join();
    for (std::thread& guesser : guessers)
        guesser.join();
    EXPECT_THAT(statuses, Each(200));
    EXPECT_EQ(std::ranges::count(guessStatuses, 400), service::PasswordGuard::PER_SOURCE.free);
}

TEST(ServiceAttacks, UnknownAddressesAreAnsweredAsKnownOnesAre) {
    ServiceProcess service(LONG_LOCKOUT);
    const TestUser ann = service.addUser("Ann");
    // A waiting mailed password changes nothing either.
    ServiceClient(service).data("Service_Auth.recoverPassword", {ann.email});
    const std::string stranger = "nobody@example.com";
    for (int failure = 0; failure < service::PasswordGuard::PER_ADDRESS.free; ++failure) {
        EXPECT_EQ(login(service, concat("127.0.4.", failure), ann.email, "wrong"),
                  login(service, concat("127.0.5.", failure), stranger, "wrong"))
            << failure;
    }
    const Value slowed = login(service, "127.0.4.99", ann.email, "wrong");
    EXPECT_EQ(status(slowed), TOO_MANY);
    EXPECT_EQ(slowed, login(service, "127.0.5.99", stranger, "wrong"));
    EXPECT_EQ(ServiceClient(service).call("Service_Auth.recoverPassword", {stranger}),
              ServiceClient(service).call("Service_Auth.recoverPassword", {ann.email}));
}

TEST(ServiceAttacks, UnknownAddressesTakeAsLongToCheckAsKnownOnes) {
    ServiceProcess service({}, Hashes::Real);
    const std::vector<TestUser> known{service.addUser("Ann"), service.addUser("Bob")};
    const auto secondsFor = [&](const std::string& email) {
        const Clock::time_point start = Clock::now();
        login(service, "", email, "wrong");
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // The quickest of each kind, since other work on the machine only ever adds to a time.
    double quickestKnown = 1e9;
    double quickestUnknown = 1e9;
    for (int round = 0; round < service::PasswordGuard::PER_ADDRESS.free; ++round)
        for (const TestUser& user : known) {
            quickestKnown = std::min(quickestKnown, secondsFor(user.email));
            quickestUnknown = std::min(quickestUnknown, secondsFor(concat("nobody", user.id, round, "@example.com")));
        }
    const double ratio = quickestUnknown / quickestKnown;
    EXPECT_GT(ratio, 0.5);
    EXPECT_LT(ratio, 2.0);
}

TEST(ServiceAttacks, ChangingThePasswordIsGuardedAsSigningInIs) {
    ServiceProcess service(LONG_LOCKOUT);
    const TestUser ann = service.addUser("Ann");
    // A stolen session guesses the password that it would need to change it.
    ServiceClient thief(service, ann);
    for (int failure = 0; failure < service::PasswordGuard::PER_ADDRESS.free; ++failure) {
        const Value refused = thief.call("Service_Auth.changePassword", {concat("guess", failure), "mine"});
        EXPECT_EQ(refused["statusMessage"].text(), "The old password is not correct.");
    }
    EXPECT_EQ(thief.status("Service_Auth.changePassword", {ann.password, "mine"}), TOO_MANY);
    EXPECT_EQ(status(login(service, "", ann.email, ann.password)), TOO_MANY);
    EXPECT_EQ(ServiceClient(service).status("Service_Auth.changePassword", {ann.password, "mine"}), 401);
}

} // namespace
} // namespace qb::test
