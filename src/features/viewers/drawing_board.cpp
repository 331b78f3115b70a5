/*
 * Turns presses on a drawing board into strokes, arrows, notes or a laser dot, and shows those
 * that come from elsewhere. A press picks the tool and starts listening on the stage, moves extend
 * what was started, and the release stores it or announces it with an event. Strokes are kept in
 * _drawing in board units inside scalableCont, which draw() scales to the shown size; the layers
 * are only pictures of that list and can be rebuilt from it. Notes and arrows have tools of their
 * own, whose events are passed on as board events.
 */
#include "features/viewers/drawing_board.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "base/timer.h"
#include "features/viewers/drawing/arrow_tool.h"
#include "features/viewers/drawing/arrow_tool_event.h"
#include "features/viewers/drawing/board_cursors.h"
#include "features/viewers/drawing/drawing_board_laser_item.h"
#include "features/viewers/drawing/higthligther_layer.h"
#include "features/viewers/drawing/marker_layer.h"
#include "features/viewers/drawing/marker_layer_item_vo.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing/note_tool_event.h"
#include "features/viewers/drawing/pen_layer.h"
#include "features/viewers/drawing_board_event.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/note.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

struct ToolLook {
    double thickness;
    double alpha;
};

constexpr ToolLook PEN{2, 1};
constexpr ToolLook HIGHLIGHT{5, 0.4};
constexpr ToolLook MARK{14, 0.4};
/// Keeps strokes off the very edge of the area.
constexpr double MARGIN = 3;
/// On a touch screen the finger hides the point that it draws, so drawing happens a little above and to the left.
constexpr double TOUCH_OFFSET = 20;
// On a mobile platform the marker follows the pointer by this timer instead of by move events.
constexpr double MARKER_POLL_MS = 200;
/// A new note opens a little above and left of the pointer.
constexpr double NOTE_OFFSET = 5;
constexpr double NOTE_FONT_SIZE = 12;

const EventName<Value> CHANGE_SWIPE{"changeSwipe", Bubbles::YES};

Color ownColor() {
    const Ref<User> user = UserInfo::user();
    return user ? user->color() : 0;
}

} // namespace

// The board size given here stays the unit of all stored points, while _width and _height are the
// shown size. An openFileDate that is not a number means that new strokes and arrows get the
// current time.
DrawingBoard::DrawingBoard(double width, double height, Color backgroundColor, double backgroundAlpha)
    : openFileDate(NOT_A_NUMBER), _boardWidth(width), _boardHeight(height), _backgroundColor(backgroundColor),
      _backgroundAlpha(backgroundAlpha) {
    _width = width;
    _height = height;
}

DrawingBoard::~DrawingBoard() = default;

void DrawingBoard::build() {
    BoardCursors::registerAll();
    // The order of adding is the order of stacking: background, pen, markers, highlighter, then
    // arrows and notes above them all. The last two are outside scalableCont, so a press on them
    // does not reach downHandler through it.
    scalableCont = add<Sprite>();
    scalableCont->setMouseEnabled(true);
    scalableCont->setDoubleClickEnabled(true);
    _background = scalableCont->add<Shape>();
    _background->graphics().beginFill(_backgroundColor, _backgroundAlpha).drawRect(0, 0, _boardWidth, _boardHeight);
    _penLayer = scalableCont->add<PenLayer>();
    layerMarkers = scalableCont->add<MarkerLayer>();
    _layerHigthligther = scalableCont->add<HigthligtherLayer>();
    _arrowsLayer = add<Sprite>();
    _notesLayer = add<Sprite>();
    scalableCont->on(MouseEvent::MOUSE_DOWN, this, &DrawingBoard::downHandler);
}

