#pragma once

#include "base/event_dispatcher.h"
#include "base/value.h"
#include "connections/channel_outbox.h"
#include "model/fwd.h"

namespace qb {

class AMFResult;
class AnnotatedViewer;
class ArrowTool;
class DrawingBoard;
class NoteTool;
struct FrameArrow;
struct FrameNote;

/// Shares the annotations of an annotated viewer, live with everybody else who shows the same media and lasting with
/// the service: strokes go over the channel one at a time, notes and arrows are stored by remote calls and their
/// changes relayed, and whatever arrives is applied to the viewer's media, on the board when its frame is shown.
///
/// What the channel cannot take now waits, in order, until the link is back. Announces "sendDrawing" after each own
/// stroke that left, and "addNote" and "addArrow" once the service has stored a new one.
class AnnotationExchange : public EventDispatcher {
public:
    /// The two viewers differ in the last arguments of some calls, and in what a first annotation is.
    enum class Kind { IMAGE, VIDEO };

    static constexpr EventName<> ADD_NOTE{"addNote"};
    static constexpr EventName<> ADD_ARROW{"addArrow"};

    AnnotationExchange(AnnotatedViewer& viewer, Kind kind);

    /// Listens to the board's notes and arrows; once the media has loaded.
    void attach(const Ref<DrawingBoard>& board);
    /// Hears what others send, until `stop`; from the viewer's making, so that what comes while its media loads is kept
    /// in the media record. What came while the navigator asked for the record goes first.
    void start();
    void stop();

    /// After the viewer has shown a frame's annotations on the board: those of the user count as sent.
    void frameShown();
    /// Every 500 ms while the viewer is active: one own stroke leaves.
    void tick();
    /// Before another frame is shown or the viewer stops: every waiting stroke leaves.
    void saveFrame();
    /// The user's clear and undo buttons.
    void clearOwn();
    void undoOwn();

    /// As the conference leader, tells the members what the viewer shows; as a member, that the media has loaded.
    void sendPlaybackStatus();
    void sendReadyNotice();

    /// Sets what the user may do with a note or arrow that somebody else made.
    void applyRights(NoteTool& tool) const;
    void applyRights(ArrowTool& tool) const;

    std::size_t lastIndex() const { return _lastIndex; }
    /// Whether messages wait for the channel.
    bool hasWaiting() const { return !_outbox.empty(); }

private:
    /// Held by an unanswered call, so that the viewer lasts as long as the call does.
    Ref<AnnotatedViewer> keptViewer() const;
    bool isShown(int frame) const;
    bool mayModerate() const;
    std::string frameText() const;
    std::vector<Value> head(std::initializer_list<Value> rest = {}) const;
    void storeStrokes();
    bool queueNextStroke();
    void queue(const std::string& operation, std::vector<Value> arguments);
    void flush();
    void consumeNotice();

    /// A note or arrow whose addition waits for its answer. A change meanwhile, which would add it a second time, is
    /// kept for the answer, which names it.
    struct Awaited {
        const void* annotation;
        bool changed = false;
    };
    /// Whether the annotation's addition is awaited; if so, the change is kept.
    bool keepChange(const void* annotation);
    /// Forgets the awaited addition, and tells whether the annotation changed meanwhile.
    bool stopAwaiting(const void* annotation);

    void onChangeNote(const Ref<Note>& note);
    void onRemoveNote(const Ref<Note>& note);
    void onNoteAdded(const Ref<Note>& note, int frame, const AMFResult& answer);
    void onNoteFailed(const Ref<Note>& note, int frame);
    void onChangeArrow(const Ref<ArrowItemVO>& arrow);
    void onRemoveArrow(const Ref<ArrowItemVO>& arrow);
    void onArrowAdded(const Ref<ArrowItemVO>& arrow, int frame, const AMFResult& answer);
    void onArrowFailed(const Ref<ArrowItemVO>& arrow, int frame);

    using PushHandler = void (AnnotationExchange::*)(const Value&);
    /// The handler of one of the annotation pushes that the backlog keeps too.
    static PushHandler pushHandler(EventName<Value> name);
    bool forThisMedia(const Value& push) const;
    /// Whether the media record that the viewer was made with already shows the change that the push tells of.
    bool shownByRecord(const Value& push) const;
    void onIncomingDrawing(const Value& push);
    void onIncomingUndo(const Value& push);
    void onPushedNoteChange(const Value& push);
    void onPushedNoteRemoval(const Value& push);
    void onPushedArrowChange(const Value& push);
    void onPushedArrowRemoval(const Value& push);
    void onRelay(const Value& relay);
    void onPlaybackStatus(const Value& push);
    static std::vector<Id> activeMemberIds();
    void onNoteFromOthers(const FrameNote& added);
    void onArrowFromOthers(const FrameArrow& added);

    AnnotatedViewer& _viewer;
    const Kind _kind;
    std::size_t _lastIndex = 0;
    bool _noticeDue = true;
    bool _listening = false;
    ChannelOutbox _outbox;
    std::vector<Awaited> _awaited;
};

} // namespace qb
