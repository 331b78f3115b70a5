#pragma once

#include "base/clock.h"
#include "base/value.h"
#include "model/fwd.h"

namespace qb {

class LiveMessenger;
class VideoTab;
struct AMFResult;

/// What the column does while a call or conference runs: its row in the contact list, the lines of members joining
/// and leaving in its chat, the Video tab, the drop of members who are offline after ten seconds, and the Drive
/// conference button.
class ConferenceColumn : public Object {
public:
    static constexpr double OFFLINE_CHECK_MS = 10'000;

    explicit ConferenceColumn(LiveMessenger& messenger);

    /// The status refresh that follows the start and the stop.
    void listenForStatus();
    /// The Video tab of the running conference, unless it follows a leader's navigation only; the expanded window
    /// shows a grid of its own instead.
    void showVideoTab(bool shown);
    void close();

private:
    void startConferenceHandler();
    void stopConferenceHandler();
    void acceptCallHandler();
    void userJoinHandler(const Ref<User>& member);
    void userLeaveHandler(const Ref<User>& member);
    void userRemovedFromConferenceHandler(const Ref<User>& member);
    void onTimerHandler();
    void leaderHandler();
    void lockContentHandler(bool locked);
    void btnConfLeaderRequestClickHandler();
    void onFoundConference(const AMFResult& answer, const Value& conference);
    void onFindFailed(const Value& failure, const Value& conference);
    void addServiceLine(const Ref<User>& member, const std::string& text, bool joined);
    bool isConference() const;

    LiveMessenger& _messenger;
    Ref<VideoTab> _videoTab;
    DelayedCall _offlineCheck;
};

} // namespace qb
