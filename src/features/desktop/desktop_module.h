#pragma once

#include "features/desktop/desktop_states.h"
#include "model/fwd.h"
#include "ui/core/tab_content.h"

namespace qb {

class DesktopBoard;
class DesktopMessageController;
class DesktopShareApplicationController;
class DesktopUpPanel;
class DesktopVideo;
class DisplayObject;
class Sprite;
class Stage;
class TextField;
class Timer;

/// The DESKTOP tab. In a conference it shows the leader's screen with the members' annotations over it; on the
/// leader's computer it runs the capture program that publishes that screen. A 500 ms tick walks it through its
/// states: waiting for a conference, for the leader's video, buffering, and showing and drawing.
class DesktopModule : public TabContent {
public:
    static constexpr const char* HINT = "Minimize Quillbrooks or move to second monitor.";
    static constexpr const char* PDF_NAME = "desktopsharing";
    static constexpr double TICK_MS = 500;

    DesktopModule();
    ~DesktopModule() override;

    void activate() override;
    void deactivate() override;
    void close() override;

    DesktopState state() const { return _state; }
    bool hasIncomingVideo() const { return _hasIncomingVideo; }

    const Ref<DesktopBoard>& board() const { return _board; }
    const Ref<DesktopVideo>& video() const { return _video; }
    const Ref<DesktopUpPanel>& upPanel() const { return _upPanel; }
    const Ref<DesktopMessageController>& messages() const { return _messages; }
    const Ref<TextField>& hint() const { return _textField; }
    /// Empty where this computer cannot share its screen.
    const std::unique_ptr<DesktopShareApplicationController>& capture() const { return _capture; }

    /// The tick, for whoever drives the clock by hand.
    void onStateChange();
    void switchFullSreenMode();
    void downloadPDF();

protected:
    void build() override;
    void draw() override;

private:
    static bool hasConference();
    static Ref<User> leader();
    std::string navigatorRole() const;

    void connectTools(bool connect);
    void killVideo();
    void kill();
    void stopCapture();
    DesktopFacts facts() const;
    void runState();
    void sendVideo();
    void getVideo();
    void showDrawing();

    void onMediaSizeGet();
    void onConferenceStop();
    void onOwnLeadership(const Value& record);
    void onOthersLeadership(const Value& message);
    void onIncomingVoting(const Value& message);
    void onOutgoingVoting(const Value& record);
    void onIncomingActivity(const Value& message);
    void onCaptureFailed();
    /// After a change of the tool menu, the arrow or the text button; with none, after both buttons went off.
    void drawChangeHandler(const DisplayObject* changed);
    void onDisableActive();
    void putToolsDown();
    void applyFullScreen();
    void hideMainContent(const Stage& stage);
    void showMainContent();
    void fitStage();
    void layOutVideo(double top);

    DesktopState _state = DesktopState::DEACTIVATE;
    Ref<Timer> _timer;
    bool _hasIncomingVideo = false;
    bool _isFullScreen = false;
    Weak<Sprite> _normalModeParams;
    /// What full screen has hidden, to show again after it.
    std::vector<Weak<DisplayObject>> _mainContent;
    Ref<DesktopVideo> _video;
    Ref<DesktopBoard> _board;
    Ref<DesktopUpPanel> _upPanel;
    Ref<DesktopMessageController> _messages;
    Ref<TextField> _textField;
    Ref<TextField> _desktopShareTextField;
    std::unique_ptr<DesktopShareApplicationController> _capture;
};

} // namespace qb
