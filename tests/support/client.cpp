/*
 * Drives the client program in a child process through lines of text: a command goes in, and lines
 * are read until one is `ok` or begins with `failed: `. Methods such as `fill` and `count` put a
 * command into words and pass it, through `run` or `act`, to `ask`, which does the reading. `run`
 * turns a failure into an exception that carries the screen and the end of the log. The
 * constructor starts the process, and the destructor quits it unless the test has failed.
 */
#include "support/client.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <sstream>

namespace qb::test {
namespace {

// Longer than the driver's own patience, so that its more telling failure comes first.
constexpr double ANSWER_SECONDS = 180;
constexpr double QUIT_SECONDS = 60;
constexpr auto CONDITION_TIME = std::chrono::seconds(45);
constexpr std::size_t LOG_TAIL = 4000;
/// How the report of a client that died of a signal or a sanitizer's finding begins in its log.
constexpr std::array<std::string_view, 3> FATAL_REPORTS{"Fatal signal ", "ERROR: AddressSanitizer", "runtime error: "};
// Marks a line of the answer itself, as against the lines that report its outcome.
constexpr std::string_view LINE_PREFIX = "  ";
constexpr std::string_view ERROR_PREFIX = "uncaught: ";

// Names of parameterized tests hold slashes, which would split a file's path:
// `Sizes/Window.Fits/0` becomes `Sizes_Window.Fits_0`. Outside a running test there is no name to
// take.
std::string testName() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? replaceAll(concat(test->test_suite_name(), ".", test->name()), "/", "_") : "client";
}

/// The end of a log, or all from the report that ended it, since its stack begins with the innermost calls.
std::string tailOf(const std::string& text) {
    // Of 10000 characters the last 4000 start at 6000. A report at 2500 moves the start back to
    // the beginning of its line; one at 8000 leaves it. On the first line `rfind` finds no
    // newline, and npos + 1 wraps to 0.
    std::size_t start = text.size() - std::min(text.size(), LOG_TAIL);
    for (const std::string_view report : FATAL_REPORTS)
        if (const std::size_t found = text.rfind(report); found != std::string::npos)
            start = std::min(start, text.rfind('\n', found) + 1);
    return text.substr(start);
}

} // namespace