void DrawingBoard::draw() {
    if (_boardWidth <= 0 || _boardHeight <= 0)
        return;
    // A board 800 wide that is shown 1200 wide gets scale 1.5. What follows reads this scale, so
    // it has to be set first.
    scalableCont->setScaleX(_width / _boardWidth);
    scalableCont->setScaleY(_height / _boardHeight);
    for (const auto& item : DrawingBoardLaserItem::items())
        scaleToScreen(*item);
    if (_laserDot)
        scaleToScreen(*_laserDot);
    // The arrows layer takes the board's scale, but the notes layer stays in screen pixels and
    // each note is placed by converted coordinates.
    _arrowsLayer->setScaleX(scalableCont->scaleX());
    _arrowsLayer->setScaleY(scalableCont->scaleY());
    for (const auto& tool : _arrowsTools)
        placeArrow(*tool);
    for (const auto& tool : _notes)
        placeNote(*tool);
    _notesLayer->setClipRect(Rect{0, 0, _width, _height});
}

void DrawingBoard::scaleToScreen(DisplayObject& node) const {
    // The inverse undoes the parent's scale: under 1.5 the node gets about 0.67 and shows at its
    // own size.
    node.setScaleX(1 / scalableCont->scaleX());
    node.setScaleY(1 / scalableCont->scaleY());
}

void DrawingBoard::setEnabled(bool enabled) {
    if (enabled != _enabled) {
        // A press in progress ends as if released, before the board stops or starts listening.
        stop();
        _enabled = enabled;
        if (enabled)
            scalableCont->on(MouseEvent::MOUSE_DOWN, this, &DrawingBoard::downHandler);
        else
            scalableCont->off(MouseEvent::MOUSE_DOWN, this, &DrawingBoard::downHandler);
    }
    // Sent on each call, also when the state did not change.
    dispatchEvent(CHANGE_SWIPE, Value::record({{"blockSwipe", enabled}}));
}

bool DrawingBoard::isOnNote(const DisplayObject* target) const {
    // The walk up through the parents makes a press on a handle or on the text count as one on its
    // note. A null target gives false.
    for (const DisplayObject* node = target; node; node = node->parent())
        if (std::ranges::any_of(_notes, [node](const Ref<NoteTool>& note) { return note.get() == node; }))
            return true;
    return false;
}

Point DrawingBoard::pointer() const {
    return {scalableCont->mouseX(), scalableCont->mouseY()};
}

// Gives the point that is drawn for a pointer position. Only the left and top limits are kept
// here: with an offset of 20, a pointer at (15,100) gives (3,80). The right and bottom limits are
// up to insideArea.
Point DrawingBoard::pressPoint(Point at) const {
    return {std::max(at.x - _touchOffset, MARGIN), std::max(at.y - _touchOffset, MARGIN)};
}

bool DrawingBoard::insideArea(Point at) const {
    // The far limits grow by the touch offset, because the drawn point lies that much nearer to
    // the origin. On a board 800 wide with an offset of 20 the pointer may go up to 817, which
    // draws at 797.
    return MARGIN < at.x && at.x < _boardWidth - MARGIN + _touchOffset && MARGIN < at.y &&
           at.y < _boardHeight - MARGIN + _touchOffset;
}

Ref<DrawingObject> DrawingBoard::newStroke(DrawingObjectType type, double thickness, double alpha) const {
    const double created = std::isnan(openFileDate) ? Clock::now() : openFileDate;
    return make<DrawingObject>(type, thickness, ownColor(), alpha, UserInfo::userId(), created);
}

