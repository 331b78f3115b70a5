#pragma once

#include "ui/controls/menus/icons_menu.h"
#include "ui/controls/pressable.h"

namespace qb {

class IconImage;
class MouseEvent;

/// The small arrow of a row, 40 by 30 at first, that opens a panel with the row's further actions. A click, or Space
/// or Enter while it has the focus, opens and closes it; Escape closes it.
class RendererMenuButton : public Container, public Pressable {
public:
    RendererMenuButton();

    const Ref<IconsMenu>& panel() const { return _panel; }
    void addIcon(const Ref<DisplayObject>& icon, double spaceBefore = 4, double spaceAfter = 4) {
        _panel->addIcon(icon, spaceBefore, spaceAfter);
    }
    bool hasIcon(const Ref<DisplayObject>& icon) const { return _panel->hasIcon(icon); }
    double maxPanelSize() const { return _panel->maxWidth(); }
    void setMaxPanelSize(double size) { _panel->setMaxWidth(size); }

    bool isOpened() const { return _opened; }
    void setIsOpened(bool opened);

protected:
    void build() override;
    void draw() override;
    bool answerKey(int keyCode) override;

private:
    void showPanel();
    void hidePanel();
    void onStageClick(MouseEvent& event);

    Ref<IconsMenu> _panel;
    Ref<IconImage> _arrow;
    bool _opened = false;
};

} // namespace qb