Client::Client(std::string name, ClientOptions options) : _name(std::move(name)), _options(std::move(options)) {
    // `insert` leaves a name that is already there, so a value from the options wins over these.
    _options.environment.insert({
        {"QT_QPA_PLATFORM", offscreenOnDesktop()},
        {"HOME", _home.path()},
        {"TMPDIR", _home.path()},
        {"XDG_RUNTIME_DIR", _home.path()},
        {"XDG_CACHE_HOME", ""},
        {"XDG_CONFIG_HOME", ""},
        {"XDG_DATA_HOME", ""},
        {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
    });
    start();
}

Client::~Client() {
    if (!_process)
        return;
    // No exception may leave a destructor, so a failed quit becomes a failure of the test. After
    // an earlier failure the screen is printed instead, unless an exception has already described
    // it.
    try {
        if (!testing::Test::HasFailure())
            quit();
        else if (!_described)
            std::cout << describeScreen() << std::endl;
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
}

// `_home` stays the same over a restart, so the new process finds the files that the last one left
// there.
void Client::start() {
    std::vector<std::string> command = _options.arguments;
    command.insert(command.begin(), programPath("quillbrook-driven"));
    _process = std::make_unique<PipedProcess>(command, _options.environment, _home / "client.log");
}

void Client::quit() {
    // Reading up to this command's `ok` also brings out an uncaught error that was reported after
    // the last command.
    run("wait 0");
    // `_process` is emptied first, so that `fail` describes only the log and asks nothing of a
    // process that has ended.
    const auto exitCode = std::exchange(_process, nullptr)->finish(QUIT_SECONDS);
    if (exitCode != 0)
        fail("did not quit cleanly");
}

void Client::restart() {
    if (_process)
        quit();
    start();
}

void Client::hold(const Target& target, double milliseconds) {
    press(target);
    advanceClock(milliseconds);
    release();
}

void Client::drag(const Target& from, const Target& to) {
    run(concat("drag ", from.words(), " ", to.words()));
}

void Client::wheel(const Target& target, int notches) {
    run(concat("wheel ", target.words(), " ", notches));
}

void Client::fill(const Target& target, std::string_view text) {
    run(concat("fill ", target.words(), " ", quote(text)));
}

void Client::seesColor(const Target& target, Color color, int tolerance) {
    act(concat("color is:", hexText(color, 6), " tolerance:", tolerance), target);
}

int Client::count(const Target& target) {
    return std::stoi(act("count", target).at(0));
}

std::vector<std::string> Client::texts() {
    std::vector<std::string> texts;
    for (ShownText& shown : shownTexts())
        texts.push_back(std::move(shown.text));
    return texts;
}

// Each line is "x y width height text".
std::vector<ShownText> Client::shownTexts() {
    std::vector<ShownText> texts;
    for (const std::string& line : run("texts")) {
        const std::vector<Word> words = splitWords(line);
        texts.push_back({{toNumber(words.at(0).text), toNumber(words.at(1).text), toNumber(words.at(2).text),
                          toNumber(words.at(3).text)},
                         words.back().text});
    }
    return texts;
}

std::string Client::textOf(const Target& target) {
    return splitWords(act("text", target).at(0)).at(0).text;
}

Rect Client::boundsOf(const Target& target) {
    const std::vector<std::string> numbers = split(act("bounds", target).at(0), " ");
    return {toNumber(numbers.at(0)), toNumber(numbers.at(1)), toNumber(numbers.at(2)), toNumber(numbers.at(3))};
}

Color Client::colorAt(const Target& target) {
    // The answer is read as hexadecimal: `ff8000` gives 16744448.
    return std::stoul(act("color", target).at(0), nullptr, 16);
}

std::string Client::screenshot(const std::string& name) {
    const std::string path = screenshotPath(name);
    run("screenshot " + quote(path));
    return path;
}

// The condition is tried before the clock, so one that already holds sends no command. The short
// waits between tries go through `run`, so a client that crashes meanwhile fails at once rather
// than at the deadline.
void Client::waitUntil(const std::function<bool()>& condition, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + CONDITION_TIME;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            fail("waited in vain for " + what);
        run("wait 20");
    }
}

void Client::willChoose(const std::vector<std::string>& paths) {
    std::string command = "choose";
    for (const std::string& path : paths)
        command += " " + quote(path);
    run(command);
}

std::string Client::opensAddress(std::string_view part) {
    return run("opened " + quote(part)).at(0);
}

std::map<std::string, int> Client::census() {
    std::map<std::string, int> counts;
    // For a line such as `12 Button`, `stoi` stops at the space and gives 12, and the rest after
    // the space is the key.
    for (const std::string& line : run("census"))
        counts[line.substr(line.find(' ') + 1)] = std::stoi(line);
    return counts;
}

bool Client::ifThere(std::string_view action, const Target& target) {
    const std::string command = concat(action, " ", target.words());
    const Answer answer = ask(command);
    // Only a lone report that the target is not on the screen gives false. The count of line ends
    // rules out an uncaught error reported beside it, which must still fail the test.
    if (answer.failure.starts_with("failed: ") && answer.failure.ends_with(" is not on the screen\n") &&
        std::ranges::count(answer.failure, '\n') == 1)
        return false;
    if (!answer.failure.empty())
        fail(command + "\n" + answer.failure);
    return true;
}

std::vector<std::string> Client::act(const std::string& command, const Target& target) {
    return run(command + " " + target.words());
}

// Returns the size that the client answers with, which need not be the one asked for.
Size Client::resize(int width, int height) {
    const std::vector<std::string> answer = run(concat("resize ", width, " ", height));
    std::istringstream taken(answer.at(0));
    Size size;
    taken >> size.width >> size.height;
    return size;
}

std::vector<std::string> Client::run(const std::string& command) {
    Answer answer = ask(command);
    if (!answer.failure.empty())
        fail(command + "\n" + answer.failure);
    return std::move(answer.lines);
}

// An uncaught error doesn't end the reading: `uncaught: x` followed by `ok` returns with that
// error as the failure, so the next command starts with its own lines.
Client::Answer Client::ask(const std::string& command) {
    if (!_process)
        return {.failure = "the client is not running"};
    _process->writeLine(command);
    Answer answer;
    while (const auto line = _process->readLine(ANSWER_SECONDS)) {
        if (line->starts_with(LINE_PREFIX))
            answer.lines.push_back(line->substr(LINE_PREFIX.size()));
        if (line->starts_with("failed: ") || (line->starts_with(ERROR_PREFIX) && !_errorsExpected))
            answer.failure += *line + "\n";
        if (line == "ok" || line->starts_with("failed: "))
            return answer;
    }
    // Reached when no line came in time or the output ended. Without the process, later commands
    // fail at once instead of waiting again, and the destructor has nothing to quit.
    _process.reset();
    return {.failure = "the client has crashed or hangs"};
}

// Uses `ask` and not `run`, whose failure would call this method again without end. Should the
// client die at the screenshot, the later questions give no lines and the log is still shown.
std::string Client::describeScreen() {
    _described = true;
    std::string description;
    if (_process) {
        const std::string path = screenshotPath(concat("failed-", testName(), "-", _name));
        ask("screenshot " + quote(path));
        const std::vector<std::string> transfers = ask("transfers").lines;
        description = concat(_name, "'s screen (", path, "):\n  ", join(ask("look").lines, "\n  "), "\n", _name,
                             "'s transfers under way:\n  ", transfers.empty() ? "none" : join(transfers, "\n  "), "\n");
    }
    return concat(description, _name, "'s log:\n", tailOf(log()));
}

void Client::fail(const std::string& reason) {
    throw std::runtime_error(concat(_name, ": ", reason, "\n", describeScreen()));
}

} // namespace qb::test
