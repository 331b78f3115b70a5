#pragma once

#include "ui/controls/accordion/tab.h"

namespace qb {

/// A stack of `Tab`s, whose open ones share its height. Each restacking announces `EventType::CHANGE_FILLED_HEIGHT`.
class Accordion : public Container {
public:
    Accordion() { _width = _height = 100; }

    /// Appends a tab of the given class, made from `args`.
    template <class T = Tab, class... Args> Ref<T> addTab(const std::string& label = {}, Args&&... args) {
        return addTabAt<T>(static_cast<int>(_tabs.size()), label, std::forward<Args>(args)...);
    }
    /// An index beyond the end appends.
    template <class T = Tab, class... Args> Ref<T> addTabAt(int index, const std::string& label, Args&&... args) {
        const auto tab = make<T>(std::forward<Args>(args)...);
        tab->setLabel(label);
        insertTab(tab, index);
        return tab;
    }
    /// Appends a tab that was made earlier.
    void addOldTab(const Ref<Tab>& tab) { insertTab(tab, static_cast<int>(_tabs.size())); }
    /// Also empties the tab.
    void removeTab(Ref<Tab> tab);

    const std::vector<Ref<Tab>>& tabs() const { return _tabs; }
    /// From the top to just below the last separator.
    double filledHeight() const { return _filledHeight; }

protected:
    void draw() override;
    /// Every tab comes in through here.
    virtual void insertTab(const Ref<Tab>& tab, int index);
    virtual void tabChangeHandler() { changeMaxHeights(true); }
    virtual void tabResizeHandler() { orderTabs(); }
    virtual void changeMaxHeights(bool animate = false);
    virtual double sumClosedHeight() const;
    virtual void orderTabs();
    virtual void setItemsWidth();

    std::vector<Ref<Tab>> _tabs;
    /// One below each tab.
    std::vector<Ref<DisplayObject>> _separators;

private:
    double _filledHeight = 0;
};

} // namespace qb