void DrawingBoard::downHandler(const MouseEvent&) {
    if (_boardWidth <= 0 || _boardHeight <= 0)
        return;
    // The offset is a screen distance turned into board units: at scale 1.5 it is 13, at scale 1
    // it is 20.
    _touchOffset = Platform::isMobile() ? std::trunc(TOUCH_OFFSET / scalableCont->scaleX()) : 0;
    // Registered before the tool is looked at, because the text tool draws nothing on the press
    // and makes its note on the release.
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &DrawingBoard::onRelease);
    _listening = true;
    // Remembered so that a change of _inputType during the drag does not turn the stroke into
    // another kind.
    _pressedTool = _inputType;
    const Point at = pointer();
    const Point start = pressPoint(at);

    if (_inputType == DrawTool::DRAW) {
        BoardCursors::show(BoardCursors::PENCIL);
        _drawObject = newStroke(DrawingObjectType::CURVE, PEN.thickness, PEN.alpha);
        _drawObject->data.push_back(start);
        _penLayer->startLive(*_drawObject);
    } else if (_inputType == DrawTool::HIGHLIGHTER) {
        BoardCursors::show(BoardCursors::MARKER);
        _drawObject = newStroke(DrawingObjectType::HIGHLIGHTER, HIGHLIGHT.thickness, HIGHLIGHT.alpha);
        _drawObject->data.push_back(start);
        // The layer gets the stroke object itself; onMove adds points to it and then tells the
        // layer.
        _layerHigthligther->addDrawingObject(_drawObject);
    } else if (_inputType == DrawTool::MARKER) {
        BoardCursors::show(BoardCursors::MARKER);
        _drawObject = newStroke(DrawingObjectType::MARKER, MARK.thickness, MARK.alpha);
        // The marker starts and ends at the same whole point, without the touch offset. Its stroke
        // object has no points until the release.
        const Point whole{std::trunc(at.x), std::trunc(at.y)};
        _marker = make<MarkerLayerItemVO>(whole, whole, ownColor(), MARK.thickness, MARK.alpha);
        layerMarkers->addMarker(_marker);
        if (Platform::isMobile())
            _markerPoll = Timer::every(MARKER_POLL_MS, {this, &DrawingBoard::onMove});
    } else if (_inputType == DrawTool::LASER) {
        BoardCursors::show(BoardCursors::LASER);
        showLaserDot(start);
    } else if (_inputType == DrawTool::ARROW) {
        auto arrow = make<ArrowItemVO>();
        arrow->creator = UserInfo::user();
        arrow->created = std::isnan(openFileDate) ? Clock::now() : openFileDate;
        // Both ends start at the press; onMove then shifts only the first one.
        arrow->x1 = arrow->x2 = std::trunc(at.x);
        arrow->y1 = arrow->y2 = std::trunc(at.y);
        _drawnArrow = addArrow(arrow);
    } else {
        // Leaves _nowDrawing false, by which onRelease tells a press that places a note from one
        // that draws.
        return;
    }
    _nowDrawing = true;
    // One source of moves is enough: while the marker is polled, move events are not listened to.
    if (!_markerPoll)
        Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &DrawingBoard::onMove);
}

void DrawingBoard::showLaserDot(Point at) {
    _laserDot = makeLaserDot(ownColor());
    scalableCont->addChild(_laserDot);
    _laserDot->setPosition(at.x, at.y);
    scaleToScreen(*_laserDot);
}

// Takes no event, so that the stage and the marker's timer can both call it, and reads the pointer
// itself. Positions outside the area are skipped, so a line that leaves and returns goes straight
// from its last inside point to the next one.
void DrawingBoard::onMove() {
    const Point at = pointer();
    if (!_nowDrawing || !insideArea(at))
        return;
    const Point next = pressPoint(at);
    if (_pressedTool == DrawTool::LASER) {
        // Holds the pointer's true place, while the dot is shown at the shifted one.
        laserPosition = at;
        _laserDot->setPosition(next.x, next.y);
        scaleToScreen(*_laserDot);
    } else if (_pressedTool == DrawTool::HIGHLIGHTER) {
        _drawObject->data.push_back(next);
        _layerHigthligther->extended(_drawObject);
    } else if (_pressedTool == DrawTool::MARKER) {
        // The second end keeps the height of the first, so a marker is level: pressed at (100.7,
        // 50.2) and dragged to (300.4, 60), it runs from (100,50) to (300,50).
        _marker->point2 = {std::trunc(at.x), _marker->point1.y};
        layerMarkers->moved(_marker);
    } else if (_pressedTool == DrawTool::DRAW) {
        _drawObject->data.push_back(next);
        _penLayer->extendLive(next);
    } else if (_pressedTool == DrawTool::ARROW && _drawnArrow && _drawnArrow->arrowItemVO()) {
        // The tail follows the pointer; the head stays where the press was.
        _drawnArrow->arrowItemVO()->x1 = std::trunc(next.x);
        _drawnArrow->arrowItemVO()->y1 = std::trunc(next.y);
        _drawnArrow->update();
    }
}

