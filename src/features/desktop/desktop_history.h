#pragma once

#include "model/fwd.h"

#include <string>
#include <string_view>

namespace qb {

/// The line in which a member hands the whole desktop board to one who has just joined: "SEND HISTORY:{ id:N, };",
/// then every stroke in "DRAWINGS:{ ... };" and every note in "NOTES:{ ... };", each in brackets. A note's text is
/// written as it is, so a reader finds the end of each note by its last five fields, never by a bracket.
struct DesktopHistory {
    static constexpr std::string_view HEAD = "SEND HISTORY";

    Id addressee = 0;
    Strokes strokes;
    std::vector<Ref<Note>> notes;

    std::string write() const;
    /// Strokes and notes that cannot be read are left out; a line of another kind reads as an addressee of 0.
    static DesktopHistory read(std::string_view line);
};

} // namespace qb
