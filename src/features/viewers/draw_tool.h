#pragma once

namespace qb {

/// What a press on a drawing board does.
enum class DrawTool {
    /// Presses reach the board and do nothing.
    NONE,
    /// The pen.
    DRAW,
    HIGHLIGHTER,
    /// A straight horizontal band, as over a line of a document.
    MARKER,
    /// Points without drawing; the others see where.
    LASER,
    /// Places a note where the press ends.
    TEXT,
    ARROW,
};

} // namespace qb
