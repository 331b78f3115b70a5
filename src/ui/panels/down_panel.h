#pragma once

#include "ui/panels/edge_panel.h"

namespace qb {

/// The toolbar along the bottom of a screen. Its lock leaves alone what is no `IConferenceTool`, such as a label.
class DownPanel : public EdgePanel {
public:
    DownPanel() : EdgePanel(Edge::BOTTOM) {}

protected:
    bool isLockable(const Ref<DisplayObject>& tool) const override {
        const auto flagged = tool.as<IConferenceTool>();
        return flagged && !flagged->enableForConference;
    }
};

} // namespace qb
