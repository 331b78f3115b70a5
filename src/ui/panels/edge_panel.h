#pragma once

#include "ui/panels/panel.h"

namespace qb {

/// Base of the toolbars along a screen's edges. It has a groove towards the screen, and can lock its tools while a
/// conference leader drives the view: a press on a locked tool asks for the balloon that names the leader.
class EdgePanel : public Panel {
public:
    /// Widens the toolbar where the tools need it.
    void createElements(Tools tools) override;
    int minContentWidth() const override { return Panel::minContentWidth() + gap; }

    /// Insets the groove, from the next drawing on.
    virtual void switchView(bool fullScreen = false);

    bool lockContent() const { return _contentBlocker->visible(); }
    void setLockContent(bool locked) { _contentBlocker->setVisible(locked); }

protected:
    enum class Edge { TOP, BOTTOM };

    explicit EdgePanel(Edge edge);

    void draw() override;
    Ref<Container> createShowButton() override;
    virtual bool isLockable(const Ref<DisplayObject>& tool) const = 0;

    Ref<DisplayObject> _sep;
    Ref<Sprite> _contentBlocker;

private:
    void placeShowButton();
    void drawBlocker();

    Edge _edge;
};

} // namespace qb
