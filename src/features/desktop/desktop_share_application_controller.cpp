/*
 * Runs the separate program that captures the screen, one at a time, and reports its unexpected
 * end as CAPTURE_FAILED. run() starts the process and hands it the server address and a token
 * through its input; stop() ends it, by a signal on a Mac and by a second "-stop" process
 * elsewhere. _inRun tells a wanted end from a failure, so it changes before the process is
 * touched.
 */
#include "features/desktop/desktop_share_application_controller.h"

#include "base/text.h"
#include "connections/rtmp_service.h"
#include "connections/rtmp_service_method.h"
#include "connections/service_manager.h"
#include "features/desktop/desktop_stream_address.h"
#include "model/users/user_info.h"
#include "platform/system/folders.h"
#include "platform/system/native_process.h"
#include "platform/system/platform.h"

namespace qb {
namespace {

constexpr const char* NOT_STARTED = "The desktop sharing program could not be started";

std::string programFor() {
    if (Platform::isMac())
        return DesktopShareApplicationController::APPLICATION_URL_MAC;
    if (Platform::isWindows())
        return DesktopShareApplicationController::APPLICATION_URL;
    return DesktopShareApplicationController::APPLICATION_URL_LINUX;
}

// Walks down one folder at a time, so "a/b" becomes child "a" and then child "b" whatever
// separator the system uses.
LocalFile inFolder(LocalFile file, const std::string& path) {
    for (const std::string& part : split(path, "/"))
        file = file.child(part);
    return file;
}

} // namespace

DesktopShareApplicationController::DesktopShareApplicationController(LocalFile programs)
    : _applicationPath(programFor()), _programs(programs.path().empty() ? Folders::application() : programs) {}

DesktopShareApplicationController::~DesktopShareApplicationController() {
    stop();
}

bool DesktopShareApplicationController::isMac() {
    return Platform::isMac();
}

// With 15 frames a second, keyint=45 gives a key frame at least every 3 seconds, which bounds how
// long a viewer who joins waits for a picture.
std::vector<std::string> DesktopShareApplicationController::captureArguments(const std::string& streamName) {
    return {"-stream", streamName, "-fps",     "15",      "-bitrate",  "200000",      "-level",
            "31",      "-profile", "baseline", "-preset", "ultrafast", "-x264params", "keyint=45:keyint_min=30",
            "-cursor"};
}

// Does nothing if a capture is in run, a stopper is still at work, or this stream has failed since
// the last forgetFailure(). Callers learn the outcome from inRun(). The failed stream is
// remembered so that repeated calls do not start a failing program over and over.
void DesktopShareApplicationController::run(const std::string& streamName) {
    if (!Platform::canStartPrograms() || _inRun || streamName == _failedStream || stopping())
        return;
    _streamName = streamName;
    _lastOutput.clear();
    _failure.clear();
    _process = std::make_unique<NativeProcess>(inFolder(_programs, _applicationPath), captureArguments(streamName));
    _process->on(NativeProcess::OUTPUT_LINE, this, &DesktopShareApplicationController::onOutput);
    _process->on(NativeProcess::EXIT, this, &DesktopShareApplicationController::onExit);
    // Set before the server is asked for, as an answer is ignored while this is false.
    _inRun = true;
    handOverServer();
}

// The token goes over the standard input: an argument would show it to every user of the machine.
void DesktopShareApplicationController::handOverServer() {
    const Ref<RTMPService> channel = ServiceManager::rtmpService();
    // Without a connection the input is closed empty, and the program ends by itself.
    if (!channel || !channel->connected())
        return _process->closeInput();
    NativeProcess* asked = _process.get();
    const auto answered = [this, asked](const Value& token) {
        // The answer may come late. The pointer tells whether it is still the same process, and
        // _inRun whether that one has been stopped, since on a Mac a stopped process stays in
        // _process.
        if (_process.get() != asked || !_inRun)
            return;
        _process->write(DesktopStreamAddress::application() + "\n" + token.text() + "\n");
        _process->closeInput();
    };
    channel->call(RTMPServiceMethod::GET_SCREEN_TOKEN, {this, answered},
                  {this,
                   [this, asked] {
                       if (_process.get() == asked)
                           _process->closeInput();
                   }},
                  {UserInfo::userId()});
}

void DesktopShareApplicationController::stop() {
    if (!_inRun)
        return;
    // Cleared first, so that onExit() does not take this end for a failure.
    _inRun = false;
    // One that still waits for its server ends when it hears none.
    _process->closeInput();
    if (isMac()) {
        _process->terminate();
        return;
    }
    // The old process is kept until the stopper has exited, which gives it time to end by itself.
    _stopped = std::move(_process);
    _stopper =
        std::make_unique<NativeProcess>(inFolder(_programs, _applicationPath), std::vector<std::string>{"-stop"});
    _stopper->on(NativeProcess::EXIT, this, &DesktopShareApplicationController::onStopperExit);
}

// A capture that had not yet marked itself when the stopper looked goes on sharing the screen unless ended here.
void DesktopShareApplicationController::onStopperExit() {
    _stopped.reset();
}

// The stopper ends whichever capture is marked when it gets round to it, which may be one started after it.
bool DesktopShareApplicationController::stopping() const {
    return _stopper && _stopper->running();
}

void DesktopShareApplicationController::forgetFailure() {
    _failedStream.clear();
    _failure.clear();
}

void DesktopShareApplicationController::onOutput(const std::string& line) {
    _lastOutput = line;
}

void DesktopShareApplicationController::onExit(int code) {
    if (!_inRun)
        return;
    _inRun = false;
    _failedStream = _streamName;
    // The program's last line of output serves as the reason shown to the user; NOT_STARTED stands
    // in when it could not run or said nothing.
    _failure = code == NativeProcess::FAILED || _lastOutput.empty() ? NOT_STARTED : _lastOutput;
    dispatchEvent(CAPTURE_FAILED);
}

} // namespace qb