// Ends the press for whichever tool began it; stop() calls it too, so it can run without a real
// release. The listening and drawing flags are cleared before events go out, so a listener that
// calls stop() or save() finds nothing in progress.
void DrawingBoard::onRelease() {
    BoardCursors::show(Cursors::AUTO);
    Stage::instance().off(MouseEvent::MOUSE_UP, this, &DrawingBoard::onRelease);
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this, &DrawingBoard::onMove);
    _listening = false;
    if (_inputType == DrawTool::TEXT && !_nowDrawing)
        return placeNewNote();
    if (!_nowDrawing)
        return;
    _nowDrawing = false;
    // The laser leaves no trace in _drawing, so only its dot has to go.
    if (_pressedTool == DrawTool::LASER) {
        if (_laserDot)
            _laserDot->removeFromParent();
        _laserDot = nullptr;
        return;
    }
    if (_pressedTool == DrawTool::ARROW) {
        // The tool is already on the board since the press and stays there; only the hold on it as
        // the one being drawn ends. If it lost its arrow during the drag, nothing is announced.
        const Ref<ArrowTool> tool = std::exchange(_drawnArrow, nullptr);
        if (!tool || !tool->arrowItemVO())
            return;
        tool->update();
        tool->setFocused(true);
        dispatchEvent(DrawingBoardEvent::CHANGE_ARROW, tool->arrowItemVO());
        dispatchEvent(DrawingBoardEvent::DISABLE_ACTIVE);
        return;
    }
    if (_pressedTool == DrawTool::MARKER) {
        // Must be emptied, since the next press listens for moves only when there is no poll.
        _markerPoll = nullptr;
        // Two end points are all that a marker stroke holds, and drawCurves builds the line again
        // from them.
        _drawObject->data = {_marker->point1, _marker->point2};
        _drawing.push_back(std::exchange(_drawObject, nullptr));
        _marker = nullptr;
        return;
    }
    keepDrawnStroke();
    dispatchEvent(DrawingBoardEvent::NEW_DRAWING);
}

// Stores a stroke of at least two points. A shorter one is dropped and has to leave the
// highlighter layer, which got it on the press; a pen line of one point has drawn nothing. The
// last piece after save() can also be this short, when the pointer did not move again.
void DrawingBoard::keepDrawnStroke() {
    const Ref<DrawingObject> stroke = std::exchange(_drawObject, nullptr);
    if (stroke->data.size() >= 2)
        return _drawing.push_back(stroke);
    if (_pressedTool == DrawTool::HIGHLIGHTER)
        _layerHigthligther->removeDrawingObject(stroke);
}

// With the text tool pressed this places the note, as a real release would; finishStroke avoids
// that.
void DrawingBoard::stop() {
    if (_listening)
        onRelease();
}

// Ends a stroke in progress but leaves a laser that is pointing and a press that is about to place
// a note, so that clearing the board neither hides the dot nor opens a note early.
void DrawingBoard::finishStroke() {
    const bool pointing = _nowDrawing && _pressedTool == DrawTool::LASER;
    const bool placingNote = _listening && !_nowDrawing && _pressedTool == DrawTool::TEXT;
    if (!pointing && !placingNote)
        stop();
}

// Cuts the stroke in progress in two, so that the part drawn so far can be undone or cleared like
// a finished one. With points A, B and C, the stored piece keeps all three and the new one starts
// at C, which leaves no gap. A marker is left alone because its points are set only on release.
void DrawingBoard::save() {
    if (!_nowDrawing || !_drawObject || _pressedTool == DrawTool::MARKER || _drawObject->data.size() < 2)
        return;
    const Ref<DrawingObject> piece = _drawObject;
    _drawing.push_back(piece);
    _drawObject = make<DrawingObject>(piece->type, piece->thickness, piece->color, piece->alpha, piece->creatorId,
                                      piece->created);
    _drawObject->data.push_back(piece->data.back());
    if (_pressedTool == DrawTool::HIGHLIGHTER)
        _layerHigthligther->addDrawingObject(_drawObject);
}

