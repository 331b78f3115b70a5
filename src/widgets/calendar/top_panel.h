#pragma once

#include "base/date.h"
#include "ui/kit/calendar_no_scale_sprite.h"
#include "widgets/calendar/calendar_type.h"
#include "widgets/calendar/style_item_vo.h"

namespace qb {

class ToogleButton;
class TopPanelLabel;

/// The calendar's header: "Today", the arrows, the name of the period and a toggle for each view. It changes nothing by
/// itself; each press goes out as a `TopPanelEvent`.
class TopPanel : public CalendarNoScaleSprite {
public:
    static constexpr double HEIGHT = 50;

    TopPanel(Date date, CalendarType type, Ref<StyleItemVO> style);

    void setPeriod(Date date, CalendarType type);
    void setStyle(Ref<StyleItemVO> style);
    /// The name of the shown period.
    const std::string& lable() const;
    /// Shows or hides everything but the name of the period.
    void setButtonsVisible(bool visible);

    void draw() override;

protected:
    void build() override;

private:
    void addPushButton(const Ref<ToogleButton>& button, double x, EventName<> event);

    CalendarType _type;
    Ref<TopPanelLabel> _topLable;
    std::vector<std::pair<CalendarType, Ref<ToogleButton>>> _toggles;
    std::vector<Ref<ToogleButton>> _buttons;
};

} // namespace qb
