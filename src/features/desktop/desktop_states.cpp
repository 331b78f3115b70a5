/*
 * Works as a pure transition table: the state and the facts of one tick give the next state and
 * one action, and nothing is kept between calls. The caller must store the returned state and
 * carry out the action. SENDING_VIDEO and the two GETTING states return themselves, so only the
 * caller can move the walk out of them.
 */
#include "features/desktop/desktop_states.h"

namespace qb {

namespace {

using Step = DesktopStates::Step;
using Action = DesktopStates::Action;
using State = DesktopState;

} // namespace

DesktopStates::Step DesktopStates::step(DesktopState state, const DesktopFacts& facts) {
    switch (state) {
    case State::DEACTIVATE:
        return {facts.conference ? State::WAIT_VIDEO : State::WAIT_CONFERENCE, Action::RESET};
    case State::WAIT_CONFERENCE:
        return {facts.conference ? State::ACTIVATE : State::WAIT_CONFERENCE};
    case State::ACTIVATE:
        return facts.leading ? Step{State::SENDING_VIDEO, Action::TAKE_OWN_HISTORY} : Step{State::WAIT_HISTORY};
    case State::WAIT_HISTORY:
        // Lasts a single step: without both facts the walk goes on to WAIT_VIDEO, where an
        // incoming video alone is enough.
        return {facts.gotHistory && facts.incomingVideo ? State::GETTING_VIDEO : State::WAIT_VIDEO};
    case State::WAIT_VIDEO:
        return {facts.incomingVideo ? State::GETTING_VIDEO : State::WAIT_VIDEO, Action::SAY_WAITING};
    case State::SENDING_VIDEO:
        return {State::SENDING_VIDEO, Action::SEND_VIDEO};
    case State::GETTING_VIDEO:
        return {State::GETTING_VIDEO, Action::GET_VIDEO};
    case State::GETTING_VIDEO_DRAWING:
        return {State::GETTING_VIDEO_DRAWING, Action::SHOW_DRAWING};
    }
    return {state};
}

} // namespace qb
