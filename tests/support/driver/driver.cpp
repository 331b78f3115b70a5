/*
 * Reads command lines from standard input, runs them one after another and writes each answer to
 * standard output. A socket notifier calls for the reading, `execute` splits and runs a line, and
 * a thrown exception becomes the "failed" outcome. Uncaught errors gather in one list that the
 * error handler fills and both the answers and the `errors` command read.
 */
#include "support/driver/driver.h"

#include "base/event_loop.h"
#include "base/text.h"

#include <QCoreApplication>
#include <iostream>
#include <unistd.h>

namespace qb::driver {
namespace {

constexpr std::size_t USAGE_WIDTH = 34;
constexpr std::string_view TARGET_HELP = R"(
A TARGET is "a text" (shown exactly; else a tool tip, icon or name; for looking, also words of a text), or one of
  text:"..."  part:"..."  tip:"..."  icon:NAME  name:NAME  class:NAME  input:any  point:X,Y
followed by any of
  nth:N (in reading order)  near:"..."  in:CLASS_OR_NAME  at:0.5,0.5 (fractions)  by:DX,DY (pixels)
  with:ctrl+shift  anyway:yes (even if disabled or covered))";

std::vector<std::string> uncaughtErrors;

void help(Request& request) {
    for (const auto& [name, command] : Commands::all()) {
        std::string usage = concat(name, " ", command.arguments, " ");
        // Pads short usages so that the help texts line up; the maximum keeps a longer usage from
        // being cut.
        usage.resize(std::max(usage.size(), USAGE_WIDTH), ' ');
        request.answer(usage + command.help);
    }
    for (const std::string& line : split(TARGET_HELP, "\n"))
        request.answer(line);
}

void listErrors(Request& request) {
    for (const std::string& message : uncaughtErrors)
        request.answer(message);
}

const Commands GENERAL{
    {"help", "", "lists the commands", help},
    {"errors", "", "lists the uncaught errors so far", listErrors},
};

void run(Request& request) {
    const std::string name = request.text();
    if (!Commands::all().contains(name))
        throw std::runtime_error("there is no command " + test::quote(name) + "; see help");
    Commands::all().at(name).run(request);
    // The command has run by now, so its effects stand even though left-over words make the answer
    // a failure.
    if (!request.atEnd())
        throw std::runtime_error(test::quote(request.text()) + " was not understood; see help");
}

} // namespace

Driver::Driver() : _input(STDIN_FILENO, QSocketNotifier::Read) {
    EventLoop::setErrorHandler(
        [](const std::string& message) { uncaughtErrors.push_back(replaceAll(message, "\n", " ")); });
    QObject::connect(&_input, &QSocketNotifier::activated, [this] { readInput(); });
    // A new notifier is enabled, so it is switched off until `listen`.
    _input.setEnabled(false);
}

void Driver::readInput() {
    // Commands run the event loop while they wait, and must not be overtaken by the next ones.
    _input.setEnabled(false);
    char bytes[4096];
    const auto count = TEMP_FAILURE_RETRY(read(STDIN_FILENO, bytes, sizeof bytes));
    // At the end of the input a line feed is added, so that a last line without one still runs
    // before the application quits.
    _received += count > 0 ? std::string_view(bytes, count) : "\n";
    std::vector<std::string> lines = split(_received, "\n");
    // The last piece is an unfinished line: after "help\nte", `help` runs and "te" waits for the
    // next read.
    _received = lines.back();
    lines.pop_back();
    for (const std::string& line : lines)
        if (!isBlank(line))
            execute(line);
    if (count > 0)
        _input.setEnabled(true);
    else
        QCoreApplication::exit();
}

void Driver::execute(const std::string& line) {
    Request request(test::splitWords(line));
    std::string outcome = "ok";
    try {
        run(request);
    } catch (const std::exception& failure) {
        outcome = concat("failed: ", failure.what());
    }
    for (const std::string& answer : request.answerLines())
        std::cout << "  " << answer << '\n';
    // The index outlives the command, so an error raised between two commands is told once, with
    // the next answer.
    for (; _errorsTold < uncaughtErrors.size(); ++_errorsTold)
        std::cout << "uncaught: " << uncaughtErrors[_errorsTold] << '\n';
    std::cout << outcome << std::endl;
}

} // namespace qb::driver
