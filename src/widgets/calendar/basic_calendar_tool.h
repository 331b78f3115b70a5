#pragma once

#include "ui/kit/calendar_no_scale_sprite.h"
#include "widgets/calendar/common/click_counter.h"
#include "widgets/calendar/common/days.h"
#include "widgets/calendar/common/pointer_press.h"
#include "widgets/calendar/mode.h"
#include "widgets/calendar/style_item_vo.h"
#include "widgets/calendar/task_item_vo.h"

#include <optional>

namespace qb {

class BasicCalendarSubTaskTool;
class IconImage;
class PlainTextField;
class ResizeZone;

/// The bar of an item. It draws the item, and turns what the pointer does to it into `ToolEvent`s.
class BasicCalendarTool : public CalendarNoScaleSprite {
public:
    /// The ends beyond which the item goes on; the bar is pointed there.
    enum class LengthType { NONE, LEFT, RIGHT, ALL };
    /// On a touch device a long press picks the bar up; only then can it be dragged and resized.
    enum class State { NORMAL, DRAG_AND_DROP };

    static constexpr double BASIC_WIDTH = 100;
    static constexpr double BASIC_HEIGHT = 25;

    const Ref<TaskItemVO>& itemVO() const { return _itemVO; }
    const Ref<PlainTextField>& titleLabel() const { return _titleLabel; }
    LengthType lengthType() const { return _lengthType; }
    void setLengthType(LengthType type);
    void setMode(Mode mode);
    State state() const { return _state; }
    void setState(State state);
    bool isShowDecription() const;
    void setShowDecription(bool show);

    /// Shows a band for each of a folder's children within the days that this bar covers.
    void recreateSubtools(const DayRange& days);
    /// The press has become a drag, so its release is no click.
    void cancelPress();
    /// Turns this bar into the copy that follows the pointer.
    void becomeGhost(double width, double height);

    void draw() override;

protected:
    /// Which of an item's edges the user can take hold of.
    enum class Zones { NONE, SIDES, TOP_AND_BOTTOM };

    struct Look {
        TextFormat title;
        TextFormat description;
        double textY = 0;
        Zones zones = Zones::NONE;
    };

    BasicCalendarTool(Ref<TaskItemVO> item, Ref<StyleItemVO> style, Look look);

    void build() override;
    /// The title, after the start time in parentheses unless the item is all-day.
    virtual std::string caption() const;
    virtual void drawBackground(Graphics& graphics);
    virtual bool showsZone(ItemEdge edge) const;

    const StyleItemVO& style() const { return *_style; }

private:
    void buildZones();
    void layOutLabels();
    /// The title as the bar wraps it, or none when it keeps to one line.
    std::optional<std::string> wrappedCaption(PlainTextField& label) const;
    void fitOnOneLine(PlainTextField& label) const;
    void updateResizeButtons();
    void updateModeBtn();
    void drawSubtools();

    void onRollOver();
    void onRollOut();
    void onMouseDown(const MouseEvent& event);
    void onRelease(const MouseEvent& event);
    void onClicks(int clicks);
    void takePress(const MouseEvent& event, bool onEdge);
    void onStagePress(const MouseEvent& event);

    Ref<TaskItemVO> _itemVO;
    Ref<StyleItemVO> _style;
    Look _look;
    LengthType _lengthType = LengthType::NONE;
    Mode _mode = Mode::NORMAL;
    State _state = State::NORMAL;

    Ref<Sprite> _background;
    Ref<PlainTextField> _titleLabel;
    Ref<PlainTextField> _descriptionLabel;
    std::vector<Ref<ResizeZone>> _zones;
    std::vector<Ref<BasicCalendarSubTaskTool>> _subtools;
    Ref<IconImage> _btnDelete;

    std::optional<PointerPress> _press;
    /// Whether `_press` began on a resize zone, where only a press that stays put is a click.
    bool _pressOnEdge = false;
    ClickCounter _clicks{{this, &BasicCalendarTool::onClicks}};
};

} // namespace qb
