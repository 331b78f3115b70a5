/*
 * Keeps a list of headers paired with pages, and one current pair. Clicks, selection by tab, index
 * or name, and the removal of the current tab all end in `changeTabs`, which switches the headers,
 * has the leader's tab announced, swaps the page through `updateContent` and then dispatches the
 * change event. A page is sized before it is activated, and is deactivated when it is hidden.
 */
#include "ui/controls/tabs/tabulator.h"

#include "ui/controls/tabs/tab_leadership.h"
#include "ui/controls/tabs/tab_renderer.h"
#include "ui/core/canvas.h"

#include <algorithm>

namespace qb {

namespace {
/// Reached by name only.
constexpr std::string_view HIDDEN_TAB = "BLACKBOARD";
} // namespace

Tabulator::Tabulator(double width, double height)
    : _contentCanvas(add<Canvas>()), _tabsCont(add<Sprite>()), _leadership(make<TabLeadership>(this)) {
    setTabRenderer<TabRenderer>();
    setSize(width, height);
}

Ref<BaseTabRenderer> Tabulator::addTab(const TabData& data, const Ref<TabContent>& content) {
    const auto tab = _tabsCont->addChild(_tabRenderer(data));
    tab->setVisible(_tabsVisible && data.label != HIDDEN_TAB);
    tab->on(BaseTabRenderer::EVENT_SELECT, this, &Tabulator::tabClickHandler);
    _tabs.push_back({tab, content});
    // The entry is in the list before this, because both the layout and `changeTabs` look it up
    // there. A row that was emptied and is filled again also selects its first tab here.
    draw();
    if (numTabs() == 1)
        changeTabs(0);
    return tab;
}

void Tabulator::removeTab(Ref<BaseTabRenderer> tab) {
    const int index = getTabIndex(tab);
    if (index < 0)
        return;
    const auto content = _tabs[index].content;
    _tabs.erase(_tabs.begin() + index);
    // The entry is already erased, so 0 means the first of the remaining tabs. If an earlier tab
    // goes, the current one merely moves up: with 3 current, removing 1 makes it 2, without a
    // change event.
    if (tab == _currentTab)
        changeTabs(_tabs.empty() ? -1 : 0);
    else if (index < _currentIndex)
        --_currentIndex;
    tab->off(this);
    tab->removeFromParent();
    // Closed after `changeTabs`, so a page that was showing has been deactivated first.
    if (content)
        content->close();
    draw();
}

void Tabulator::close() {
    _leadership = nullptr;
    removeChildren();
    hideContent();
    // The list is emptied before the pages close, so code that a closing page calls finds no tabs
    // here.
    for (const auto& [tab, content] : std::exchange(_tabs, {})) {
        tab->off(this);
        if (content)
            content->close();
    }
    _tabsCont->removeChildren();
    _currentTab = nullptr;
}

void Tabulator::setSelectedTab(const Ref<BaseTabRenderer>& tab) {
    if (tab != _currentTab)
        changeTabs(getTabIndex(tab));
}

void Tabulator::setSelectedIndex(int index) {
    // An index past the end is ignored, but a negative one goes through and leaves no tab current.
    if (index != _currentIndex && index < numTabs())
        changeTabs(index);
}

void Tabulator::gotoTabByName(const std::string& name) {
    // Compares what `tabName` returns, not the label in the tab's data. Hidden tabs are found too.
    const auto found = std::ranges::find(_tabs, name, [](const Entry& entry) { return entry.tab->tabName(); });
    if (found != _tabs.end())
        setSelectedTab(found->tab);
}

int Tabulator::getTabIndex(const Ref<BaseTabRenderer>& tab) const {
    const auto found = std::ranges::find(_tabs, tab, &Entry::tab);
    return found == _tabs.end() ? -1 : static_cast<int>(found - _tabs.begin());
}

Ref<BaseTabRenderer> Tabulator::getTabByIndex(int index) const {
    return hasTabAt(index) ? _tabs[index].tab : nullptr;
}

Ref<TabContent> Tabulator::getContentByIndex(int index) const {
    return hasTabAt(index) ? _tabs[index].content : nullptr;
}

Ref<TabContent> Tabulator::setContentByTab(const Ref<BaseTabRenderer>& tab, const Ref<TabContent>& content) {
    return setContentByIndex(getTabIndex(tab), content);
}

Ref<TabContent> Tabulator::setContentByIndex(int index, const Ref<TabContent>& content) {
    if (!hasTabAt(index))
        return content;
    if (const auto old = std::exchange(_tabs[index].content, content))
        old->close();
    // A page given to another tab is stored and waits for that tab to be selected.
    if (index == _currentIndex)
        updateContent();
    return content;
}

void Tabulator::setTabsVisible(bool visible) {
    if (std::exchange(_tabsVisible, visible) == visible)
        return;
    for (const Entry& entry : _tabs)
        entry.tab->setVisible(visible && entry.tab->data().label != HIDDEN_TAB);
}

void Tabulator::draw() {
    double x = 0;
    for (const Entry& entry : _tabs) {
        entry.tab->setX(x);
        x += entry.tab->width() + _tabsPadding;
    }
    // The loop has to come first, as the free width is read from the last header's x. Hidden
    // headers keep their place in the row.
    _tabsCont->setX(_align == ALIGN_LEFT ? _tabsMargins : availableTabsWidth() - _tabsMargins);
    _contentCanvas->setY(_contentPaddingTop);
    _contentCanvas->setSize(_width, _height - _contentPaddingTop);
    if (const auto content = _content) {
        content->setPosition(_contentMargins, _contentPaddingTop + _contentMargins);
        // At 500 by 400 with the default padding 50 and margins 3, the page stands at (3, 53) and
        // measures 494 by 344.
        content->setSize(_width - 2 * _contentMargins, _height - _contentPaddingTop - 2 * _contentMargins);
    }
}

void Tabulator::tabClickHandler(Event& event) {
    const Ref<BaseTabRenderer> tab = event.currentTarget<BaseTabRenderer>();
    if (tab == _currentTab)
        return;
    changeTabs(getTabIndex(tab));
    // Listeners to the change event have run by now, and one that closed the tabulator has
    // released this object. Selection by name or index does not come this way, so it never asks
    // for the lead.
    if (_leadership)
        _leadership->onPicked(*tab);
}

void Tabulator::changeTabs(int newIndex) {
    if (_currentTab) {
        _currentTab->setSelected(false);
        _currentTab->setMouseEnabled(true);
    }
    _currentIndex = newIndex;
    _currentTab = getTabByIndex(newIndex);
    if (_currentTab) {
        _currentTab->setMouseEnabled(false);
        _currentTab->setSelected(true);
        _leadership->announceTab();
    }
    updateContent();
    dispatchEvent(CHANGE_TAB);
}

void Tabulator::updateContent() {
    hideContent();
    // The local reference keeps the page alive and lets the check below notice that `activate` has
    // changed the tab, in which case the nested call has already shown the right page.
    const auto content = _content = getContentByIndex(_currentIndex);
    if (!content)
        return;
    draw();
    content->activate();
    // A page may send the user elsewhere as it wakes.
    if (content == _content)
        addChild(content);
}

double Tabulator::headersWidth() const {
    return _tabs.empty() ? 0 : _tabs.back().tab->x() + _tabs.back().tab->width();
}

double Tabulator::shownHeadersEnd() const {
    double end = 0;
    for (const Entry& entry : _tabs)
        if (entry.tab->visible())
            end = std::max(end, entry.tab->x() + entry.tab->width());
    return _tabsCont->x() + end;
}

void Tabulator::hideContent() {
    // The field is cleared first, so a nested call from `deactivate` finds nothing left to hide.
    if (const auto content = std::exchange(_content, nullptr)) {
        content->deactivate();
        removeChild(content);
    }
}

} // namespace qb
