#include "load/studio_clients.h"

#include "base/date.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/store/database.h"
#include "support/sample_media.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <thread>

namespace qb::load {
namespace {

/// The milliseconds of the day in a trace line's stamp, "[01:18:23:298] ...".
std::optional<double> stampOf(const std::string& line) {
    if (!line.starts_with("["))
        return std::nullopt;
    const std::vector<std::string> fields = split(line.substr(1, 12), ":");
    if (fields.size() != 4)
        return std::nullopt;
    return parseInt(fields[0]) * MS_PER_HOUR + parseInt(fields[1]) * MS_PER_MINUTE +
           parseInt(fields[2]) * MS_PER_SECOND + parseInt(fields[3]);
}

/// When the traced line that holds all of those pieces was written, if one was.
std::optional<double> tracedAt(const test::Client& client, const std::vector<std::string>& pieces) {
    for (const std::string& line : split(client.log(), "\n"))
        if (std::ranges::all_of(pieces, [&](const std::string& piece) { return containsText(line, piece); }))
            return stampOf(line);
    return std::nullopt;
}

void openReview(test::Client& client) {
    using namespace test;
    client.click(tip("Open Navigation").nth(1));
    client.click("Owner's account");
    client.click("Studio");
    client.click(exactly("Busy").in("DataMenu"));
    client.click(exactly("review.png"));
    client.sees(named("filePage"));
    client.sees(named("comment"));
}

} // namespace

StudioClients::StudioClients(test::ServiceProcess& service, const Studio& studio) : _service(service) {
    // Theirs apart from the board that the simulated users comment on, so that only their own comments show here.
    service.addFile(studio.projects.at(0), studio.owner, test::makeImage(_folder / "review.png"));
    for (const char* name : PEOPLE) {
        _people.push_back(service.addUser(name));
        service.grant(_people.back(), studio.company, "user");
        service.grant(_people.back(), studio.projects.at(0), "user");
        _clients.emplace_back(name, test::ClientOptions{.arguments = {"--deployment", service.deploymentPath()},
                                                        .environment = {{"QUILLBROOK_TRACE", "1"}}});
    }
}

void StudioClients::signInAndOpen() {
    auto person = _people.begin();
    for (test::Client& client : _clients) {
        client.fill(test::named("email"), person->email);
        client.fill(test::named("password"), person->password);
        client.click("Sign in with email");
        client.sees(test::named("userName"));
        client.seesNo(test::ofClass("BusyCursorMc"));
        openReview(client);
        ++person;
    }
}

void StudioClients::awaitArrivals(std::size_t users, std::chrono::seconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    std::size_t later = _clients.size() - 1;
    for (test::Client& client : _clients) {
        // Those of the ten who sign in after him arrive as the simulated users do.
        const std::size_t expected = users + later--;
        for (;;) {
            const auto heard =
                static_cast<std::size_t>(std::ranges::count_if(split(client.log(), "\n"), [](const auto& line) {
                    return containsText(line, "\"notification\":\"userStatusChanged\"") &&
                           containsText(line, "\"status\":true");
                }));
            if (heard >= expected)
                break;
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error(concat("A client heard of ", heard, " arrivals of ", expected));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // A client takes in a crowd's arrivals in a turn some moments after the last, which holds it for seconds at
    // thousands online; the driver's answer comes once that turn is over.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (test::Client& client : _clients)
        client.run("wait 0");
}

std::vector<HeardAfter> StudioClients::post(const std::string& text) {
    // The page shows the comments below its input, the newest last, and follows its author's own comment down: he
    // turns the wheel over the one before to bring the input back, and each of the others turns it the other way,
    // over the one before that he has seen, to bring the newest into view.
    test::Client& author = _clients.front();
    if (!_previous.empty())
        author.wheel(test::exactly(_previous), -30);
    author.click(test::named("comment"));
    author.type(text);
    author.click("Post");
    // A client that has not heard of the comment yet has no further to scroll, so he turns the wheel until it shows.
    for (auto client = std::next(_clients.begin()); client != _clients.end(); ++client) {
        if (!_previous.empty())
            client->waitUntil(
                [&] {
                    client->wheel(test::exactly(_previous), 30);
                    return client->shows(test::exactly(text));
                },
                concat("\"", text, "\" in view"));
        client->sees(text);
    }
    _previous = text;

    const Id comment = _service.db().id("SELECT id FROM items WHERE name = ?", text);
    const std::optional<double> sent = tracedAt(author, {"doRequest() Service_Task.addComment", text});
    if (!sent)
        throw std::runtime_error(concat("The author's trace names no call that adds \"", text, "\""));
    std::vector<HeardAfter> heard;
    auto person = std::next(_people.begin());
    for (auto client = std::next(_clients.begin()); client != _clients.end(); ++client, ++person) {
        const std::optional<double> pushed = tracedAt(
            *client, {"serverNotifierHandler()", "\"type\":\"comment\"", concat("\"commentId\":", comment, ",")});
        if (!pushed)
            throw std::runtime_error(concat(person->name, " heard of no comment \"", text, "\""));
        // The stamps are times of the day, so that a comment posted just before midnight is heard just after it.
        heard.push_back({person->name, std::fmod(*pushed - *sent + MS_PER_DAY, MS_PER_DAY)});
    }
    return heard;
}

} // namespace qb::load
