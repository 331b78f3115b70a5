#pragma once

#include "base/event_dispatcher.h"
#include "features/viewers/draw_tool.h"

#include <string>

namespace qb {

class DrawingBoard;
class IconButton;
class ToggleIconButton;
class ToggleMenu;

/// The annotation buttons that both viewers put in their upper panel: the drawing tool menu (pen, highlighter,
/// laser), the arrow and text buttons, undo, clear and hide. It keeps at most one of the three kinds of tool on, and
/// tells the board which input it takes and whether it takes any.
///
/// Announces `Event::CHANGE` when the user has chosen or dropped a tool, or hidden or shown the annotations.
class AnnotationTools : public EventDispatcher {
public:
    static constexpr double PENDING_ALPHA = 0.7;

    /// `highlighterType` is what the middle item of the menu draws with.
    explicit AnnotationTools(DrawTool highlighterType);
    ~AnnotationTools() override;

    const Ref<ToggleMenu>& drawMenu() const { return _drawMenu; }
    const Ref<ToggleIconButton>& btnArrow() const { return _btnArrow; }
    const Ref<ToggleIconButton>& btnText() const { return _btnText; }
    const Ref<IconButton>& btnUndo() const { return _btnUndo; }
    const Ref<IconButton>& btnClear() const { return _btnClear; }
    const Ref<ToggleIconButton>& btnHide() const { return _btnHide; }

    /// Whether a tool is on: the menu active, or the arrow or the text button down.
    bool anyOn() const;
    bool hidden() const;
    /// The board's input for the tool that is on.
    DrawTool inputType() const;
    /// Enables the board exactly when drawing is allowed and a tool is on; undo and clear show with the board.
    void applyTo(DrawingBoard& board, bool drawEnable) const;
    /// While loading, or when the media could not be shown.
    void setBlocked(bool blocked);
    /// A note was placed or an arrow drawn: the arrow and text buttons go off.
    void dropPlacingTools();

private:
    void onMenuChange();
    void onArrowChange();
    void onTextChange();

    const DrawTool _highlighterType;
    Ref<ToggleMenu> _drawMenu;
    Ref<ToggleIconButton> _btnArrow;
    Ref<ToggleIconButton> _btnText;
    Ref<IconButton> _btnUndo;
    Ref<IconButton> _btnClear;
    Ref<ToggleIconButton> _btnHide;
};

} // namespace qb
