#pragma once

#include "ui/core/container.h"

namespace qb {

class Timer;

enum class DesktopMessage {
    NONE,
    NO_CONFERENCE,
    CONFERENCE_LEADER_NOT_SHARE,
    BUFFERING,
    TABLET_DEVICE,
    /// Shows `reason()`: why this computer cannot broadcast its screen.
    CAPTURE_FAILED,
};

/// The message in the middle of the DESKTOP tab: how to share a desktop, that the stream is buffering, or that this
/// device cannot broadcast. Any other state hides it. Announces `Event::RESIZE` whenever its message
/// changes, so that its host places it again.
class DesktopMessageController : public Container {
public:
    static constexpr const char* BROADCAST_PLACES = "Desktop broadcast is only available on Windows and Mac OS X App";
    static constexpr const char* VIEWING = "Viewing possible on all devices and browsers";

    DesktopMessage state() const { return _state; }
    /// Setting the state it has changes nothing.
    void setState(DesktopMessage state);
    /// The text of `DesktopMessage::CAPTURE_FAILED`.
    void setReason(const std::string& reason) { _reason = reason; }
    /// What the message says now, as plain text.
    std::string shownText() const;

private:
    void showInstructions();
    void showLine(const std::string& text);
    void showBuffering();
    void fitToContent();

    DesktopMessage _state = DesktopMessage::NONE;
    std::string _reason;
    Ref<Timer> _ticker;
    int _dots = 0;
};

} // namespace qb
