#pragma once

#include "base/rich_text.h"
#include "base/value.h"
#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class CollapseIconMenu;
class IconButton;
class LiveMessenger;
class ToggleIconButton;
class Window;
struct AMFResult;

/// The call bar above the chat form, with the Call settings, Start Conference and Drive conference buttons over it,
/// and the rules that enable them after every change of selection, presence or conference.
class CallBar : public Container {
public:
    static constexpr double HEIGHT = 40;

    explicit CallBar(LiveMessenger& messenger);

    /// The refresh after any change of selection, presence or conference.
    void validateUserStatus();
    /// Offers Start Conference for several marked users, as long as no conference exists. A conference that has
    /// stopped is removed only once everyone has heard of its stop: `conferenceGone` counts it as gone already.
    void validateStartConference(bool conferenceGone = false);
    enum class StatusChange { PRESENCE, START, STOP };
    /// On presence changes and the conference's start and stop.
    void updateSelectedUserStatus(StatusChange change);
    void onUserCallStatusChanged();

    const Ref<ToggleIconButton>& btnCall() const { return _btnCall; }
    const Ref<ToggleIconButton>& btnAddUser() const { return _btnAddUser; }
    const Ref<ToggleIconButton>& btnSync() const { return _btnSync; }
    const Ref<ToggleIconButton>& btnCreateConf() const { return _btnCreateConf; }
    const Ref<ToggleIconButton>& btnConfLeader() const { return _btnConfLeader; }
    const Ref<IconButton>& btnCallSettings() const { return _btnCallSettings; }
    bool enabled() const;
    /// Places the bar and its buttons over it; they sit in `parent`, in front of the bar.
    void layOut(double width, double y);
    /// Drive conference, at the left end, during a conference.
    void showDriveConference(bool shown);
    /// After the expanded window has given Start Conference back.
    void takeBackStartConference();
    void close();

protected:
    void build() override;

private:
    void onBtnCallClick();
    /// Lit, it brings the BLACKBOARD tab forward, shared with the chat's partner; unlit, FILES again.
    void onBlackBoardClick();
    void onTabChange();
    void onBtnAddUserClickHandler();
    void btnCreateConfClickHandler();
    void onStartConferenceAnswer(const AMFResult& answer);
    void onStartConferenceFailed();
    void onUserRejerectCall(const Value& record);
    void onOutgoingWindowClosed();
    void showRejectAlert();
    void validateGroupStatus();
    void setBarEnabled(bool enabled);
    void setCallState(bool hangUp, const std::string& tip);
    Users conferenceParty() const;

    LiveMessenger& _messenger;
    Ref<CollapseIconMenu> _bar;
    Ref<ToggleIconButton> _btnCall;
    Ref<ToggleIconButton> _btnAddUser;
    Ref<ToggleIconButton> _btnSync;
    Ref<IconButton> _btnCallSettings;
    Ref<ToggleIconButton> _btnCreateConf;
    Ref<ToggleIconButton> _btnConfLeader;
    Ref<ToggleIconButton> _btnBlackboard;
    std::vector<RichText> _rejected;
    Ref<Window> _rejectAlert;
};

} // namespace qb
