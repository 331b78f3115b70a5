#include "features/desktop/desktop_states.h"

#include "features/desktop/desktop_module.h"

#include <array>

namespace qb {

namespace {

using Step = DesktopStates::Step;
using Action = DesktopStates::Action;

struct Row {
    std::string_view state;
    Step (*step)(const DesktopFacts& facts);
};

const std::array ROWS{
    Row{DesktopModule::DEACTIVATE,
        [](const DesktopFacts& facts) {
            return Step{facts.conference ? DesktopModule::WAIT_VIDEO : DesktopModule::WAIT_CONFERENCE, Action::RESET};
        }},
    Row{DesktopModule::WAIT_CONFERENCE,
        [](const DesktopFacts& facts) {
            return Step{facts.conference ? DesktopModule::ACTIVATE : DesktopModule::WAIT_CONFERENCE};
        }},
    Row{DesktopModule::ACTIVATE,
        [](const DesktopFacts& facts) {
            return facts.leading ? Step{DesktopModule::SENDING_VIDEO, Action::TAKE_OWN_HISTORY}
                                 : Step{DesktopModule::WAIT_HISTORY};
        }},
    Row{DesktopModule::WAIT_HISTORY,
        [](const DesktopFacts& facts) {
            return Step{facts.gotHistory && facts.incomingVideo ? DesktopModule::GETING_VIDEO
                                                                : DesktopModule::WAIT_VIDEO};
        }},
    Row{DesktopModule::WAIT_VIDEO,
        [](const DesktopFacts& facts) {
            return Step{facts.incomingVideo ? DesktopModule::GETING_VIDEO : DesktopModule::WAIT_VIDEO,
                        Action::SAY_WAITING};
        }},
    Row{DesktopModule::SENDING_VIDEO,
        [](const DesktopFacts&) {
            return Step{DesktopModule::SENDING_VIDEO, Action::SEND_VIDEO};
        }},
    Row{DesktopModule::GETING_VIDEO,
        [](const DesktopFacts&) {
            return Step{DesktopModule::GETING_VIDEO, Action::GET_VIDEO};
        }},
    Row{DesktopModule::GETTING_VIDEO_DRAWING,
        [](const DesktopFacts&) {
            return Step{DesktopModule::GETTING_VIDEO_DRAWING, Action::SHOW_DRAWING};
        }},
};

} // namespace

DesktopStates::Step DesktopStates::step(std::string_view state, const DesktopFacts& facts) {
    for (const Row& row : ROWS)
        if (row.state == state)
            return row.step(facts);
    return {std::string(state)};
}

} // namespace qb
