#pragma once

#include "base/event_dispatcher.h"
#include "platform/system/local_file.h"

namespace qb {

/// Another program, started with a list of arguments and never through a shell. It is asked to end when this object
/// goes, and does not outlive the client.
class NativeProcess : public EventDispatcher {
public:
    /// One line of its standard output, without the line break.
    static constexpr EventName<std::string> OUTPUT_LINE{"outputLine"};
    /// Sent once, with its exit code, or with `FAILED` when it could not start or was ended by a signal.
    static constexpr EventName<int> EXIT{"exit"};
    static constexpr int FAILED = -1;

    /// Events begin in a later turn.
    NativeProcess(const LocalFile& program, const std::vector<std::string>& arguments);
    ~NativeProcess() override;

    bool running() const { return _running; }
    /// Feeds its standard input: the way to hand over a secret, which an argument would show to everyone.
    void write(std::string_view input);
    void closeInput();
    /// Asks it to end, and kills it when it does not.
    void terminate();

private:
    struct Child;

    void announceExit(int code);

    std::unique_ptr<Child> _child;
    bool _running = true;
};

} // namespace qb
