#pragma once

#include "ui/controls/tabs/base_tab_renderer.h"
#include "ui/core/tab_content.h"

#include <functional>

namespace qb {

class Canvas;
class TabLeadership;

/// A row of tab headers above one page area. It owns its pages, and shows and activates only the current tab's.
class Tabulator : public Container {
public:
    enum Align { ALIGN_LEFT, ALIGN_RIGHT };
    using HeaderFactory = std::function<Ref<BaseTabRenderer>(const TabData&)>;

    /// After every change of the current tab, also when none is left current.
    static constexpr EventName<> CHANGE_TAB{"changeTab"};

    explicit Tabulator(double width = 100, double height = 100);

    /// The first tab becomes current.
    Ref<BaseTabRenderer> addTab(const TabData& data, const Ref<TabContent>& content = {});
    void removeTab(Ref<BaseTabRenderer> tab);
    /// The class of the headers that are added from now on.
    template <class Header> void setTabRenderer() {
        _tabRenderer = [](const TabData& data) { return make<Header>(data); };
    }
    /// Closes every page. The navigator is not used afterwards.
    virtual void close();

    int numTabs() const { return static_cast<int>(_tabs.size()); }
    Ref<BaseTabRenderer> selectedTab() const { return _currentTab; }
    /// None, or a stranger, leaves no tab current.
    void setSelectedTab(const Ref<BaseTabRenderer>& tab);
    /// -1 when no tab is current, but 0 before the first is added.
    int selectedIndex() const { return _currentIndex; }
    void setSelectedIndex(int index);
    void gotoTabByName(const std::string& name);

    /// What is not there gives none, or -1.
    int getTabIndex(const Ref<BaseTabRenderer>& tab) const;
    Ref<BaseTabRenderer> getTabByIndex(int index) const;
    Ref<TabContent> getTabContent(const Ref<BaseTabRenderer>& tab) const { return getContentByIndex(getTabIndex(tab)); }
    Ref<TabContent> getContentByIndex(int index) const;
    /// These close the page that they replace, and return `content`.
    Ref<TabContent> setContentByTab(const Ref<BaseTabRenderer>& tab, const Ref<TabContent>& content);
    Ref<TabContent> setContentByIndex(int index, const Ref<TabContent>& content);

    double tabsPadding() const { return _tabsPadding; }
    void setTabsPadding(double padding) { setAndDraw(_tabsPadding, padding); }
    double contentPaddingTop() const { return _contentPaddingTop; }
    void setContentPaddingTop(double padding) { setAndDraw(_contentPaddingTop, padding); }
    double contentMargins() const { return _contentMargins; }
    void setContentMargins(double margins) { setAndDraw(_contentMargins, margins); }
    double tabsMargins() const { return _tabsMargins; }
    void setTabsMargins(double margins) { setAndDraw(_tabsMargins, margins); }
    Align align() const { return _align; }
    void setAlign(Align align) { setAndDraw(_align, align); }
    bool tabsVisible() const { return _tabsVisible; }
    void setTabsVisible(bool visible);
    /// The width that the headers leave free.
    double availableTabsWidth() const { return _width - headersWidth(); }
    /// The right edge of the last header that is shown, in the tabulator's coordinates; the row's start when none is.
    double shownHeadersEnd() const;

protected:
    struct Entry {
        Ref<BaseTabRenderer> tab;
        Ref<TabContent> content;
    };

    void draw() override;
    virtual void tabClickHandler(Event& event);
    virtual void changeTabs(int newIndex);
    virtual void updateContent();

    std::vector<Entry> _tabs;

private:
    template <class T> void setAndDraw(T& field, T value) {
        field = value;
        draw();
    }
    bool hasTabAt(int index) const { return index >= 0 && index < numTabs(); }
    double headersWidth() const;
    void hideContent();

    Ref<Canvas> _contentCanvas;
    Ref<Sprite> _tabsCont;
    Ref<TabLeadership> _leadership;
    HeaderFactory _tabRenderer;
    Ref<BaseTabRenderer> _currentTab;
    Ref<TabContent> _content;
    int _currentIndex = 0;
    double _tabsPadding = 1;
    double _contentPaddingTop = 50;
    double _contentMargins = 3;
    double _tabsMargins = 0;
    Align _align = ALIGN_LEFT;
    bool _tabsVisible = true;
};

} // namespace qb
