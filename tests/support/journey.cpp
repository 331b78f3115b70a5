#include "support/journey.h"

#include <QImage>
#include <filesystem>

namespace qb::test {

Client& Journey::startClient(const std::string& name, ClientOptions options) {
    const std::size_t turn = _clients.size() % TONES.size();
    options.arguments.insert(options.arguments.begin(),
                             {"--deployment", service.deploymentPath(), "--cameras", hexText(CAMERA_COLORS[turn], 6),
                              "--tones", concat(TONES[turn])});
    return _clients.emplace_back(name, std::move(options));
}

Client& Journey::signIn(const TestUser& user, ClientOptions options) {
    Client& client = startClient(user.name, std::move(options));
    signIn(client, user);
    return client;
}

QImage readScreen(Client& client) {
    const std::string path = client.home() / "screen.png";
    client.run("screenshot " + quote(path));
    QImage screen(QString::fromStdString(path));
    if (screen.isNull()) {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(path, missing);
        throw std::runtime_error(concat(
            "The screenshot ", path,
            " cannot be read: ", missing ? "there is no such file" : concat(size, " bytes that are no picture")));
    }
    return screen;
}

void Journey::signIn(Client& client, const TestUser& user) {
    submitSignIn(client, user);
    client.sees(named("userName"));
    client.seesNo(ofClass("BusyCursorMc"));
}

void Journey::submitSignIn(Client& client, const TestUser& user) {
    client.fill(named("email"), user.email);
    client.fill(named("password"), user.password);
    client.click("Sign in with email");
}

void Journey::fillSignUp(Client& client, const std::string& email, const std::string& password) {
    client.fill(named("Type your email address"), email);
    client.fill(named("Type a password"), password);
    client.fill(named("Re-type your password"), password);
    client.fill(named("Type your first name"), "Ivy");
    client.fill(named("Type your last name"), "Moss");
    client.fill(named("Type your account name (your company name)"), "Moss & Co");
}

void Journey::signUp(Client& client, const std::string& email, const std::string& password) {
    client.click("Create free account");
    fillSignUp(client, email, password);
    client.click("Sign Up");
    client.sees(named("userName"));
    client.click(part("Learn more"));
    client.seesNo(part("Learn more"));
}

void Journey::comeBack(std::initializer_list<Client*> clients) {
    for (Client* client : clients) {
        client->sees(part("Temporarily unable connect to server."));
        client->click("OK");
        client->sees(named("userName"));
    }
}

} // namespace qb::test
