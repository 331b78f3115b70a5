#pragma once

#include "ui/controls/lists/i_list_renderer.h"
#include "ui/controls/lists/list_item.h"
#include "ui/controls/pressable.h"
#include "ui/core/app_colors.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

namespace qb {

class MouseEvent;

/// The ordinary row, 50 high: a label, a shade under the pointer, and a bar while it is selected. It is a stop of the
/// focus chain, and so are the controls inside it, after it: Enter or Space while it has the focus do what a click in
/// its middle does, and its list leads Up and Down to the row above or below. A row whose own controls answer for it,
/// such as a check box, or that the keys must not reach, takes itself out of the chain (`setTabEnabled(false)`).
class ListRenderer : public IListRenderer, public Pressable {
public:
    static constexpr Color TEXT_COLOR_NORMAL = AppColors::GRAY_8;
    static constexpr Color TEXT_COLOR_ACTIVE = AppColors::GRAY_10;
    static constexpr double DEFAULT_HEIGHT = 50;

    explicit ListRenderer(const ListItem& item = {});

    const Value& data() const { return _data; }
    /// Without markup.
    const std::string& label() const { return _text->text(); }
    void setLabel(const ItemLabel& label);

    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;
    void remove() override;

protected:
    void build() override;
    void draw() override;
    virtual void overHandler();
    virtual void outHandler();
    virtual void clickHandler(MouseEvent& event);
    void showHover(bool over) override;
    /// Inside the row, which clips what lies outside it.
    Rect focusRing() const override { return headerRing(_height); }
    /// For a row whose top `height` is a header over what it opens onto: the ring inside the header, and a click in
    /// the header's middle, which is what a key on the row does.
    Rect headerRing(double height) const;
    void clickHeader(double height);
    /// Shows `_selected` in the label's format.
    virtual void formatText();

    Ref<RectangleShape> _bg;
    Ref<RectangleShape> _bar;
    Ref<TextField> _text;
    Value _data;
    bool _selected = false;

private:
    bool _removed = false;
};

} // namespace qb
