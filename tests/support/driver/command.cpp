/*
 * Keeps the table of commands, hands each command its words, and makes it wait while the
 * application goes on running. Reading from a `Request` uses its words up, so what is left at the
 * end is what the command did not take. Waiting is a loop of looking and idling in a nested event
 * loop, so timers and input still get their turn.
 */
#include "support/driver/command.h"

#include "base/numbers.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace qb::driver {
namespace {

constexpr double POLL_MILLISECONDS = 15;
double patienceSeconds = 45;

std::map<std::string, Command>& table() {
    // Made on first use, because `Commands` objects in several files fill it during static
    // initialization, whose order across files is not fixed.
    static std::map<std::string, Command> commands;
    return commands;
}

const Commands WAITING{
    {"wait", "MILLISECONDS", "lets the application run", [](Request& request) { idle(request.number()); }},
    {"patience", "SECONDS", "sets how long commands wait",
     [](Request& request) { patienceSeconds = request.number(); }},
};

} // namespace

test::Word Request::word() {
    if (atEnd())
        throw std::runtime_error("an argument is missing; see help");
    test::Word first = std::move(_words.front());
    _words.erase(_words.begin());
    return first;
}

std::string Request::text() {
    const test::Word next = word();
    return next.key.empty() ? next.text : next.key + ":" + next.text;
}

double Request::number() {
    const std::string digits = text();
    if (!std::isfinite(toNumber(digits)))
        throw std::runtime_error(test::quote(digits) + " is not a number");
    return toNumber(digits);
}

std::optional<test::Word> Request::wordWithKey(const std::vector<std::string_view>& keys) {
    if (atEnd() || std::ranges::find(keys, _words.front().key) == keys.end())
        return {};
    return word();
}

std::optional<std::string> Request::option(std::string_view key) {
    const auto found = std::ranges::find(_words, key, &test::Word::key);
    if (found == _words.end())
        return {};
    std::string value = std::move(found->text);
    _words.erase(found);
    return value;
}

Commands::Commands(std::initializer_list<Command> commands) {
    for (const Command& command : commands)
        table().emplace(command.name, command);
}

const std::map<std::string, Command>& Commands::all() {
    return table();
}

void idle(double milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(milliseconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void waitOut(const std::function<std::string()>& obstacle) {
    const QDeadlineTimer deadline(static_cast<qint64>(patienceSeconds * 1000));
    for (QElapsedTimer looking;;) {
        looking.start();
        const std::string reason = obstacle();
        if (reason.empty())
            return;
        // Checked only after a look, so the obstacle is looked at once even with no patience left.
        // An exception from `obstacle` itself ends the wait at once.
        if (deadline.hasExpired())
            throw std::runtime_error(reason);
        // Looking must leave the application most of the time.
        idle(std::max(POLL_MILLISECONDS, 2.0 * looking.elapsed()));
    }
}

} // namespace qb::driver