// Only paints; drawCurves is what stores a stroke.
void DrawingBoard::drawPen(const Ref<DrawingObject>& stroke) {
    _penLayer->addStroke(*stroke);
}

// Adds strokes to the stored list and sorts them by type to their layers, handing markers and
// highlights over in one go. A marker of fewer than two points is stored but not shown.
void DrawingBoard::drawCurves(const Strokes& strokes) {
    std::vector<Ref<MarkerLayerItemVO>> markers;
    Strokes highlights;
    for (const Ref<DrawingObject>& stroke : strokes) {
        _drawing.push_back(stroke);
        if (stroke->type == DrawingObjectType::MARKER) {
            if (stroke->data.size() >= 2)
                markers.push_back(make<MarkerLayerItemVO>(stroke->data[0], stroke->data[1], stroke->color,
                                                          stroke->thickness, stroke->alpha));
        } else if (stroke->type == DrawingObjectType::HIGHLIGHTER) {
            highlights.push_back(stroke);
        } else {
            drawPen(stroke);
        }
    }
    layerMarkers->addMarkers(markers);
    _layerHigthligther->addHighlighterObjects(highlights);
    // The line in progress goes on above what came, unbroken.
    if (_nowDrawing && _pressedTool == DrawTool::DRAW && _drawObject)
        _penLayer->startLive(*_drawObject);
}

// Gives the creator's strokes in the order in which they were stored; the objects are shared with
// the board, not copied.
Strokes DrawingBoard::getDrawingByCreator(Id creator) const {
    Strokes own;
    std::ranges::copy_if(_drawing, std::back_inserter(own),
                         [&](const auto& stroke) { return stroke->creatorId == creator; });
    return own;
}

// Rebuilds the layers and the list from the given strokes. They come by value because _drawing is
// emptied before they are drawn.
void DrawingBoard::redrawAll(Strokes strokes) {
    _penLayer->clear();
    layerMarkers->clear();
    _layerHigthligther->clear();
    _drawing = {};
    // What the user is drawing is not in the list and was wiped with the layers, so it is put
    // back. A pen line is taken up again in drawCurves.
    if (_nowDrawing && _pressedTool == DrawTool::HIGHLIGHTER && _drawObject)
        _layerHigthligther->addDrawingObject(_drawObject);
    if (_nowDrawing && _pressedTool == DrawTool::MARKER && _marker)
        layerMarkers->addMarker(_marker);
    drawCurves(strokes);
}

void DrawingBoard::clearDrawingByCreator(Id creator) {
    // Makes the part drawn so far count, so a user's own line in progress is cleared too.
    save();
    Strokes kept;
    std::ranges::copy_if(_drawing, std::back_inserter(kept),
                         [&](const auto& stroke) { return stroke->creatorId != creator; });
    // Equal sizes mean that the creator had nothing here, and the repaint is spared.
    if (kept.size() != _drawing.size())
        redrawAll(std::move(kept));
}

void DrawingBoard::undoDrawingByCreator(Id creator) {
    save();
    // The search runs from the end, so the creator's newest stroke goes, even if others have drawn
    // since.
    const auto last = std::ranges::find_if(_drawing.rbegin(), _drawing.rend(),
                                           [&](const auto& stroke) { return stroke->creatorId == creator; });
    if (last == _drawing.rend())
        return;
    Strokes kept = _drawing;
    // A reverse iterator's base lies one past its element, hence the step with next. In A1 B1 A2
    // B2, undoing for A finds A2, the index comes out as 2, and A1 B1 B2 remain.
    kept.erase(std::next(last).base() - _drawing.begin() + kept.begin());
    redrawAll(std::move(kept));
}

void DrawingBoard::clear() {
    // Comes first, because it may still add the stroke in progress to the list that is emptied
    // below.
    finishStroke();
    _penLayer->clear();
    layerMarkers->clear();
    _layerHigthligther->clear();
    _drawing = {};
    // The notes are moved out first, so that dropNoteTool can erase from _notes without disturbing
    // this loop.
    for (const auto& tool : std::exchange(_notes, {}))
        dropNoteTool(tool);
    // Here a copy is needed instead, since removeArrowTool does nothing for a tool that is no
    // longer in _arrowsTools.
    for (const auto& tool : std::vector(_arrowsTools))
        removeArrowTool(tool);
}

