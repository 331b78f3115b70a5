#pragma once

#include "model/fwd.h"

#include <deque>
#include <map>
#include <string>

namespace qb {

/// Tells which pushed strokes repeat those that a board's history brought. The service pushes a stroke on the channel
/// as it stores it, and answers a history on another connection, so a push sent before the history was read may
/// arrive after it. Each member's pushes come in the order in which the service stored his strokes, and a stroke's
/// text carries the moment it was drawn: a push equal to one of his strokes in the history repeats it, and once a
/// push of his is new, so are all that follow.
class HistoryEchoes {
public:
    /// Each stroke text of the history, in its order, by its creator.
    void expect(Id creator, std::string text);
    /// Whether the push repeats a stroke of the history; it and all before it are then no longer expected.
    bool repeats(Id creator, const std::string& text);
    /// Nothing more of this creator's history will come again.
    void forget(Id creator);
    void clear();

private:
    std::map<Id, std::deque<std::string>> _expected;
};

} // namespace qb
