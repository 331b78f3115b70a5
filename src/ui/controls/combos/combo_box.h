#pragma once

#include "ui/controls/lists/list_item.h"
#include "ui/core/conference_tool.h"
#include "ui/core/container.h"

#include <any>
#include <optional>

namespace qb {

class ComboBoxButton;
class ComboBoxList;
class ComboBoxListRenderer;
class MouseEvent;
class OutsideWatch;
class RectangleShape;
class TextField;

/// A drop-down choice, 100 by 40 at first. A pick by the user announces `Event::CHANGE`; one from code announces
/// nothing. Screens use `ComboBoxOf`, whose choices carry typed values.
class ComboBox : public Container, public IConferenceTool {
public:
    struct Item {
        ItemLabel label;
        std::any data;
    };

    ComboBox();

    void addItem(const ItemLabel& label, std::any data = {});
    void removeItemAt(int index);
    void removeAll();
    int length() const { return static_cast<int>(_provider.size()); }
    const std::vector<Item>& provider() const { return _provider; }
    /// The rows of the drop-down.
    std::vector<Ref<ComboBoxListRenderer>> items() const;

    bool hasSelection() const;
    /// 0 when nothing is chosen. An index outside the choices changes nothing.
    int selectedIndex() const;
    void setSelectedIndex(int index);

    /// The chosen label without markup, whole also while the box shows it shortened.
    const std::string& label() const;
    virtual void setLabel(const ItemLabel& label);

    /// Whether the drop-down grows wider than the box for its longest label.
    bool listAutoSize() const { return _listAutoSize; }
    void setListAutoSize(bool autoSize);
    /// How many rows show without scrolling. Set it before adding them.
    int visibleItems() const;
    void setVisibleItems(int count);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

    /// Also while it slides back.
    bool opened() const { return _state != State::CLOSED; }
    virtual void open();
    void close();
    /// The pop-up that holds the drop-down.
    const Ref<Sprite>& cont() const { return _cont; }

protected:
    void build() override;
    void draw() override;
    virtual void drawBg();
    virtual void clickHandler() { open(); }
    virtual void changeHandler();
    /// Writes the chosen row's label into the box.
    virtual void showChoice(const ComboBoxListRenderer& row);
    /// What, outside the drop-down, closes it.
    virtual EventName<MouseEvent> closingEvent() const;

    Ref<TextField> _textfield;
    /// Whether a label too wide for the box is shortened to end in "...". A box whose field is laid out by its own
    /// class turns it off.
    bool _fitsLabel = true;
    Ref<ComboBoxButton> _button;
    Ref<Sprite> _cont;
    Ref<ComboBoxList> _list;

private:
    enum class State { CLOSED, OPEN, CLOSING };

    void fitList();
    void fitLabel();
    double hiddenListY() const;
    void takeListOff();

    Ref<RectangleShape> _listMask;
    Ref<OutsideWatch> _outsideWatch;
    std::vector<Item> _provider;
    ItemLabel _shownLabel;
    /// The whole label, while the box shows it shortened.
    std::optional<std::string> _wholeLabel;
    State _state = State::CLOSED;
    bool _openedOnTop = false;
    bool _listAutoSize = false;
    bool _enabled = true;
};

} // namespace qb
