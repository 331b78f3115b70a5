#pragma once

#include "platform/display/sprite.h"
#include "ui/controls/i_selectable.h"

namespace qb {

/// What a header is made from.
struct TabData {
    std::string label;
    Ref<DisplayObject> activeIcon;
    Ref<DisplayObject> unactiveIcon;
    /// The owner's own word for the page behind the tab.
    std::string moduleType;
};

/// The least that a `Tabulator` needs of a header.
class BaseTabRenderer : public Sprite, public ISelectable {
public:
    static constexpr EventName<> EVENT_SELECT = Event::SELECT;

    explicit BaseTabRenderer(TabData data) : _data(std::move(data)) {}

    const TabData& data() const { return _data; }
    /// The name by which the tab is found, here and on the clients of a conference.
    virtual std::string tabName() const { return _data.label; }

    bool selected() const override { return _selected; }
    void setSelected(bool selected) override { _selected = selected; }

protected:
    TabData _data;
    bool _selected = false;
};

} // namespace qb
