#pragma once

#include "ui/controls/pressable.h"
#include "ui/controls/tabs/tabs_panel_renderer.h"

namespace qb {

/// The strip that stands in for a collapsed column: headers that share its height. The column listens to its clicks,
/// which Enter or Space make while it has the focus.
class TabsPanel : public Container, public Pressable {
public:
    TabsPanel();

    /// Appends a header of the given class.
    template <class Header = TabsPanelRenderer> Ref<Header> addTab(const std::string& label = {}) {
        const auto tab = make<Header>(label);
        setTabPresent(tab, true);
        return tab;
    }

protected:
    void draw() override;
    /// A pixel inside its edges: it fills a folded column, which clips what lies outside it.
    Rect focusRing() const override;
    /// Appends a header that is absent, or takes one out.
    void setTabPresent(const Ref<TabsPanelRenderer>& tab, bool present);

    std::vector<Ref<TabsPanelRenderer>> _tabs;
};

} // namespace qb
