#pragma once

#include "ui/panels/edge_panel.h"

namespace qb {

/// The toolbar along the top of a screen. Its lock covers every tool that is not enabled for conferences.
class UpPanel : public EdgePanel {
public:
    UpPanel() : EdgePanel(Edge::TOP) {}

protected:
    void rebuildPanel() override {
        EdgePanel::rebuildPanel();
        addChild(_contentBlocker);
    }

    bool isLockable(const Ref<DisplayObject>& tool) const override {
        const auto flagged = tool.as<IConferenceTool>();
        return !flagged || !flagged->enableForConference;
    }
};

} // namespace qb
