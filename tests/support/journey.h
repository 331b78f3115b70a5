#pragma once

#include "support/client.h"
#include "support/service_process.h"

#include <gmock/gmock.h>
#include <initializer_list>
#include <list>

class QImage;

namespace qb::test {

/// What the client's screen shows now, read back from a screenshot in the client's own home folder, since journeys,
/// and copies of one journey, run side by side. A shot that cannot be read fails the step, naming the file.
QImage readScreen(Client& client);

/// The real service, and a client of it for each user. All of them end with the test.
class Journey : public testing::Test {
protected:
    /// What the camera shows and the microphone plays, for the clients in the order of their starting.
    static constexpr std::array<Color, 4> CAMERA_COLORS{0xE04040, 0x40C040, 0x4060E0, 0xE0C040};
    static constexpr std::array<int, 4> TONES{440, 700, 1100, 1600};

    explicit Journey(std::vector<std::string> serviceArguments = {}) : service(std::move(serviceArguments)) {}

    /// Returns at once, so that several clients start side by side. The options' arguments override those set here.
    Client& startClient(const std::string& name, ClientOptions options = {});

    /// Starts a client under the user's name, and returns when it shows his workplace.
    Client& signIn(const TestUser& user, ClientOptions options = {});
    /// The same for a client that shows the sign-in screen, or is about to.
    static void signIn(Client& client, const TestUser& user);
    /// Types the user's address and password on the sign-in screen and presses the button, whatever comes of it.
    static void submitSignIn(Client& client, const TestUser& user);
    /// Fills the form of a new account for Ivy Moss of Moss & Co, under that address and password.
    static void fillSignUp(Client& client, const std::string& email, const std::string& password);
    /// On a client that shows the sign-in screen: signs up so, and closes the guide that greets the new account.
    static void signUp(Client& client, const std::string& email, const std::string& password);
    /// Once the service is back after going away: each client says it lost the service, and its OK takes it back to
    /// the workplace.
    static void comeBack(std::initializer_list<Client*> clients);

    ServiceProcess service;
    /// For what a test uploads and saves.
    TemporaryFolder folder;

private:
    std::list<Client> _clients;
};

} // namespace qb::test
