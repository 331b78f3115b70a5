#pragma once

namespace qb {

/// Where the DESKTOP page stands in its walk from no conference to the leader's screen with its drawing.
enum class DesktopState {
    DEACTIVATE,
    WAIT_CONFERENCE,
    ACTIVATE,
    WAIT_HISTORY,
    WAIT_VIDEO,
    /// This computer leads and publishes its screen.
    SENDING_VIDEO,
    /// The leader's screen plays, and its size is not known yet.
    GETTING_VIDEO,
    /// The leader's screen shows, and the members draw over it.
    GETTING_VIDEO_DRAWING,
};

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
        DesktopState next;
        Action action = Action::NONE;
        bool operator==(const Step&) const = default;
    };

    static Step step(DesktopState state, const DesktopFacts& facts);
};

} // namespace qb
