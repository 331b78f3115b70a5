#pragma once

#include "base/value.h"
#include "features/viewers/drawing_board.h"

namespace qb {

class AbstractConference;

/// The annotation board over a shared desktop. The members' strokes, notes, arrows and laser pointers travel over the
/// conference's board channel; a member who joins is handed the whole board, and one who leaves takes his own away.
/// Only the current conference's members are heard, each only about his own annotations.
///
/// Positions are board units, 1024 across and 768 down the shared screen, whatever size it is shown at.
class DesktopBoard : public DrawingBoard {
public:
    static constexpr EventName<> GOT_HISTORY{"gotHistory"};
    static constexpr double BOARD_WIDTH = 1024;
    static constexpr double BOARD_HEIGHT = 768;
    /// Each user numbers his notes and arrows in a range of his own, so that two members never pick the same id.
    static constexpr Id IDS_PER_USER = 1000;

    DesktopBoard();
    ~DesktopBoard() override;

    /// Own note and arrow changes are sent, and laser pointers shown, only while active.
    void activate();
    void deactivate();

    /// Whether the page may go on without waiting for a history. A history that comes later is still taken, once
    /// until the board is reset with `setGotHistory(false)`.
    bool gotHistory() const { return _gotHistory; }
    /// Announces `GOT_HISTORY` when it becomes true.
    void setGotHistory(bool got);
    std::size_t lastDrawingIndex() const { return _lastDrawingIndex; }
    void setLastDrawingIndex(std::size_t index) { _lastDrawingIndex = index; }

    /// The shared screen's own pixel size.
    double basicWidth() const { return _basicWidth; }
    double basicHeight() const { return _basicHeight; }
    void setBasicSize(double width, double height);

    /// Every 500 ms while the screen is shown: at most one own stroke leaves, and the own laser position.
    void sendData();
    void clearDrawing();
    void undoDrawing();

    /// The lowest free id in the signed-in user's range, for a note (or else an arrow).
    Id newId(bool forNote) const;

private:
    Strokes ownStrokes() const;
    /// Those of the notes and arrows known here that the board still shows.
    std::vector<Ref<Note>> shownNotes() const;
    std::vector<Ref<ArrowItemVO>> shownArrows() const;
    void keep(const Ref<Note>& note);
    void keep(const Ref<ArrowItemVO>& arrow);
    Ref<AbstractConference> conference() const;
    bool fromMember(Id sender) const;
    void send(const std::string& payload, bool clear = false);

    void onChangeNote(const Ref<Note>& note);
    void onRemoveNote(const Ref<Note>& note);
    void onChangeArrow(const Ref<ArrowItemVO>& arrow);
    void onRemoveArrow(const Ref<ArrowItemVO>& arrow);
    void onIncoming(const Value& push);
    void applyLine(Id from, const std::string& text);
    void applyHistory(const std::string& text);
    Strokes unknownStrokes(const Strokes& strokes) const;
    void onIncomingUndo(const Value& push);
    void onRelay(const Value& relay);
    void onUserJoin(const Ref<User>& member);
    void onUserLeave(const Ref<User>& member);

    bool _gotHistory = false;
    /// Every member sends the newcomer a history; the first is enough.
    bool _historyTaken = false;
    bool _active = false;
    std::size_t _lastDrawingIndex = 0;
    double _basicWidth = BOARD_WIDTH;
    double _basicHeight = BOARD_HEIGHT;
    std::vector<Ref<Note>> _notes;
    std::vector<Ref<ArrowItemVO>> _arrows;
};

} // namespace qb