// Makes a note at the pointer and opens it for typing. Screen values are divided by the scale: at
// 1.5 a pointer at 305 gives x = 200, and the font size is stored as 8 so that it shows as 12.
void DrawingBoard::placeNewNote() {
    const double sx = scalableCont->scaleX();
    const double sy = scalableCont->scaleY();
    auto note = make<Note>();
    note->creator = UserInfo::user();
    note->fontSize = NOTE_FONT_SIZE / sx;
    note->x = std::trunc((mouseX() - NOTE_OFFSET) / sx);
    note->y = std::trunc((mouseY() - NOTE_OFFSET) / sy);
    note->created = Clock::now();
    note->id = 0;
    addNote(note)->setFocus();
    dispatchEvent(DrawingBoardEvent::DISABLE_ACTIVE);
}

// Makes the tool for a note and subscribes to it. A move has its own handler because the note's
// position must be written before the change is announced, while text and size are already in the
// note.
Ref<NoteTool> DrawingBoard::addNote(const Ref<Note>& note) {
    const auto tool = make<NoteTool>(note);
    tool->setBare(_notesBare);
    placeNote(*tool);
    _notesLayer->addChild(tool);
    _notes.push_back(tool);
    tool->on(NoteToolEvent::TEXT_CHANGE, this, &DrawingBoard::onNoteChange);
    tool->on(NoteToolEvent::RESIZE, this, &DrawingBoard::onNoteChange);
    tool->on(NoteToolEvent::REPLACE, this, &DrawingBoard::onNoteReplace);
    tool->on(NoteToolEvent::TEXT_EMPTY, this, &DrawingBoard::onNoteGone);
    tool->on(NoteToolEvent::REMOVE, this, &DrawingBoard::onNoteGone);
    return tool;
}

// Kept 30 pixels inside the board's edges, so that its handles can be reached.
void DrawingBoard::placeNote(NoteTool& tool) const {
    const Ref<Note>& note = tool.note();
    if (!note)
        return;
    // Viewport and scale go before the move, because the limits below use the tool's shown size.
    tool.setViewport({0, 0, _width, _height});
    tool.setScale(scalableCont->scaleX());
    const double border = NoteTool::TOOL_BORDER;
    const auto bounded = [border](double place, double room) {
        if (!std::isfinite(place) || place < border)
            return border;
        // With a board 600 wide and a tool 120 wide the room is 450, so 500 becomes 450 and 10
        // becomes 30. When the tool is too wide for the board, the room falls below the border and
        // the border wins. The note's own position is not changed.
        return std::min(place, std::max(border, room));
    };
    tool.move(bounded(std::trunc(note->x * scalableCont->scaleX()), _width - border - tool.width()),
              bounded(std::trunc(note->y * scalableCont->scaleY()), _height - border - tool.height()));
}

// Puts the tool exactly where the note says, without the border that placeNote keeps. A position
// that is not finite leaves the tool as it is.
void DrawingBoard::syncToolPosition(const Ref<NoteTool>& tool) {
    const Ref<Note>& note = tool->note();
    if (!note || !std::isfinite(note->x) || !std::isfinite(note->y))
        return;
    tool->setPosition(std::trunc(note->x * scalableCont->scaleX()), std::trunc(note->y * scalableCont->scaleY()));
    tool->update();
}

void DrawingBoard::dropNoteTool(const Ref<NoteTool>& tool) {
    std::erase(_notes, tool);
    // Unsubscribing comes before remove(), so that nothing the tool may announce while it ends
    // reaches the board. The caller's reference must not be an element of _notes, because the
    // erase above shifts those.
    tool->off(this);
    tool->removeFromParent();
    tool->remove();
}

void DrawingBoard::onNoteChange(const Event& event) {
    if (auto* tool = dynamic_cast<NoteTool*>(event.target()); tool && tool->note())
        dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, tool->note());
}

