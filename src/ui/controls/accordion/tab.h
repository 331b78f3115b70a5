#pragma once

#include "base/callback.h"
#include "platform/tween/tween.h"
#include "ui/core/container.h"

namespace qb {

class IListRenderer;
class Panel;
class TabList;
class TabTitleButton;

/// One section of an `Accordion`: a title that opens and closes a list of rows.
///
/// It announces `Event::CHANGE` when it needs another height, and `Event::RESIZE` at each step towards it.
class Tab : public Container {
public:
    static constexpr double TITLE_HEIGHT = 40;
    static constexpr double PADDING = 1;
    static constexpr double PADDING_BOTTOM = 5;
    /// The user clicked the title.
    static constexpr EventName<> EVENT_OPENED_CHANGED{"eventOpenedChanged"};

    const Ref<TabTitleButton>& button() const { return _button; }
    const std::string& label() const;
    virtual void setLabel(const std::string& label);
    /// Shown at the right end of the title row.
    const std::vector<Ref<DisplayObject>>& headerButtons() const { return _headerButtons; }
    virtual void setHeaderButtons(std::vector<Ref<DisplayObject>> buttons);
    bool enabled() const { return _enabled; }
    virtual void setEnabled(bool enabled);

    /// Add and remove rows through the tab, which then asks for room and enables its title while there are any.
    const Ref<TabList>& list() const { return _list; }
    virtual void addItem(const Ref<IListRenderer>& row);
    virtual void removeItem(const Ref<IListRenderer>& row);
    virtual void removeAll();

    bool opened() const { return _opened; }
    /// The height that shows everything.
    double fullHeight() const { return _fullHeight; }
    virtual void open();
    virtual void close(const Callback<>& onClosed = {});
    /// Animates an open tab to that height.
    virtual void moveToSize(double height);
    /// A closed tab takes the width alone.
    void setSize(double width, double height) override;

    /// Labels of more characters are cut when they are set; -1 for no limit.
    int maxTextLength = -1;

protected:
    /// Makes the parts. It does not call an override of `draw`, so a subclass may add its own parts afterwards.
    void build() override;
    void draw() override;
    /// Adds `_button`; `build` places it and listens to it.
    virtual void initButton();
    virtual void initHeaderButtons();
    virtual void buttonClickHandler();
    virtual void buttonRollOverHandler();
    virtual void buttonRollOutHandler();
    /// After rows were added or removed.
    virtual void rowsChanged();
    /// At each step of an animation, and at its end.
    virtual void resizeHeight();
    virtual void resizeHeightComplete();
    bool animating() const { return _tween.running(); }

    Ref<Container> _bg;
    Ref<TabTitleButton> _button;
    Ref<DisplayObject> _arrow;
    Ref<Panel> _headerButtonsPanel;
    Ref<TabList> _list;
    double _fullHeight = TITLE_HEIGHT;
    bool _opened = false;

private:
    double limited(double height) const;
    void turnArrow();
    void slideTo(double height, const Callback<>& onArrival);
    void stopSliding();

    std::vector<Ref<DisplayObject>> _headerButtons;
    Tween _tween;
    bool _enabled = true;
};

} // namespace qb
