#pragma once

#include "base/value.h"
#include "connections/channel_outbox.h"
#include "features/viewers/drawing_board.h"
#include "widgets/calendar/calendar_type.h"

namespace qb {

class AMFResult;
struct CalendarAnnotations;
struct CalendarArrow;
struct CalendarNote;

/// The drawing board over the calendar view. What users draw, note and point at belongs to the record of the shown
/// place (a workspace's calendar or a project's bar) and to the shown period, under the period's key; it is stored
/// with the service and reaches the others who look at the same period live.
///
/// One own stroke leaves per tick; those still waiting leave before the board turns to another period, and whatever
/// the channel cannot take waits in order until the link is back. Without a record, strokes stay on the board until
/// the next change and nothing is sent.
class CalendarDrawingBoard : public DrawingBoard {
public:
    static constexpr double WIDTH = 1024;
    static constexpr double HEIGHT = 768;
    static constexpr double TICK_MS = 200;

    CalendarDrawingBoard();

    Id currentTask() const { return _record; }
    CalendarType calendarType() const { return _type; }
    double calendarDate() const { return _date; }
    /// Each stores the shown period, clears the board and loads the period named then, also for the same value.
    void setCurrentTask(Id record);
    void setCalendarType(CalendarType type);
    void setCalendarDate(double date);
    std::string periodKey() const;

    /// Ends a stroke in progress, sends the own strokes that wait, and keeps the board's strokes in the record.
    void saveDrawings();
    /// The toolbar's clear: takes the user's own strokes off this period.
    void clearClickHandler();
    void undoDrawingByCreator(Id creator) override;
    void clearDrawingByCreator(Id creator) override;
    /// Off, presses fall through to the calendar below; notes and arrows keep their own input.
    void setEnabled(bool enabled) override;
    void remove() override;

    std::size_t lastDrawingIndex() const { return _lastDrawingIndex; }
    void setLastDrawingIndex(std::size_t index) { _lastDrawingIndex = index; }
    /// Whether the user may move, edit and remove notes and arrows, whoever made them.
    void setMayAnnotate(bool may);
    /// Whether messages wait for the channel.
    bool hasWaiting() const { return !_outbox.empty(); }

protected:
    void build() override;

private:
    struct Period {
        Id record = 0;
        std::string key;
    };

    template <class Change> void turn(Change change);
    void load();
    CalendarAnnotations* stored() const;
    bool shows(Id record, const std::string& key) const;
    Period period() const { return {_record, periodKey()}; }
    std::vector<Value> head(std::initializer_list<Value> rest = {}) const;
    void storeStrokes();
    void tick();
    bool sendNextStroke();
    void sendLaser();
    void send(const std::string& operation, std::vector<Value> arguments);
    void flush();
    void listen();

    void onChangeNote(const Ref<Note>& note);
    void onRemoveNote(const Ref<Note>& note);
    void onNoteAnswer(const Ref<Note>& note, const Period& asked, const AMFResult& answer);
    void onNoteFailed(const Ref<Note>& note, const Period& asked);
    void onChangeArrow(const Ref<ArrowItemVO>& arrow);
    void onRemoveArrow(const Ref<ArrowItemVO>& arrow);
    void onArrowAnswer(const Ref<ArrowItemVO>& arrow, const Period& asked, const AMFResult& answer);
    void onArrowFailed(const Ref<ArrowItemVO>& arrow, const Period& asked);

    bool forThisPeriod(const Value& push) const;
    void onIncomingDrawing(const Value& push);
    void onIncomingUndo(const Value& push);
    void onRelay(const Value& relay);
    void onNoteAdded(const CalendarNote& added);
    void onNoteChanged(const CalendarNote& changed);
    void onNoteRemoved(const CalendarNote& removed);
    void onArrowAdded(const CalendarArrow& added);
    void onArrowChanged(const CalendarArrow& changed);
    void onArrowRemoved(const CalendarArrow& removed);
    void showNote(const Ref<Note>& note);
    void showArrow(const Ref<ArrowItemVO>& arrow);

    Id _record = 0;
    CalendarType _type = CalendarType::MONTH;
    double _date = 0;
    std::size_t _lastDrawingIndex = 0;
    bool _mayAnnotate = false;
    Ref<Timer> _tick;
    ChannelOutbox _outbox;
    std::vector<Ref<Note>> _pendingNotes;
    std::vector<Ref<ArrowItemVO>> _pendingArrows;
};

} // namespace qb
