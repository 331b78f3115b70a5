#pragma once

namespace qb {

/// The pointer pictures of the drawing board's tools.
struct BoardCursors {
    BoardCursors() = delete;

    static constexpr const char* PENCIL = "spinningArrow";
    static constexpr const char* MARKER = "markerCoursor";
    static constexpr const char* LASER = "laserCoursor";

    /// Registers the three pictures with the window, drawn at the screen's pixel ratio (again when that has changed),
    /// and on a touch screen with the cursor drawn on the stage.
    static void registerAll();
    /// Shows that cursor, or `Cursors::AUTO` for the usual one.
    static void show(const char* name);
};

} // namespace qb
