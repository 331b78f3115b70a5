#pragma once

#include "features/viewers/draw_tool.h"
#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class ArrowTool;
class DrawingBoardLaserItem;
enum class DrawingObjectType;
class HigthligtherLayer;
class MarkerLayer;
class MarkerLayerItemVO;
class MouseEvent;
class NoteTool;
class PenLayer;
class Shape;
class Timer;

/// The canvas that lies over a page, a picture, a frame or the empty blackboard. The signed-in user draws on it with
/// the pen, the highlighter and the marker, or points with the laser; it keeps the strokes of everybody for the page
/// that it shows, and shows what others draw and where they point. It knows nothing of the network: its host reads the
/// strokes, sends them, and hands it what arrives.
///
/// All positions are board units: the area given when the board is made, stretched to the board's logical size.
class DrawingBoard : public Container {
public:
    static constexpr double DEFAULT_WIDTH = 800;
    static constexpr double DEFAULT_HEIGHT = 600;

    explicit DrawingBoard(double width = DEFAULT_WIDTH, double height = DEFAULT_HEIGHT, Color backgroundColor = 0,
                          double backgroundAlpha = 1);
    ~DrawingBoard() override;

    double boardWidth() const { return _boardWidth; }
    double boardHeight() const { return _boardHeight; }
    Color backgroundColor() const { return _backgroundColor; }
    double backgroundAlpha() const { return _backgroundAlpha; }

    /// A press and a release each act by the tool in force when they happen.
    DrawTool inputType() const { return _inputType; }
    void setInputType(DrawTool tool) { _inputType = tool; }

    bool enabled() const { return _enabled; }
    /// Ends a press in progress when it changes. Announces "changeSwipe" in any case.
    virtual void setEnabled(bool enabled);

    /// The strokes of the shown page, of all users, in the order in which they came. `clear`, and the removals by
    /// creator when they remove something, start a new list.
    const Strokes& drawing() const { return _drawing; }
    bool nowDrawing() const { return _nowDrawing; }
    const Ref<DrawingObject>& drawObject() const { return _drawObject; }

    /// Ends a press in progress as its release would.
    void stop();
    /// Ends a press that draws on the shown page. The laser points at no page, so it goes on while the page changes;
    /// a note is placed where its press ends, on the page shown by then.
    void finishStroke();
    /// Makes the part of the stroke drawn so far a stroke of its own, and goes on drawing in a new one from its end.
    void save();
    /// Shows strokes that came from elsewhere, after those that are there.
    void drawCurves(const Strokes& strokes);
    Strokes getDrawingByCreator(Id creator) const;
    virtual void clearDrawingByCreator(Id creator);
    virtual void undoDrawingByCreator(Id creator);
    void clear();
    virtual void remove();

    // Notes and arrows are found by identity, or by id where it says so.

    Ref<NoteTool> addNote(const Ref<Note>& note);
    void removeNote(const Ref<Note>& note);
    Ref<Note> getNoteById(Id id) const;
    Ref<NoteTool> getNoteTool(const Ref<Note>& note) const;
    /// Puts the tool where its note says, after the note was changed from elsewhere.
    void syncToolPosition(const Ref<NoteTool>& tool);
    void openAllTools(bool animation = true);
    /// The notes folded into their corners now.
    std::vector<Ref<Note>> closedNotes() const;
    void closeAllTools(bool animation = true);
    /// Show or hide the notes; the arrows stay.
    void showTools();
    void hideTools();
    /// Whether the notes are shown.
    bool toolsShown() const;
    /// While set, every note, a note added meanwhile too, shows without its handles, as a picture of the board wants.
    void setNotesBare(bool bare);
    const std::vector<Ref<NoteTool>>& notes() const { return _notes; }
    /// Whether a pointer's target lies on one of the notes, which then moves rather than what lies below.
    bool isOnNote(const DisplayObject* target) const;

    Ref<ArrowTool> addArrow(const Ref<ArrowItemVO>& arrow);
    void removeArrow(const Ref<ArrowItemVO>& arrow);
    void removeArrowTool(const Ref<ArrowTool>& tool);
    Ref<ArrowItemVO> getArrowById(Id id) const;
    Ref<ArrowTool> getArrowTool(const Ref<ArrowItemVO>& arrow) const;
    const std::vector<Ref<ArrowTool>>& arrowsTools() const { return _arrowsTools; }

    /// What the user may do with a note or an arrow on the board, and how strongly it shows: a host dims one that the
    /// service has not stored yet. A disabled note takes no input; an arrow that is not editable keeps its ends.
    void setNoteAccess(const Ref<Note>& note, bool enabled, double alpha = 1);
    void setArrowAccess(const Ref<ArrowItemVO>& arrow, bool editable, double alpha = 1);
    /// Shows a note's or an arrow's new state after it was changed from elsewhere.
    void refreshNote(const Ref<Note>& note);
    /// Folds a note that arrives from elsewhere into its corner.
    void closeNote(const Ref<Note>& note);
    void refreshArrow(const Ref<ArrowItemVO>& arrow);

    /// Another user's pointer, at (x, y) in board units; it goes when no position came for a while.
    void addLaser(double x, double y, const std::string& name, Color color);
    /// The own laser pointer, in board units.
    Point laserPosition;
    /// The creation time of new strokes; not a number for the time of each press.
    double openFileDate;

protected:
    void build() override;
    void draw() override;
    void downHandler(const MouseEvent& event);

    Ref<Sprite> scalableCont;
    Ref<MarkerLayer> layerMarkers;
    Ref<HigthligtherLayer> _layerHigthligther;
    bool _enabled = true;

private:
    Point pointer() const;
    Point pressPoint(Point pointer) const;
    bool insideArea(Point pointer) const;
    Ref<DrawingObject> newStroke(DrawingObjectType type, double thickness, double alpha) const;
    void startMoving();
    void onMove();
    void onRelease();
    void keepDrawnStroke();
    void showLaserDot(Point at);
    void scaleToScreen(DisplayObject& node) const;
    void redrawAll(Strokes strokes);
    void placeNote(NoteTool& tool) const;
    void placeArrow(ArrowTool& tool) const;
    void dropNoteTool(const Ref<NoteTool>& tool);
    void onNoteChange(const Event& event);
    void onNoteReplace(const Event& event);
    void onNoteGone(const Event& event);
    void onArrowChange(const Event& event);
    void onArrowRemove(const Event& event);
    void placeNewNote();
    void drawPen(const Ref<DrawingObject>& stroke);

    double _boardWidth;
    double _boardHeight;
    Color _backgroundColor;
    double _backgroundAlpha;
    DrawTool _inputType = DrawTool::DRAW;
    DrawTool _pressedTool = DrawTool::NONE;
    Strokes _drawing;
    bool _nowDrawing = false;
    Ref<DrawingObject> _drawObject;
    double _touchOffset = 0;
    Ref<MarkerLayerItemVO> _marker;
    Ref<Timer> _markerPoll;
    Ref<Shape> _laserDot;
    Ref<Shape> _background;
    Ref<PenLayer> _penLayer;
    Ref<Sprite> _arrowsLayer;
    Ref<Sprite> _notesLayer;
    std::vector<Ref<NoteTool>> _notes;
    bool _notesBare = false;
    std::vector<Ref<ArrowTool>> _arrowsTools;
    Ref<ArrowTool> _drawnArrow;
    bool _listening = false;
};

} // namespace qb
