#pragma once

#include "ui/controls/accordion/accordion_tab_renderer.h"
#include "ui/controls/menus/i_menu_panel_host.h"

namespace qb {

class IconMessage;
class IconsMenu;

/// The base of every row of the messenger's lists: it carries the unread mark and can host a row's icon menu.
class LMRenderer : public AccordionTabRenderer, public IMenuPanelHost {
public:
    static constexpr double MARK_MARGIN = 5;

    using AccordionTabRenderer::AccordionTabRenderer;

    /// While set, the unread mark stays also on a selected row.
    bool showMessage() const { return _showMessage; }
    void setShowMessage(bool show);
    const Ref<IconMessage>& iconMessage() const { return _iconMessage; }
    void setSelected(bool selected) override;
    void remove() override;

    void addMenuPanel(const Ref<IconsMenu>& panel) override;
    void removeMenuPanel(const Ref<IconsMenu>& panel) override;

protected:
    void build() override;
    void draw() override;
    /// Shows the unread mark, unless the row is selected and does not keep it.
    void showMessageIcon();
    void hideMessageIcon();
    /// Where the caption must end, and where the mark stands.
    virtual double captionEnd() const;
    virtual Point markPosition() const;

    double _baseHeight = 0;

private:
    Ref<IconMessage> _iconMessage;
    Ref<IconsMenu> _panel;
    bool _showMessage = false;
};

} // namespace qb
