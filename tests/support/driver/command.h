#pragma once

#include "support/command_words.h"

#include <functional>
#include <map>
#include <optional>

namespace qb::driver {

/// One line sent to the driver, without the command's name, and the lines of its answer.
class Request {
public:
    explicit Request(std::vector<test::Word> words) : _words(std::move(words)) {}

    bool atEnd() const { return _words.empty(); }
    /// These take the next word, and throw when it is missing or wrong.
    test::Word word();
    std::string text();
    double number();
    /// Takes the next word if it has one of the keys.
    std::optional<test::Word> wordWithKey(const std::vector<std::string_view>& keys);
    /// Takes `key:value` from anywhere in the line.
    std::optional<std::string> option(std::string_view key);

    void answer(std::string line) { _answer.push_back(std::move(line)); }
    const std::vector<std::string>& answerLines() const { return _answer; }

private:
    std::vector<test::Word> _words;
    std::vector<std::string> _answer;
};

/// A command fails by throwing. It runs outside of any turn, so it calls the application through `EventLoop::turn`.
struct Command {
    std::string name;
    std::string arguments;
    std::string help;
    std::function<void(Request&)> run;
};

/// Adds commands to the driver. Define one at namespace scope in any file of this folder.
struct Commands {
    Commands(std::initializer_list<Command> commands);

    static const std::map<std::string, Command>& all();
};

/// Lets the application run for so long on the real clock.
void idle(double milliseconds);
/// Lets the application run until `obstacle` gives the empty text. Throws its last word when patience runs out.
void waitOut(const std::function<std::string()>& obstacle);

} // namespace qb::driver
