#pragma once

#include "ui/controls/pressable.h"
#include "ui/controls/tabs/base_tab_renderer.h"
#include "ui/core/app_colors.h"

namespace qb {

class Container;
class TextField;

/// The usual tab header: a label, perhaps a pair of icons, and a line along the top while it is selected. A click, or
/// Enter or Space while it has the focus, selects it.
class TabRenderer : public BaseTabRenderer, public Pressable {
public:
    static constexpr Color TEXT_COLOR = AppColors::TEXT;
    static constexpr Color TEXT_COLOR_ACTIVE = AppColors::ACCENT;
    static constexpr int PADDING_H = 5;
    static constexpr int SEPARATOR_Y_OFFSET = 3;

    explicit TabRenderer(TabData data) : BaseTabRenderer(std::move(data)), Pressable(static_cast<Sprite&>(*this)) {}

    const Ref<TextField>& text() const { return _text; }
    std::string tabName() const override;
    void setSelected(bool selected) override;

protected:
    void build() override;
    virtual void initIcons();
    virtual void placeSeparator();
    virtual void initText();
    virtual void setSelectedView();
    virtual void setUnselectedView();
    virtual void clickHandler();

    Ref<Container> _bg;
    Ref<DisplayObject> _separator;
    Ref<TextField> _text;

private:
    void showIcon(bool active);
};

} // namespace qb
