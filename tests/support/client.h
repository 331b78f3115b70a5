#pragma once

#include "support/environment.h"
#include "support/piped_process.h"
#include "support/target.h"

#include <memory>

namespace qb::test {

struct ClientOptions {
    /// Added to the command line.
    std::vector<std::string> arguments;
    /// Such as TZ, or DISPLAY with QT_QPA_PLATFORM for a real window.
    PipedProcess::Environment environment;
};

/// A text on the client's screen, with where it stands.
struct ShownText {
    Rect bounds;
    std::string text;
};

/// One user's client, in a process and a home folder of its own, used as a person would use it.
///
/// Whatever names a target waits until it is there. A step that fails ends the test, with the texts on the screen and
/// a screenshot. So does an uncaught error in the client, unless `expectErrors` came first.
class Client {
public:
    Client(std::string name, ClientOptions options);
    ~Client();

    void click(const Target& target) { act("click", target); }
    /// Clicks, hovers over or drags to it as the command does, and tells whether it was there: false when it has gone
    /// before the pointer reached it, as what shows may go by itself. Any other failure fails as the command does.
    bool ifThere(std::string_view command, const Target& target);
    void doubleClick(const Target& target) { act("doubleclick", target); }
    void hover(const Target& target) { act("hover", target); }
    void press(const Target& target) { act("press", target); }
    /// Moves the pointer in steps, wherever the target is: for use between `press` and `release`.
    void moveTo(const Target& target) { act("move", target); }
    void release() { run("release"); }
    /// Presses, lets the time pass on the client's clock, and releases.
    void hold(const Target& target, double milliseconds = 1000);
    void drag(const Target& from, const Target& to);
    /// Positive notches scroll down.
    void wheel(const Target& target, int notches);

    void type(std::string_view text) { run("type " + quote(text)); }
    /// Presses and releases a key: "enter", "ctrl+a", "shift+left".
    void key(std::string_view keys) { run("key " + quote(keys)); }
    /// Clicks an input, or its prompt, and replaces its text.
    void fill(const Target& target, std::string_view text);

    void sees(const Target& target) { act("see", target); }
    /// Waits until there is no such thing on the screen.
    void seesNo(const Target& target) { act("gone", target); }
    void seesCount(const Target& target, int count) { act(concat("see count:", count), target); }
    /// Waits until it, or what holds it, glows or is otherwise drawn through a filter.
    void seesFiltered(const Target& target) { act("see filtered:yes", target); }
    void seesColor(const Target& target, Color color, int tolerance = 8);
    /// These do not wait.
    int count(const Target& target);
    bool shows(const Target& target) { return count(target) > 0; }
    /// In reading order. Masked text is given as its mask.
    std::vector<std::string> texts();
    std::vector<ShownText> shownTexts();

    /// The whole text of the field that the target names.
    std::string textOf(const Target& target);
    Rect boundsOf(const Target& target);
    Color colorAt(const Target& target);
    /// Saves the screen in the build folder's screenshots/, and gives the path.
    std::string screenshot(const std::string& name);
    /// Waits for something that no single step can express.
    void waitUntil(const std::function<bool()>& condition, const std::string& what = "a condition");

    /// Gives the size that the window takes: no larger than the screen has room for, and none in full screen.
    Size resize(int width, int height);
    void advanceClock(double milliseconds) { run(concat("advance ", milliseconds)); }
    /// What the next file dialog will answer; no paths cancel it.
    void willChoose(const std::vector<std::string>& paths);
    /// These wait for an address that contains the text, or a sound of that name, and take it off the record.
    std::string opensAddress(std::string_view part);
    void hears(std::string_view sound) { run("heard " + quote(sound)); }

    /// From now on uncaught errors are collected for `errors()`.
    void expectErrors() { _errorsExpected = true; }
    std::vector<std::string> errors() { return run("errors"); }
    /// "objects", "listeners", "timers", and the live objects of each class by its name.
    std::map<std::string, int> census();

    /// Quits and starts again with the same home folder.
    void restart();
    void start();
    void quit();
    /// Ends the process as a crash would.
    void kill() { _process.reset(); }

    /// Sends any command of the driver, and gives the lines of its answer.
    std::vector<std::string> run(const std::string& command);

    const TemporaryFolder& home() const { return _home; }
    int processId() const { return _process->id(); }
    /// What the client has written to its standard error.
    std::string log() const { return readFile(_home / "client.log"); }

private:
    struct Answer {
        std::vector<std::string> lines;
        std::string failure;
    };

    std::vector<std::string> act(const std::string& command, const Target& target);
    Answer ask(const std::string& command);
    std::string describeScreen();
    [[noreturn]] void fail(const std::string& reason);

    std::string _name;
    ClientOptions _options;
    TemporaryFolder _home;
    std::unique_ptr<PipedProcess> _process;
    bool _errorsExpected = false;
    bool _described = false;
};

} // namespace qb::test
