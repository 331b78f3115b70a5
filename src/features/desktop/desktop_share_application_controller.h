#pragma once

#include "base/event_dispatcher.h"
#include "platform/system/local_file.h"

namespace qb {

class NativeProcess;

/// Starts and stops the capture program that publishes the leader's screen. A capture that could not start, or that
/// stopped by itself, is not started again for the same stream until `forgetFailure`, so that a machine without a
/// display to grab does not try at every tick.
class DesktopShareApplicationController : public EventDispatcher {
public:
    static constexpr const char* APPLICATION_URL = "sharingApplication/sample_20free.exe";
    static constexpr const char* APPLICATION_URL_MAC = "sharingApplicationMac/sample_20mac";
    static constexpr const char* APPLICATION_URL_LINUX = "quillbrook-capture";
    /// The capture ended by itself; `failure()` says why.
    static constexpr EventName<> CAPTURE_FAILED{"captureFailed"};

    /// The capture program is looked for in `programs`, the client's own folder unless told otherwise.
    explicit DesktopShareApplicationController(LocalFile programs = {});
    ~DesktopShareApplicationController() override;

    /// The arguments of a capture under that stream name.
    static std::vector<std::string> captureArguments(const std::string& streamName);

    /// Does nothing where programs cannot be started, while the last capture of that stream has failed, or while
    /// the last one is still being stopped.
    void run(const std::string& streamName);
    /// Does nothing unless a capture runs.
    void stop();
    void forgetFailure();

    bool inRun() const { return _inRun; }
    static bool isMac();
    const std::string& applicationPath() const { return _applicationPath; }
    /// Empty unless the last capture failed.
    const std::string& failure() const { return _failure; }

private:
    bool stopping() const;
    void handOverServer();
    void onOutput(const std::string& line);
    void onExit(int code);
    void onStopperExit();

    const std::string _applicationPath;
    const LocalFile _programs;
    std::unique_ptr<NativeProcess> _process;
    /// A stopped capture is kept until its stopper has exited, and ended then if it did not hear it.
    std::unique_ptr<NativeProcess> _stopped;
    std::unique_ptr<NativeProcess> _stopper;
    bool _inRun = false;
    std::string _streamName;
    std::string _failedStream;
    std::string _lastOutput;
    std::string _failure;
};

} // namespace qb
