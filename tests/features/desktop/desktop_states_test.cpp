#include "features/desktop/desktop_module.h"
#include "features/desktop/desktop_states.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using Action = DesktopStates::Action;

TEST(DesktopStates, EachTickLeadsFromTheConferenceToTheLeadersScreenAndItsDrawing) {
    const DesktopFacts none;
    const DesktopFacts member{.conference = true};
    const DesktopFacts leader{.conference = true, .leading = true};
    const DesktopFacts shared{.conference = true, .incomingVideo = true};
    const DesktopFacts caughtUp{.conference = true, .gotHistory = true, .incomingVideo = true};
    struct Case {
        const char* state;
        DesktopFacts facts;
        DesktopStates::Step step;
    };
    const std::vector<Case> cases{
        {DesktopModule::DEACTIVATE, none, {DesktopModule::WAIT_CONFERENCE, Action::RESET}},
        {DesktopModule::DEACTIVATE, member, {DesktopModule::WAIT_VIDEO, Action::RESET}},
        {DesktopModule::WAIT_CONFERENCE, none, {DesktopModule::WAIT_CONFERENCE}},
        {DesktopModule::WAIT_CONFERENCE, member, {DesktopModule::ACTIVATE}},
        {DesktopModule::ACTIVATE, leader, {DesktopModule::SENDING_VIDEO, Action::TAKE_OWN_HISTORY}},
        {DesktopModule::ACTIVATE, member, {DesktopModule::WAIT_HISTORY}},
        // Without the history, a member waits for the video again rather than drawing over a blank board.
        {DesktopModule::WAIT_HISTORY, shared, {DesktopModule::WAIT_VIDEO}},
        {DesktopModule::WAIT_HISTORY, caughtUp, {DesktopModule::GETING_VIDEO}},
        {DesktopModule::WAIT_VIDEO, member, {DesktopModule::WAIT_VIDEO, Action::SAY_WAITING}},
        {DesktopModule::WAIT_VIDEO, shared, {DesktopModule::GETING_VIDEO, Action::SAY_WAITING}},
        {DesktopModule::SENDING_VIDEO, leader, {DesktopModule::SENDING_VIDEO, Action::SEND_VIDEO}},
        {DesktopModule::GETING_VIDEO, shared, {DesktopModule::GETING_VIDEO, Action::GET_VIDEO}},
        {DesktopModule::GETTING_VIDEO_DRAWING, shared, {DesktopModule::GETTING_VIDEO_DRAWING, Action::SHOW_DRAWING}},
        {"unheardOf", shared, {"unheardOf"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopStates::step(c.state, c.facts), c.step)
            << c.state << " in a conference: " << c.facts.conference << ", leading: " << c.facts.leading;
}

} // namespace
} // namespace qb
