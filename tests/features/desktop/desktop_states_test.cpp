/*
 * Checks DesktopStates::step against a table. From a state and the facts it gives the next state
 * together with an action for the caller to carry out, so no page, call or video is needed here.
 */
#include "features/desktop/desktop_states.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using Action = DesktopStates::Action;
using State = DesktopState;

TEST(DesktopStates, EachTickLeadsFromTheConferenceToTheLeadersScreenAndItsDrawing) {
    const DesktopFacts none;
    const DesktopFacts member{.conference = true};
    const DesktopFacts leader{.conference = true, .leading = true};
    const DesktopFacts shared{.conference = true, .incomingVideo = true};
    // Differs from the one above only in the history, which decides whether WAIT_HISTORY leads to
    // GETTING_VIDEO or back to WAIT_VIDEO.
    const DesktopFacts caughtUp{.conference = true, .gotHistory = true, .incomingVideo = true};
    struct Case {
        State state;
        DesktopFacts facts;
        DesktopStates::Step step;
    };
    // A step written with a state alone expects the default action. The action can belong to the
    // state being left: WAIT_VIDEO with a video goes to GETTING_VIDEO but still says waiting, and
    // GET_VIDEO follows a step later.
    const std::vector<Case> cases{
        {State::DEACTIVATE, none, {State::WAIT_CONFERENCE, Action::RESET}},
        {State::DEACTIVATE, member, {State::WAIT_VIDEO, Action::RESET}},
        {State::WAIT_CONFERENCE, none, {State::WAIT_CONFERENCE}},
        {State::WAIT_CONFERENCE, member, {State::ACTIVATE}},
        {State::ACTIVATE, leader, {State::SENDING_VIDEO, Action::TAKE_OWN_HISTORY}},
        {State::ACTIVATE, member, {State::WAIT_HISTORY}},
        // Without the history, a member waits for the video again rather than drawing over a blank board.
        {State::WAIT_HISTORY, shared, {State::WAIT_VIDEO}},
        {State::WAIT_HISTORY, caughtUp, {State::GETTING_VIDEO}},
        {State::WAIT_VIDEO, member, {State::WAIT_VIDEO, Action::SAY_WAITING}},
        {State::WAIT_VIDEO, shared, {State::GETTING_VIDEO, Action::SAY_WAITING}},
        {State::SENDING_VIDEO, leader, {State::SENDING_VIDEO, Action::SEND_VIDEO}},
        {State::GETTING_VIDEO, shared, {State::GETTING_VIDEO, Action::GET_VIDEO}},
        {State::GETTING_VIDEO_DRAWING, shared, {State::GETTING_VIDEO_DRAWING, Action::SHOW_DRAWING}},
    };
    // EXPECT lets the remaining cases run after a mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(DesktopStates::step(c.state, c.facts), c.step)
            << "state " << static_cast<int>(c.state) << " in a conference: " << c.facts.conference
            << ", leading: " << c.facts.leading;
}

} // namespace
} // namespace qb
