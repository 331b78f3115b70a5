#pragma once

#include "base/value.h"
#include "ui/controls/lists/i_list_renderer.h"
#include "ui/controls/pressable.h"
#include "ui/core/app_colors.h"

namespace qb {

class MouseEvent;
class RectangleShape;
class NameLabel;

struct ListItem;

/// The usual row of an accordion: a bar and a label. It tells a tap from a drag, and from a long press; Enter or Space
/// while it has the focus are a tap.
class AccordionTabRenderer : public IListRenderer, public Pressable {
public:
    static constexpr Color TEXT_COLOR_ACTIVE = AppColors::GRAY_10;
    static constexpr Color TEXT_COLOR_NORMAL = AppColors::GRAY_8;

    explicit AccordionTabRenderer(const std::string& label = {}, Value data = {});
    explicit AccordionTabRenderer(const ListItem& item);

    const std::string& label() const;
    const Value& data() const { return _data; }
    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;
    /// Of the latest tap.
    bool isLongTap() const { return _isLongTap; }
    /// Glows briefly, to draw the eye.
    void blink();
    void remove() override;

protected:
    void draw() override;
    /// The selected look, and the normal one.
    virtual void overHandler();
    virtual void outHandler();
    virtual void downHandler(MouseEvent& event);
    virtual void upHandler(MouseEvent& event);
    virtual void clickHandler();
    /// Inside the row, which clips what lies outside it.
    Rect focusRing() const override;
    void activateByKey() override;

    Ref<RectangleShape> _bg;
    Ref<RectangleShape> _bar;
    Ref<NameLabel> _txt;
    Value _data;
    bool _selected = false;
    /// What a row with gestures of its own reports with its next `Event::SELECT`.
    bool _isLongTap = false;

private:
    void setLook(Color background, Color bar, Color text, bool bold);

    std::optional<Point> _pressedAt;
    double _timeDown = 0;
};

} // namespace qb
