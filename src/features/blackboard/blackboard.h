#pragma once

#include "connections/channel_outbox.h"
#include "model/fwd.h"
#include "ui/core/tab_content.h"

#include <optional>
#include <set>

namespace qb {

class AbstractConference;
class AMFResult;
class BlackboardPartners;
class Button;
class DrawingBoard;
class HBox;
class TextField;
class Timer;

/// The BLACKBOARD tab: an empty board on which the user draws with the pen together with the contact or the
/// conference selected in the messenger. Strokes go to the partner as they are drawn, and the service keeps the
/// board, which is loaded anew each time the page is shown or the partner changes.
class Blackboard : public TabContent {
public:
    static constexpr const char* NO_PARTNER = "Please select contact to share Blackboard";

    /// Without partners, nobody can be selected.
    explicit Blackboard(Ref<BlackboardPartners> partners);

    void activate() override;
    void deactivate() override;
    void close() override;

    const Ref<DrawingBoard>& board() const { return _board; }

protected:
    void build() override;
    void draw() override;

private:
    bool hasPartner() const;
    /// The board of the selected conference.
    Id conferenceId() const;
    bool isOfConference(const Value& push) const;
    bool isOfBoardShown(const Value& push) const;
    std::size_t ownStrokes() const;

    void prepareBoard();
    /// A conference's board opens to its member once another has joined him: the service keeps no board of a call
    /// that nobody has entered yet.
    void onMemberJoined();
    void onHistory(const AMFResult& answer, const Value& asked);
    void onHistoryFailed(const Value&, const Value& asked);
    void drawHistory(const Value& texts);
    /// The history of the board shown is in, or will not come: the pushes held meanwhile are taken, and the strokes
    /// drawn in a call that nobody had joined yet leave.
    void endWait();
    void sendTick();
    /// Hands every own stroke that waits to the channel, in order: before the board is emptied.
    void sendAllWaiting();
    bool queueNextStroke();
    void queueStroke(const std::string& text, bool clear);
    /// Sends what waits, unless the channel is down; then it waits for the link to come back.
    void flush();
    /// Drops what waited for somebody to join the call.
    void dropHeld();
    /// Takes the own strokes that wait to leave off the board, to be drawn after those carried from the board before.
    void carryUnsent();
    /// The list selected a contact, or a conference; either may be nobody.
    void onPartnerChange(Ref<User> user, Ref<AbstractConference> conference);
    /// Sends what waits to the board shown, and empties it for another.
    void leaveBoard();
    void onConversationFound();
    void writeCaption();
    void clearOwn();
    void undoOwn();
    void listenToPushes(bool listen);
    void onDrawing(const Value& push);
    void onConferenceDrawing(const Value& push);
    void onUndo(const Value& push);
    void onConferenceUndo(const Value& push);
    /// Whether the history drawn already shows the change that the push tells of.
    bool shownByHistory(const Value& push) const;
    void applyStroke(Id from, const Value& push);
    /// While the history is asked, a push waits for it, which may or may not show its change; one that it shows is
    /// passed over. True when the push is not to be applied now.
    bool setAside(const Value& push, void (Blackboard::*handler)(const Value&));

    const Ref<BlackboardPartners> _partners;
    Ref<User> _user;
    Ref<AbstractConference> _conf;
    Id _confBoard = 0;
    Ref<DrawingBoard> _board;
    Ref<TextField> _caption;
    Ref<Button> _clear;
    Ref<Button> _undo;
    Ref<HBox> _buttons;
    Ref<Timer> _timer;
    ChannelOutbox _outbox;
    std::size_t _lastIndex = 0;
    bool _gettingHistory = false;
    /// Where the messages begin in `_outbox` that wait, since the conference shown had nobody in it when the page was
    /// prepared; none while nothing waits for that.
    std::optional<std::size_t> _heldFrom;
    struct HeldPush {
        void (Blackboard::*handler)(const Value&);
        Value push;
    };
    std::vector<HeldPush> _held;
    /// Own strokes not sent yet from the board before, and those drawn while the history loaded, which are drawn and
    /// sent once the history of the board shown is in.
    Strokes _carried;
    /// What the user has done on the boards of the conference shown during this visit: the channel may still carry it
    /// when the page moves to the conversation's board, or on to a board that takes that over. No answer tells when
    /// the service has it, so it is kept until the page leaves the conference or is hidden.
    struct OwnChanges {
        /// The texts of the strokes sent since the last clear, less those taken back by an undo.
        std::vector<std::string> sent;
        /// The texts of the strokes taken back by an undo.
        std::multiset<std::string> undone;
        /// Those taken back by a clear.
        std::set<std::string> cleared;
    };
    OwnChanges _changes;
    /// The texts of the strokes sent to the board before, which the history of the board shown may not show yet.
    std::vector<std::string> _sentBefore;
    /// The number of the last change of the service's boards that the history drawn shows; 0 without one.
    Id _historyChange = 0;
    /// The service's name of the conference board whose history is drawn.
    std::string _historyBoard;
    /// Counts the boards shown, one for each partner and each visit, so that a late history is known for an
    /// earlier one's.
    int _boardTurn = 0;
};

} // namespace qb
