#pragma once

namespace qb {

/// The pointer pictures of the drawing board's tools.
struct BoardCursors {
    BoardCursors() = delete;

    static constexpr const char* PENCIL = "spinningArrow";
    static constexpr const char* MARKER = "markerCoursor";
    static constexpr const char* LASER = "laserCoursor";

    /// Registers the three pictures, once.
    static void registerAll();
};

} // namespace qb