void DrawingBoard::onNoteReplace(const Event& event) {
    auto* tool = dynamic_cast<NoteTool*>(event.target());
    if (!tool || !tool->note())
        return;
    // The reverse of placing: a tool at 300 on a board of scale 1.5 stores 200.
    tool->note()->x = std::trunc(tool->x() / scalableCont->scaleX());
    tool->note()->y = std::trunc(tool->y() / scalableCont->scaleY());
    dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, tool->note());
}

void DrawingBoard::onNoteGone(const Event& event) {
    auto* tool = dynamic_cast<NoteTool*>(event.target());
    if (!tool)
        return;
    // Taken before the drop, because the tool holds no note after remove().
    const Ref<Note> note = tool->note();
    dropNoteTool(Ref<NoteTool>(tool));
    if (note)
        dispatchEvent(DrawingBoardEvent::REMOVE_NOTE, note);
}

// Takes the tool away without an event, unlike a removal by the user, which goes through
// onNoteGone.
void DrawingBoard::removeNote(const Ref<Note>& note) {
    if (const Ref<NoteTool> tool = getNoteTool(note))
        dropNoteTool(tool);
}

Ref<Note> DrawingBoard::getNoteById(Id id) const {
    const auto found =
        std::ranges::find_if(_notes, [id](const auto& tool) { return tool->note() && tool->note()->id == id; });
    return found == _notes.end() ? nullptr : (*found)->note();
}

Ref<NoteTool> DrawingBoard::getNoteTool(const Ref<Note>& note) const {
    const auto found = std::ranges::find_if(_notes, [&](const auto& tool) { return tool->note() == note; });
    return found == _notes.end() ? nullptr : *found;
}

void DrawingBoard::openAllTools(bool animation) {
    for (const auto& tool : _notes)
        tool->open(animation);
}

std::vector<Ref<Note>> DrawingBoard::closedNotes() const {
    std::vector<Ref<Note>> closed;
    for (const auto& tool : _notes)
        if (!tool->opened())
            closed.push_back(tool->note());
    return closed;
}

void DrawingBoard::closeAllTools(bool animation) {
    for (const auto& tool : _notes)
        tool->close(animation);
}

// Shows the whole layer at once; which notes are folded does not change.
void DrawingBoard::showTools() {
    _notesLayer->setVisible(true);
}

void DrawingBoard::hideTools() {
    _notesLayer->setVisible(false);
}

bool DrawingBoard::toolsShown() const {
    return _notesLayer->visible();
}

void DrawingBoard::setNotesBare(bool bare) {
    // Kept for notes that are added later, which addNote sets to the same state.
    _notesBare = bare;
    for (const auto& tool : _notes)
        tool->setBare(bare);
}

Ref<ArrowTool> DrawingBoard::addArrow(const Ref<ArrowItemVO>& arrow) {
    const auto tool = make<ArrowTool>(arrow);
    _arrowsTools.push_back(tool);
    tool->on(ArrowToolEvent::CHANGE, this, &DrawingBoard::onArrowChange);
    tool->on(Event::REMOVE, this, &DrawingBoard::onArrowRemove);
    tool->setEditable(true);
    tool->setFocused(false);
    placeArrow(*tool);
    _arrowsLayer->addChild(tool);
    return tool;
}

// The layer above is scaled like the board, so the inverse scale keeps the tool at its own size on
// screen. The viewport is given in board units: 1200 shown at 1.5 is 800.
void DrawingBoard::placeArrow(ArrowTool& tool) const {
    const double sx = scalableCont->scaleX();
    const double sy = scalableCont->scaleY();
    tool.setViewport({0, 0, _width / sx, _height / sy});
    tool.setScaleX(1 / sx);
    tool.setScaleY(1 / sy);
}

void DrawingBoard::onArrowChange(const Event& event) {
    if (auto* tool = dynamic_cast<ArrowTool*>(event.target()); tool && tool->arrowItemVO())
        dispatchEvent(DrawingBoardEvent::CHANGE_ARROW, tool->arrowItemVO());
}

