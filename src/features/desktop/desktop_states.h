#pragma once

#include <string>
#include <string_view>

namespace qb {

/// What the DESKTOP page knows at one of its ticks.
struct DesktopFacts {
    bool conference = false;
    bool leading = false;
    bool gotHistory = false;
    bool incomingVideo = false;
};

/// The walk of the DESKTOP page through its states: for each state and what the page knows, the state that follows
/// and what the page does on the way.
class DesktopStates {
public:
    DesktopStates() = delete;

    enum class Action {
        NONE,
        /// Takes the video, the drawing and the leader's name down.
        RESET,
        /// The leader's own history is complete.
        TAKE_OWN_HISTORY,
        /// Says that there is nothing to show yet.
        SAY_WAITING,
        /// Starts the capture program; the page moves on by itself.
        SEND_VIDEO,
        /// Plays the leader's screen; the page moves on once its size is known.
        GET_VIDEO,
        SHOW_DRAWING,
    };

    struct Step {
        std::string next;
        Action action = Action::NONE;
        bool operator==(const Step&) const = default;
    };

    static Step step(std::string_view state, const DesktopFacts& facts);
};

} // namespace qb