void DrawingBoard::onArrowRemove(const Event& event) {
    auto* tool = dynamic_cast<ArrowTool*>(event.target());
    if (!tool || !tool->arrowItemVO())
        return;
    // Keeps the tool alive through the dispatch. A listener may answer by calling removeArrow, and
    // the call below then finds nothing to do.
    const Ref<ArrowTool> kept(tool);
    dispatchEvent(DrawingBoardEvent::REMOVE_ARROW, tool->arrowItemVO());
    removeArrowTool(kept);
}

// Does nothing for a tool that is not in the list, so a second removal is harmless. As with notes,
// the reference must not be an element of the list.
void DrawingBoard::removeArrowTool(const Ref<ArrowTool>& tool) {
    if (std::ranges::find(_arrowsTools, tool) == _arrowsTools.end())
        return;
    std::erase(_arrowsTools, tool);
    tool->off(this);
    tool->removeFromParent();
    tool->remove();
}

void DrawingBoard::removeArrow(const Ref<ArrowItemVO>& arrow) {
    if (const Ref<ArrowTool> tool = getArrowTool(arrow))
        removeArrowTool(tool);
}

void DrawingBoard::setNoteAccess(const Ref<Note>& note, bool enabled, double alpha) {
    if (const Ref<NoteTool> tool = getNoteTool(note)) {
        tool->setEnabled(enabled);
        tool->setAlpha(alpha);
    }
}

void DrawingBoard::setArrowAccess(const Ref<ArrowItemVO>& arrow, bool editable, double alpha) {
    if (const Ref<ArrowTool> tool = getArrowTool(arrow)) {
        tool->setEditable(editable);
        tool->setAlpha(alpha);
    }
}

void DrawingBoard::refreshNote(const Ref<Note>& note) {
    const Ref<NoteTool> tool = getNoteTool(note);
    if (!tool)
        return;
    // Text goes before the position, because setText does not fit the font and the update() in
    // syncToolPosition does.
    tool->setText(note->name);
    tool->setColor(note->color);
    syncToolPosition(tool);
}

void DrawingBoard::closeNote(const Ref<Note>& note) {
    if (const Ref<NoteTool> tool = getNoteTool(note))
        tool->close(false);
}

void DrawingBoard::refreshArrow(const Ref<ArrowItemVO>& arrow) {
    if (const Ref<ArrowTool> tool = getArrowTool(arrow))
        tool->update();
}

Ref<ArrowItemVO> DrawingBoard::getArrowById(Id id) const {
    const auto found = std::ranges::find_if(
        _arrowsTools, [id](const auto& tool) { return tool->arrowItemVO() && tool->arrowItemVO()->id == id; });
    return found == _arrowsTools.end() ? nullptr : (*found)->arrowItemVO();
}

Ref<ArrowTool> DrawingBoard::getArrowTool(const Ref<ArrowItemVO>& arrow) const {
    const auto found =
        std::ranges::find_if(_arrowsTools, [&](const auto& tool) { return tool->arrowItemVO() == arrow; });
    return found == _arrowsTools.end() ? nullptr : *found;
}

// stop() ends also what clear() would leave running, a laser dot or a press of the text tool. A
// note placed by that is then removed by clear(), so the order matters.
void DrawingBoard::remove() {
    stop();
    clear();
    scalableCont->off(MouseEvent::MOUSE_DOWN, this, &DrawingBoard::downHandler);
    removeChildren();
}

// Moves the pointer that belongs to this name and colour, or makes it at its first position. The
// coordinates are in board units, and ones that are not finite are ignored.
void DrawingBoard::addLaser(double x, double y, const std::string& name, Color color) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    Ref<DrawingBoardLaserItem> item = DrawingBoardLaserItem::find(name, color);
    if (item && item->stage()) {
        // A pointer that is already on the stage slides to the new place instead of jumping.
        item->glideTo({x, y});
    } else {
        // A pointer whose board has gone, with its file or page, shows on this one at once.
        if (!item)
            item = DrawingBoardLaserItem::make(name, color);
        scalableCont->addChild(item);
        item->setPosition(x, y);
    }
    // Done for a known pointer too, since the board it was last scaled for may have had another
    // scale.
    scaleToScreen(*item);
}

} // namespace qb
